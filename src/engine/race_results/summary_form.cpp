#include "race_results/summary_form.h"

#include "common/characters.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "program/program.h"
#include "race_control/lap_counter.h"
#include "race_control/main_form.h"
#include "race_control/time_texts.h"
#include "race_results/lap_statistics.h"
#include "race_results/report_export.h"
#include "race_results/summary_files.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace qv {

namespace {
constexpr int kSummaryCols = 13;
// The window's client width as designed, in twips: the width until a view tells the real one.
constexpr double kDesignWidth = 9480;

std::string Cut16(const std::string& text) {
    return PadCharacters(text, 16);
}
} // namespace

frmKv40Summary::frmKv40Summary(Program& program) : Form(program, "Summary") {}

void frmKv40Summary::InitDesign() {
    Caption = "Summary";
    RankByBestLap = false;
    outerWidth_ = kDesignWidth;
    grdGrid = Grid{};
    grdGrid.SetFixedRows(0);
    grdGrid.SetFixedCols(0);
    grdGrid.SetCols(kSummaryCols);
    grdGrid.SetRows(2);
    cdl1 = CommonDialog{};
    auto menu = [](MenuItem& item, const char* caption) { item = MenuItem{caption, true, true, false}; };
    menu(mnuFile, "&File");
    menu(mnuAppend, "Append");
    menu(mnuOpen, "Open");
    menu(mnuSave, "Save");
    menu(mnuPrint, "Print");
    menu(mnuExit, "Exit");
    menu(mnuView, "&View");
    menu(mnuViewLaps, "Laps");
    menu(mnuRefresh, "&Refresh");
    menu(mnuSort, "Sort");
    menu(mnuPosition, "Position");
    menu(mnuName, "Name");
    menu(mnuBestLap, "Best Lap");
    menu(mnuAvgTime, "Avg Time");
    menu(mnuMedian, "Median");
    menu(mnuCrash, "Crash");
}

void frmKv40Summary::Form_Load() {
    program_.ui().SetMousePointer(MousePointer::Default);
    program_.SortLabel = " Position";
}

void frmKv40Summary::Form_Resize(double outerWidth) {
    outerWidth_ = outerWidth;
    FitColumns();
}

void frmKv40Summary::FitColumns() {
    // Wider than the 16-bit twips range: the widest window the columns were laid out for.
    const int w = CInt(std::min(outerWidth_, 32767.0));
    const SummaryColumns columns = GridColumns(grdGrid);
    for (int c = 0; c < kSummaryCols && c < grdGrid.Cols(); ++c)
        grdGrid.SetColWidth(c, CInt(w / kUnnamedColumnDivisor));
    for (int f = 0; f < kSummaryFieldCount; ++f) {
        const SummaryField field = static_cast<SummaryField>(f);
        const int c = columns.Column(field);
        if (c >= 0 && c < grdGrid.Cols())
            grdGrid.SetColWidth(c, CInt(w / ColumnWidthDivisor(field)));
    }
    Changed();
}

void frmKv40Summary::UpdateSortCaption() {
    Caption = "Summary sorted by " + program_.SortLabel;
    Changed();
}

void frmKv40Summary::ComputePositionInSummary() {
    const SummaryColumns columns = GridColumns(grdGrid);
    const int laps = columns.ColumnOrFile(SummaryField::Laps);
    const int time = columns.ColumnOrFile(SummaryField::Time);
    const int best = columns.ColumnOrFile(SummaryField::Best);
    const int position = columns.ColumnOrFile(SummaryField::Position);
    const int rows = grdGrid.Rows();
    if (rows < 2 || grdGrid.Cols() <= std::max({laps, time, best, position}))
        return;
    // The race's own order: in qualifying the fastest best lap first (no best lap, 999.99 or nothing, last);
    // otherwise most laps first, then the shorter time. Equal rows keep their order. Numbers are read as
    // the grid's own sort reads a cell, so a number beyond a double counts as 0 instead of failing.
    std::vector<int> order, blank;
    std::vector<double> value(static_cast<size_t>(rows));
    std::vector<TimeOrder> times(static_cast<size_t>(rows));
    for (int r = 1; r < rows; ++r) {
        (BlankRow(grdGrid, r) ? blank : order).push_back(r);
        const size_t i = static_cast<size_t>(r);
        if (!RankByBestLap) {
            value[i] = SortValue(grdGrid.CellText(r, laps));
            times[i] = TimeOrder::Of(grdGrid.CellText(r, time));
        } else if (IsNumeric(grdGrid.CellText(r, best))) {
            value[i] = SortValue(grdGrid.CellText(r, best));
        } else {
            value[i] = std::numeric_limits<double>::infinity();
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const double va = value[static_cast<size_t>(a)], vb = value[static_cast<size_t>(b)];
        if (RankByBestLap)
            return va < vb;
        if (va != vb)
            return va > vb;
        return times[static_cast<size_t>(a)] < times[static_cast<size_t>(b)];
    });
    const int racers = static_cast<int>(order.size());
    order.insert(order.end(), blank.begin(), blank.end());
    grdGrid.ReorderRows(1, order);
    for (int k = 1; k <= racers; ++k)
        grdGrid.SetTextMatrix(k, position, std::to_string(k));
    Changed();
}

void frmKv40Summary::KeepBlankRowsLast() {
    std::vector<int> order, blank;
    for (int r = grdGrid.FixedRows(); r < grdGrid.Rows(); ++r)
        (BlankRow(grdGrid, r) ? blank : order).push_back(r);
    if (blank.empty() || blank.front() == static_cast<int>(order.size()) + grdGrid.FixedRows())
        return;
    order.insert(order.end(), blank.begin(), blank.end());
    grdGrid.ReorderRows(grdGrid.FixedRows(), order);
}

void frmKv40Summary::SortBy(SummaryField field, int mode, const char* label) {
    const int col = GridColumns(grdGrid).ColumnOrFile(field);
    // A grid without rows (an empty file opened) has nothing to sort and no cell to make current.
    if (col < grdGrid.Cols() && grdGrid.Rows() > 0) {
        grdGrid.SetCol(col);
        grdGrid.SetSort(mode);
        KeepBlankRowsLast();
    }
    program_.SortLabel = label;
    UpdateSortCaption();
}

void frmKv40Summary::mnuPosition_Click() {
    ComputePositionInSummary();
    SortBy(SummaryField::Position, flexSortNumericAscending, " Position");
}
void frmKv40Summary::mnuName_Click() {
    SortBy(SummaryField::Name, flexSortGenericAscending, " Name");
}
void frmKv40Summary::mnuBestLap_Click() {
    SortBy(SummaryField::Best, flexSortNumericAscending, " Best Lap");
}
void frmKv40Summary::mnuAvgTime_Click() {
    SortBy(SummaryField::Average, flexSortNumericAscending, " Average Time");
}
void frmKv40Summary::mnuMedian_Click() {
    SortBy(SummaryField::Median, flexSortNumericAscending, " Median Time");
}
void frmKv40Summary::mnuCrash_Click() {
    SortBy(SummaryField::Crashes, flexSortNumericAscending, " Crashes");
}

void frmKv40Summary::grdGrid_MouseDown(int Button, int, double X, double Y) {
    try {
        const int lastCol = grdGrid.Cols() - 1, lastRow = grdGrid.Rows() - 1;
        if (lastCol < 0 || lastRow < 0)
            return;
        if (X > grdGrid.ColPos(lastCol) + grdGrid.ColWidth(lastCol) ||
            Y > grdGrid.RowPos(lastRow) + grdGrid.RowHeight(lastRow))
            return;
        if (grdGrid.MouseRow() < 1 || grdGrid.MouseCol() != 3)
            return;
        const int row = grdGrid.MouseRow();
        grdGrid.SetRow(row);
        grdGrid.SetCol(3);
        int change;
        if (Button == vbLeftButton)
            change = 1;
        else if (Button == vbRightButton)
            change = -1;
        else
            return;
        const int16_t flag = CInt(CDbl(grdGrid.TextMatrix(row, 1)));
        if (flag < 1 || flag > FlagCount)
            throw EngineError(errSubscriptOutOfRange);
        AdjustLapCount(program_, flag, static_cast<int16_t>(change));
        const double laps = CDbl(grdGrid.TextMatrix(row, 3)) + change;
        grdGrid.SetTextMatrix(row, 3, NumberText(laps));
        Changed();
    } catch (const EngineError& e) {
        Changed();
        program_.MsgBox("Error " + std::to_string(e.Number()) + " (" + e.Description() +
                        ") in procedure grdGrid_MouseDown of Form frmKv40Summary");
    }
}

std::string SummaryExportText(const Grid& grid, const std::string& title) {
    std::string out = title + "\r\n";
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < kSummaryCols; ++c) {
            const std::string& text = c < grid.Cols() ? grid.CellText(r, c) : std::string();
            out += (c == 1 || c == 4) ? Cut16(text) : text;
            out += '\t';
        }
        out += "\r\n";
    }
    return out;
}

void frmKv40Summary::mnuSave_Click() {
    RaceState& race = program_.Race;
    if (race.RaceStamp.empty())
        race.RaceStamp = SummaryFileStamp(program_.clock().Now());
    cdl1.OverwritePrompt = true;
    cdl1.Filter = "Summary Files(*.txt)|*.txt";
    cdl1.DialogTitle = "Save Summary File";
    cdl1.FileName = program_.Path("\\data\\") + "Sum_" + program_.RaceTitle + race.RaceStamp;
    cdl1.CancelError = true;
    cdl1.InitDir = program_.Path("\\data");
    const bool saved = SaveReport(program_, cdl1, [this] {
        program_.SummaryFileTitle = program_.RaceTitle;
        return SummaryExportText(grdGrid, program_.SummaryFileTitle);
    });
    if (saved)
        race.SummaryUnsaved = false;
}

void frmKv40Summary::mnuAppend_Click() {
    program_.MainForm().mnuAppend_Click();
    ComputePositionInSummary();
}

void frmKv40Summary::mnuOpen_Click() {
    program_.MainForm().mnuOpen_Click();
}

void frmKv40Summary::mnuPrint_Click() {
    program_.MainForm().PrintSummary();
}

void frmKv40Summary::mnuViewLaps_Click() {
    Unload();
    program_.MainForm().mnuLapTimes_Click();
}

void frmKv40Summary::mnuRefresh_Click() {
    program_.MainForm().mnuSummary_Click();
}

void frmKv40Summary::mnuExit_Click() {
    program_.ui().SetMousePointer(MousePointer::Default);
    Unload();
}

void FillSummary(Program& program) {
    RaceState& race = program.Race;
    race.ActiveRacerCount = CountActiveRacers(program);
    frmKv40Summary& window = program.Summary();
    Grid& grid = window.grdGrid;
    const bool wasVisible = window.Visible();
    if (wasVisible)
        grid.Visible = false;
    program.MainForm().GridAddHeader();
    const int n = CountActiveRacers(program);
    grid.SetRows(n + 1);
    grid.SetRow(0);
    for (int c = 0; c < kSummaryCols && c < grid.Cols(); ++c) {
        grid.SetCol(c);
        grid.SetCellAlignment(CellAlign::Centre);
    }
    ComputeCrashStats(program);
    for (int k = 1; k <= n; ++k) {
        const int f = ResultFlag(program, k);
        std::vector<std::string> cells{std::to_string(k), std::to_string(f),
                                       LeftCharacters(program.Racers.RacerName[f], 12),
                                       std::to_string(race.LapCount[f])};
        const std::array<std::string, 6> times = SummaryTimeCells(program, f);
        cells.insert(cells.end(), times.begin(), times.end());
        cells.push_back(std::to_string(race.CrashCount[f]));
        cells.push_back(std::to_string(race.CrashPercent[f]));
        for (int c = 0; c < static_cast<int>(cells.size()) && c < grid.Cols(); ++c)
            grid.SetTextMatrix(k, c, cells[c]);
    }
    window.RankByBestLap = program.Format.Qualifying();
    window.FitColumns();
    grid.Visible = true;
    // The header row stays fixed after every fill with racers, a refill of the open window included, so
    // that no sort moves it among the racers.
    if (grid.Rows() > 2)
        grid.SetFixedRows(1);
    if (!wasVisible)
        window.Show();
    else
        window.Changed();
}

} // namespace qv
