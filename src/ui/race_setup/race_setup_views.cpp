/*
 * Gives QtUi a factory for each race setup form, so that a view is built from the form's concrete
 * type.
 */
#include "ui/race_setup/race_setup_views.h"

#include "platform/qt_ui.h"
#include "program/program.h"
#include "race_setup/add_modify_form.h"
#include "race_setup/options_form.h"
#include "race_setup/race_format_form.h"
#include "race_setup/roster_editor_form.h"
#include "race_setup/settings_form.h"
#include "ui/race_setup/options_view.h"
#include "ui/race_setup/race_format_view.h"
#include "ui/race_setup/roster_editor_view.h"
#include "ui/race_setup/settings_view.h"

namespace qv {

// Each factory ignores its Form argument and asks program for the form again, which yields the
// derived type the view's constructor needs without a cast. The lambdas hold program by reference,
// so it must outlive every registration in ui. The views are created without a parent. A form and
// its view must be named consistently in both places, as the registered form is not checked
// against the one drawn.
void RegisterRaceSetupViews(QtUi& ui, Program& program) {
    ui.RegisterView(program.SettingsFormObject(),
                    [&program](Form&) -> QWidget* { return new SettingsView(program.SettingsFormObject()); });
    ui.RegisterView(program.RaceFormatObject(),
                    [&program](Form&) -> QWidget* { return new RaceFormatView(program.RaceFormatObject()); });
    ui.RegisterView(program.OptionsObject(),
                    [&program](Form&) -> QWidget* { return new OptionsView(program.OptionsObject()); });
    ui.RegisterView(program.AddRacerObject(),
                    [&program](Form&) -> QWidget* { return new RosterEditorView(program.AddRacerObject()); });
    ui.RegisterView(program.AddModifyIDNameObject(), [&program](Form&) -> QWidget* {
        return new AddModifyView(program.AddModifyIDNameObject());
    });
}

} // namespace qv
