// The main window's commands that fill and show the lap-times and summary windows.
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"

namespace qv {

void frmKv40Timer::mnuLapTimes_Click() {
    FillLapTimes(program_);
}

void frmKv40Timer::mnuSummary_Click() {
    FillSummary(program_);
}

void frmKv40Timer::GridAddHeader() {
    Grid& grid = program_.Summary().grdGrid;
    grid.SetRows(0);
    grid.AddItem("Pos\tID\tName\tLaps\t Time\tlag1st\tLag\tBest\tAVG\tMed\tCrash\tCrash%");
}

} // namespace qv
