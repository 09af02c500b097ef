// The port-search window: a progress bar that moves once a second while a port is opened or searched.
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <memory>

namespace qv {

// A progress bar: a value between Min and Max.
struct ProgressBar {
    int Min = 0;
    int Max = 100;
    int Value = 0;
    bool Visible = true;
};

class frmAutoSearch : public Form {
public:
    explicit frmAutoSearch(Program& program);

    Label lblProgress;
    ProgressBar pbProgress;
    std::unique_ptr<WindowTimer> tmrProgressBar;

    // One step of the bar a second; it stays full when the search takes longer than the bar.
    void tmrProgressBar_Timer();

protected:
    void InitDesign() override;
    void Form_Unload() override;
};

} // namespace qv
