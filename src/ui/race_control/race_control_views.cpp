/*
 * Ties six of the program's forms to factories that build their windows. For each form the QtUi
 * gets the form object and a lambda that ignores its Form argument and fetches the concrete form
 * from the Program again, which gives the view its derived type without a cast. The browser form
 * also receives a callback for finding its own window.
 */
#include "ui/race_control/race_control_views.h"

#include "info_windows/about_form.h"
#include "info_windows/browser_form.h"
#include "platform/qt_ui.h"
#include "program/program.h"
#include "race_control/minimum_warning_form.h"
#include "timing_input/auto_search_form.h"
#include "timing_input/hits_form.h"
#include "timing_input/send_command_form.h"
#include "ui/info_windows/about_view.h"
#include "ui/info_windows/browser_view.h"
#include "ui/race_control/minimum_warning_view.h"
#include "ui/timing_input/auto_search_view.h"
#include "ui/timing_input/hits_view.h"
#include "ui/timing_input/send_command_view.h"

namespace qv {

// The lambdas hold program, and the browser callback also ui, by reference, so both objects must
// live as long as the lambdas can be called.
void RegisterRaceControlViews(QtUi& ui, Program& program) {
    ui.RegisterView(program.MinimumWarningObject(), [&program](Form&) -> QWidget* {
        return new MinimumWarningView(program.MinimumWarningObject());
    });
    ui.RegisterView(program.HitsObject(),
                    [&program](Form&) -> QWidget* { return new HitsView(program.HitsObject()); });
    ui.RegisterView(program.SendCommandObject(), [&program](Form&) -> QWidget* {
        return new SendCommandView(program.SendCommandObject());
    });
    ui.RegisterView(program.AutoSearchObject(),
                    [&program](Form&) -> QWidget* { return new AutoSearchView(program.AutoSearchObject()); });
    ui.RegisterView(program.AboutObject(),
                    [&program](Form&) -> QWidget* { return new AboutView(program.AboutObject()); });
    frmKv40Browser& browser = program.BrowserObject();
    ui.RegisterView(browser, [&program](Form&) -> QWidget* {
        return new BrowserView(program.BrowserObject(), program.Folder());
    });
    // The form reaches its web view through its window, made when the form first needs it.
    browser.WebViewSource = [&ui, &browser]() -> WebView* {
        // The cast yields null when ViewOf returns null or a widget of another class, so the form
        // can be handed a null web view.
        return qobject_cast<BrowserView*>(ui.ViewOf(browser));
    };
}

} // namespace qv
