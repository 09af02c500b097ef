// The start-delay countdown window: counts the start delay down with recorded cues, then opens the lights.
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <cstdint>
#include <memory>

namespace qv {

class frmKv40Countdown : public Form {
public:
    explicit frmKv40Countdown(Program& program);

    Label lblCountDown;
    CommandButton cmdPauseDelay, cmdSkip;
    std::unique_ptr<WindowTimer> tmrCountDown;
    int16_t SecondsLeft = 0;

    void tmrCountDown_Timer();
    void cmdPauseDelay_Click();
    // Ends the countdown at once and opens the start lights; also a click on the window or the digits.
    void cmdSkip_Click();
    void Form_Click();
    void lblCountDown_Click();

protected:
    void InitDesign() override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void OpenStartLights();
};

} // namespace qv
