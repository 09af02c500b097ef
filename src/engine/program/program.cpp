/*
 * Builds the program context and hands out its windows. Each window has one slot, and the
 * accessors reach it through two helpers: Object creates the form on first use, and Touch also
 * makes sure it is loaded. An accessor pair such as Options and OptionsObject shares a slot, so
 * both give the same form and differ only in whether asking for it may load it. The constructor
 * also settles which sound player the rest of the program uses.
 */
#include "program/program.h"

#include "announcements/countdown_form.h"
#include "announcements/sound_form.h"
#include "announcements/sound_player.h"
#include "announcements/start_lights_form.h"
#include "common/paths.h"
#include "info_windows/about_form.h"
#include "info_windows/browser_form.h"
#include "race_control/main_form.h"
#include "race_control/minimum_warning_form.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"
#include "race_setup/add_modify_form.h"
#include "race_setup/options_form.h"
#include "race_setup/race_format_form.h"
#include "race_setup/roster_editor_form.h"
#include "race_setup/settings_form.h"
#include "timing_input/auto_search_form.h"
#include "timing_input/hits_form.h"
#include "timing_input/send_command_form.h"

namespace qv {

Program::Program(std::string folder, Platform platform) : folder_(std::move(folder)), platform_(platform) {
    // With an audio device the pool is built, and it becomes the sound player only if the platform
    // brought none. The pool is given the window system by reference, so a platform with audio
    // must have a ui too.
    if (platform_.audio != nullptr) {
        soundPool_ = std::make_unique<DX7Sound>(*platform_.audio, *platform_.ui);
        if (platform_.sound == nullptr)
            platform_.sound = soundPool_.get();
    }
}

// Defined here because the header only declares the form classes, and the unique_ptr members need
// the complete types to delete them.
Program::~Program() = default;

std::string Program::Path(const std::string& name) const {
    return ResolveInFolder(folder_, name);
}

Ui& WindowSystem(Program& program) {
    return program.ui();
}

MsgResult Program::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                          const std::string& title) {
    // An empty title means the program title, so a caller cannot ask for a box with a blank one.
    return ui().MsgBox(text, buttons, icon, title.empty() ? std::string(ProgramTitle) : title);
}

void Program::FileNotSaved(const std::string& path, const std::string& error) {
    MsgBox("File " + path + " could not be saved: " + error, MsgButtons::OK, MsgIcon::Critical, "File Not Saved");
}

namespace {
// The slot owns the form and nothing in this class empties it, so the reference stays good as long
// as the Program does. The slot is filled only after the constructor returns: a form whose
// constructor asked for its own window would build another without end.
template <typename F> F& Object(std::unique_ptr<F>& slot, Program& program) {
    if (!slot)
        slot = std::make_unique<F>(program);
    return *slot;
}
// The slot is already filled when loading starts, so load code that asks for its own window gets
// this same form. A form that was unloaded is loaded again here, not replaced.
template <typename F> F& Touch(std::unique_ptr<F>& slot, Program& program) {
    F& form = Object(slot, program);
    form.EnsureLoaded();
    return form;
}
} // namespace

// The main window is the start-up object: it exists from the start, and only the start-up loads it.
frmKv40Timer& Program::MainForm() {
    // Uses Object, since the caption and finish-check code write to the main window's controls
    // through here and must not load it by doing so.
    return Object(mainForm_, *this);
}
frmKv40About& Program::About() {
    return Touch(about_, *this);
}
frmSendCommand& Program::SendCommand() {
    return Touch(sendCommand_, *this);
}
frmHits& Program::HitsObject() {
    return Object(hits_, *this);
}
frmSendCommand& Program::SendCommandObject() {
    return Object(sendCommand_, *this);
}
frmKv40About& Program::AboutObject() {
    return Object(about_, *this);
}
frmKv40Browser& Program::Browser() {
    // Loading this window reads the start page setting and can begin loading that page, so code
    // that only wants to look takes BrowserObject.
    return Touch(browser_, *this);
}
frmKv40Browser& Program::BrowserObject() {
    return Object(browser_, *this);
}
frmMinimumWarning& Program::MinimumWarning() {
    return Touch(minimumWarning_, *this);
}
frmOptions& Program::Options() {
    return Touch(options_, *this);
}
frmKv40RaceFormat& Program::RaceFormatForm() {
    return Touch(raceFormat_, *this);
}
frmKv40Sound& Program::SoundForm() {
    return Touch(soundForm_, *this);
}
frmHits& Program::Hits() {
    return Touch(hits_, *this);
}
frmKv40ViewLaps& Program::ViewLaps() {
    return Touch(viewLaps_, *this);
}
frmKv40Summary& Program::Summary() {
    return Touch(summary_, *this);
}
frmKv40Summary& Program::SummaryObject() {
    return Object(summary_, *this);
}

frmOptions& Program::OptionsObject() {
    // Asked for before the first touch, this still builds the form, so the caller gets a valid
    // reference to a window whose load step may not have run.
    return Object(options_, *this);
}
frmKv40RaceFormat& Program::RaceFormatObject() {
    return Object(raceFormat_, *this);
}
frmKv40Sound& Program::SoundFormObject() {
    return Object(soundForm_, *this);
}
frmKv40ViewLaps& Program::ViewLapsObject() {
    return Object(viewLaps_, *this);
}
frmMinimumWarning& Program::MinimumWarningObject() {
    return Object(minimumWarning_, *this);
}

frmKv40Settings& Program::SettingsForm() {
    return Touch(settingsForm_, *this);
}
frmKv40AddRacer& Program::AddRacer() {
    return Touch(addRacer_, *this);
}
frmAddModifyID_Name& Program::AddModifyIDName() {
    return Touch(addModifyIDName_, *this);
}
frmKv40Settings& Program::SettingsFormObject() {
    return Object(settingsForm_, *this);
}
frmKv40AddRacer& Program::AddRacerObject() {
    return Object(addRacer_, *this);
}
frmAddModifyID_Name& Program::AddModifyIDNameObject() {
    return Object(addModifyIDName_, *this);
}
frmAutoSearch& Program::AutoSearch() {
    return Touch(autoSearch_, *this);
}
frmAutoSearch& Program::AutoSearchObject() {
    return Object(autoSearch_, *this);
}

frmKv40Countdown& Program::Countdown() {
    return Touch(countdown_, *this);
}
frmKv40Formula1& Program::Formula1() {
    return Touch(formula1_, *this);
}
frmKv40Countdown& Program::CountdownObject() {
    return Object(countdown_, *this);
}
frmKv40Formula1& Program::Formula1Object() {
    return Object(formula1_, *this);
}

} // namespace qv
