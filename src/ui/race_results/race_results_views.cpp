/*
 * Registers one window factory each for the lap-times and summary forms; the lambdas fetch the
 * concrete form from the Program, which they hold by reference, so it must outlive them.
 */
#include "ui/race_results/race_results_views.h"

#include "platform/qt_ui.h"
#include "program/program.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"
#include "ui/race_results/lap_times_view.h"
#include "ui/race_results/summary_view.h"

namespace qv {

void RegisterRaceResultsViews(QtUi& ui, Program& program) {
    ui.RegisterView(program.ViewLapsObject(),
                    [&program](Form&) -> QWidget* { return new LapTimesView(program.ViewLapsObject()); });
    ui.RegisterView(program.SummaryObject(),
                    [&program](Form&) -> QWidget* { return new SummaryView(program.SummaryObject()); });
}

} // namespace qv
