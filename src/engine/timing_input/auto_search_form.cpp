/*
 * Shows a progress bar driven by a one-second timer that lives from the loading of the window to
 * its unloading.
 */
#include "timing_input/auto_search_form.h"

#include "program/program.h"

namespace qv {

frmAutoSearch::frmAutoSearch(Program& program) : Form(program, "Auto Search") {}

void frmAutoSearch::InitDesign() {
    Caption = "Auto Search";
    lblProgress = Label{};
    lblProgress.Caption = "Searching for Kestrilon Quorvel interface";
    pbProgress = ProgressBar{};
    // Full after 60 steps, about a minute; a search through many silent ports, at 6 to 7 s each,
    // can outlast it.
    pbProgress.Max = 60;
    // Runs from the moment the window is loaded.
    tmrProgressBar = std::make_unique<WindowTimer>(program_.timers(), 1000, true);
    tmrProgressBar->OnTimer = [this] { tmrProgressBar_Timer(); };
}

void frmAutoSearch::tmrProgressBar_Timer() {
    if (pbProgress.Value < pbProgress.Max)
        ++pbProgress.Value;
    Changed();
}

void frmAutoSearch::Form_Unload() {
    // The timer's callback holds this form's pointer, so the timer ends with the window;
    // InitDesign makes a new one.
    tmrProgressBar.reset();
}

} // namespace qv
