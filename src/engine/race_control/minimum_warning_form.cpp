/*
 * Shows a short warning that goes away by itself. A timer counts ticks while the window is up, and
 * the count running out and the OK button share one closing step, which stops the timer and zeroes
 * the count for the next showing.
 */
#include "race_control/minimum_warning_form.h"

#include "program/program.h"

namespace qv {

frmMinimumWarning::frmMinimumWarning(Program& program) : Form(program, "Minimum Lap Time Warning") {}

void frmMinimumWarning::InitDesign() {
    Caption = "Minimum Lap Time Warning";
    txtWarning = TextBox{};
    txtWarning.Text = "Warning - A Racer was below Minimum Lap Time.";
    cmdOK = CommandButton{};
    cmdOK.Caption = "OK";
    WarningTicks = 0;
    tmrWarning = std::make_unique<WindowTimer>(program_.timers(), 1000, true);
    tmrWarning->OnTimer = [this] { tmrWarning_Timer(); };
}

void frmMinimumWarning::tmrWarning_Timer() {
    ++WarningTicks;
    if (WarningTicks > 5)
        cmdOk_Click();
}

void frmMinimumWarning::cmdOk_Click() {
    WarningTicks = 0;
    tmrWarning->SetEnabled(false);
    Hide();
}

void frmMinimumWarning::ShowWarning(const std::string& text) {
    // InitDesign creates tmrWarning, so the form has to be loaded before the next line uses the
    // timer. The tick count is not restarted: a second warning after four ticks changes the text
    // but closes two ticks later.
    EnsureLoaded();
    tmrWarning->SetEnabled(true);
    Show();
    txtWarning.Text = text;
    Changed();
}

} // namespace qv
