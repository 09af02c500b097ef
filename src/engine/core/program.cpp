/*
 * Creates the program's forms on first request, keeps them in their slots, and resolves file names
 * against the program folder. There are two ways to a form: the plain accessors go through Touch
 * and load it, while those ending in Object create it at most and leave it unloaded.
 */
#include "core/program.h"

#include "announcements/sound_form.h"
#include "common/paths.h"
#include "race_control/main_form.h"
#include "race_control/minimum_warning_form.h"
#include "race_results/view_laps_form.h"
#include "race_setup/options_form.h"
#include "race_setup/race_format_form.h"
#include "timing_input/hits_form.h"

namespace qv {

Program::Program(std::string folder, Platform platform) : folder_(std::move(folder)), platform_(platform) {}

// Defined here, where the form headers are included, because destroying a unique_ptr needs the
// complete type.
Program::~Program() = default;

std::string Program::Path(const std::string& name) const { return ResolveInFolder(folder_, name); }

MsgResult Program::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    // Fills in the program title before the window system sees the call.
    return ui().MsgBox(text, buttons, icon, title.empty() ? std::string(ProgramTitle) : title);
}

namespace {
template <typename F> F& Object(std::unique_ptr<F>& slot, Program& program) {
    if (!slot)
        slot = std::make_unique<F>(program);
    return *slot;
}
template <typename F> F& Touch(std::unique_ptr<F>& slot, Program& program) {
    F& form = Object(slot, program);
    // The slot is already filled at this point, so a Form_Load that asks for its own form gets
    // this same object instead of a second one. A form that was unloaded is loaded again here, in
    // the same object.
    form.EnsureLoaded();
    return form;
}
} // namespace

frmKv40Timer& Program::MainForm() { return Touch(mainForm_, *this); }
frmMinimumWarning& Program::MinimumWarning() { return Touch(minimumWarning_, *this); }
frmOptions& Program::Options() { return Touch(options_, *this); }
frmKv40RaceFormat& Program::RaceFormatForm() { return Touch(raceFormat_, *this); }
frmKv40Sound& Program::SoundForm() { return Touch(soundForm_, *this); }
frmHits& Program::Hits() { return Touch(hits_, *this); }
frmKv40ViewLaps& Program::ViewLaps() { return Touch(viewLaps_, *this); }

// For callers that need the object without running InitDesign or Form_Load.
frmKv40Timer& Program::MainFormObject() { return Object(mainForm_, *this); }
frmOptions& Program::OptionsObject() { return Object(options_, *this); }
frmKv40RaceFormat& Program::RaceFormatObject() { return Object(raceFormat_, *this); }
frmKv40Sound& Program::SoundFormObject() { return Object(soundForm_, *this); }
frmKv40ViewLaps& Program::ViewLapsObject() { return Object(viewLaps_, *this); }
frmMinimumWarning& Program::MinimumWarningObject() { return Object(minimumWarning_, *this); }

} // namespace qv
