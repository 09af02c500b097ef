// The summary window: the race result in position order, its sorts, lap clicks and export.
#pragma once

#include "core/common_dialog.h"
#include "core/controls.h"
#include "core/form.h"
#include "core/grid.h"
#include "race_results/summary_columns.h"

#include <string>

namespace qv {

class frmKv40Summary : public Form {
public:
    explicit frmKv40Summary(Program& program);

    Grid grdGrid;
    CommonDialog cdl1;
    MenuItem mnuFile, mnuAppend, mnuOpen, mnuSave, mnuPrint, mnuExit;
    MenuItem mnuView, mnuViewLaps, mnuRefresh;
    MenuItem mnuSort, mnuPosition, mnuName, mnuBestLap, mnuAvgTime, mnuMedian, mnuCrash;
    // Whether Position ranks as qualifying does, by best lap: known for a grid filled from the race (its
    // format) and for a report whose title names a qualifying format; otherwise laps, then time.
    bool RankByBestLap = false;

    // The window's outer width changed (twips): the columns take their shares of it.
    void Form_Resize(double outerWidth);
    // Each column takes the share of the window's width of the figure its header names, whichever layout
    // the grid holds; called again whenever the grid's layout may have changed.
    void FitColumns();
    void UpdateSortCaption();
    void ComputePositionInSummary();
    // The view has set the cell under the pointer (grdGrid.MouseAt) before it calls this. A lap click acts
    // on the race only while the grid holds the race's own summary.
    void grdGrid_MouseDown(int Button, int Shift, double X, double Y);

    // The grid now holds the race's own summary, rows in the race's order.
    void MarkRaceRows();
    // Rows first.. were just read from a report file, in the order the file holds them.
    void MarkFileRows(int first);
    bool HoldsRace() const { return holdsRace_; }
    // The race was ranked again by a correction outside this window (a lap key on the race screen): the
    // grid is filled anew in its order, and the caption (the printed sort line too) says so. A lap click in
    // this window itself changes its cell alone.
    void RefillInRaceOrder();
    // The race the grid shows was reset or aborted: its rows stay to be read, but they no longer belong to
    // the race.
    void LetRaceGo() { holdsRace_ = false; }

    void mnuAppend_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuPrint_Click();
    void mnuExit_Click();
    void mnuViewLaps_Click();
    void mnuRefresh_Click();
    void mnuPosition_Click();
    void mnuName_Click();
    void mnuBestLap_Click();
    void mnuAvgTime_Click();
    void mnuMedian_Click();
    void mnuCrash_Click();

protected:
    void InitDesign() override;
    void Form_Load() override;

private:
    double outerWidth_ = 0;
    bool holdsRace_ = false;
    // The reading of a report file that the next rows read come from (the race's rows are the first).
    int64_t nextFileReading_ = 2;
    // Sorts the racers' lines of each race in the grid by the column the grid's header names for the
    // figure, whichever layout the grid holds; every other row keeps its place.
    void SortBy(SummaryField field, int mode, const char* label);
};

// Fills the summary window from the race and shows it (the main window's Summary command).
void FillSummary(Program& program);
// The export's bytes: the title line, then every grid row as 13 cells each followed by a TAB.
std::string SummaryExportText(const Grid& grid, const std::string& title);

} // namespace qv
