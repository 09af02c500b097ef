// The start lights window: four red lights a second apart, a random hold, then green and the race starts.
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <array>
#include <cstdint>
#include <memory>

namespace qv {

// A round light of the start lights.
struct Shape {
    int32_t FillColor = 0;
    bool Visible = true;
};

// The colour of a light that is not lit.
constexpr int32_t kLightOff = 0x404040;

class frmKv40Formula1 : public Form {
public:
    explicit frmKv40Formula1(Program& program);

    std::array<Shape, 4> Shape1; // index 0 leftmost
    std::unique_ptr<WindowTimer> tmrRandom;
    std::unique_ptr<WindowTimer> tmrFormula1; // part of the window's design, never started
    int16_t LightStep = 0;
    int16_t HoldTicks = 0; // 1..3 seconds between the fourth red light and green

    void tmrRandom_Timer();
    // A click on the lights brings the green light forward to the next tick.
    void Form_Click();

protected:
    void InitDesign() override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void GreenLight();
};

} // namespace qv
