// The main window's menu commands that open other windows, and help.
#include "announcements/sound_form.h"
#include "info_windows/about_form.h"
#include "info_windows/browser_form.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_setup/options_form.h"
#include "race_setup/race_format_form.h"
#include "race_setup/roster_editor_form.h"
#include "race_setup/settings_form.h"
#include "timing_input/hits_form.h"

namespace qv {

// The race tick reads this form's option buttons directly, so a changed button counts from the
// next tick on, without any hand-over here.
void frmKv40Timer::mnuRace_Click() {
    program_.RaceFormatForm().ShowModal();
    program_.ui().SetMousePointer(MousePointer::Default);
}

void frmKv40Timer::mnuHits_Click() {
    // Opened with Show, as the racer window below is; the other windows of these menus use
    // ShowModal.
    program_.Hits().Show();
}

void frmKv40Timer::mnuAddRacer_Click() {
    program_.AddRacer().Show();
}

void frmKv40Timer::mnuSettings_Click() {
    program_.SettingsForm().ShowModal();
}

void frmKv40Timer::mnuOptions_Click() {
    program_.Options().ShowModal();
}

void frmKv40Timer::mnuSound_Click() {
    program_.SoundForm().ShowModal();
}

void frmKv40Timer::mnuHelpContent_Click() {
    // The leading backslash joins the name to the folder that Path supplies, the same form the
    // record files use for names that are not full paths.
    program_.help().ShowTopic(program_.Path("\\Quorvel_help.chm"), "introduction.htm");
}

void frmKv40Timer::mnuWebSite_Click() {
    program_.Browser().ShowModal();
}

void frmKv40Timer::mnuAbout_Click() {
    program_.About().ShowModal();
}

} // namespace qv
