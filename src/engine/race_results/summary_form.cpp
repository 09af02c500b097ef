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
// Each row keeps where it came from in the grid's row data: the race or one reading of a report file in the
// high half, its place there in the low half. Rows of one file give back the order the file was written in,
// which is the order of its race.
constexpr int64_t kRaceRows = 1;
constexpr int kOriginShift = 32;
// The sort line of rows in the race's order.
constexpr const char* kPositionLabel = " Position";

std::string Cut16(const std::string& text) {
    return PadCharacters(text, 16);
}
} // namespace

frmKv40Summary::frmKv40Summary(Program& program) : Form(program, "Summary") {}

void frmKv40Summary::InitDesign() {
    Caption = "Summary";
    RankByBestLap = false;
    holdsRace_ = false;
    nextFileReading_ = kRaceRows + 1;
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
    program_.SortLabel = kPositionLabel;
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

void frmKv40Summary::RefillInRaceOrder() {
    FillSummary(program_);
    program_.SortLabel = kPositionLabel;
    UpdateSortCaption();
}

void frmKv40Summary::UpdateSortCaption() {
    Caption = "Summary sorted by " + program_.SortLabel;
    Changed();
}

namespace {

int64_t Origin(const Grid& grid, int row) {
    return grid.RowData(row) >> kOriginShift;
}

const std::string& CellOrEmpty(const Grid& grid, int row, int col) {
    static const std::string empty;
    return col >= 0 && col < grid.Cols() ? grid.CellText(row, col) : empty;
}
} // namespace

void frmKv40Summary::MarkRaceRows() {
    for (int r = 0; r < grdGrid.Rows(); ++r)
        grdGrid.SetRowData(r, (kRaceRows << kOriginShift) | r);
    holdsRace_ = true;
}

void frmKv40Summary::MarkFileRows(int first) {
    const int64_t reading = nextFileReading_++;
    for (int r = std::max(first, 0); r < grdGrid.Rows(); ++r)
        grdGrid.SetRowData(r, (reading << kOriginShift) | (r - first));
    holdsRace_ = false;
}

void frmKv40Summary::ComputePositionInSummary() {
    const SummaryColumns columns = GridColumns(grdGrid);
    const int laps = columns.ColumnOrFile(SummaryField::Laps);
    const int time = columns.ColumnOrFile(SummaryField::Time);
    const int best = columns.ColumnOrFile(SummaryField::Best);
    const int position = columns.ColumnOrFile(SummaryField::Position);
    // Each race's lines are ranked on their own; titles, header rows, empty rows, lap rows and end lines
    // keep their places. Lines read together from one file carry their race's positions, which the file's
    // order need not follow (the window saves its rows in the order of its last sort): they go by those
    // positions, lines of one position and lines without one in the order the file has them, those without
    // one after the numbered. The race's own lines, and lines of several sources joined by Append, rank by
    // the race's rule: in qualifying the fastest best lap first (no best lap, 999.99 or nothing, last);
    // otherwise most laps first, then the shorter time; ties in the order the rows were written. Numbers
    // are read as the grid's own sort reads a cell, so a number beyond a double counts as 0 instead of
    // failing.
    for (const auto& [begin, end] : RacerBlocks(grdGrid, columns, grdGrid.FixedRows())) {
        std::vector<int> order;
        bool oneFile = Origin(grdGrid, begin) > kRaceRows;
        for (int r = begin; r < end; ++r) {
            order.push_back(r);
            oneFile = oneFile && Origin(grdGrid, r) == Origin(grdGrid, begin);
        }
        const auto written = [this](int a, int b) { return grdGrid.RowData(a) < grdGrid.RowData(b); };
        if (oneFile) {
            std::vector<double> place(static_cast<size_t>(end));
            std::vector<char> numbered(static_cast<size_t>(end));
            for (int r = begin; r < end; ++r) {
                const std::string& cell = CellOrEmpty(grdGrid, r, position);
                numbered[static_cast<size_t>(r)] = IsNumeric(cell);
                place[static_cast<size_t>(r)] = numbered[static_cast<size_t>(r)] ? SortValue(cell) : 0;
            }
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
                if (numbered[ia] != numbered[ib])
                    return numbered[ia] > numbered[ib];
                if (place[ia] != place[ib])
                    return place[ia] < place[ib];
                return written(a, b);
            });
        } else {
            std::vector<double> value(static_cast<size_t>(end));
            std::vector<TimeOrder> times(static_cast<size_t>(end));
            for (int r = begin; r < end; ++r) {
                const size_t i = static_cast<size_t>(r);
                if (!RankByBestLap) {
                    value[i] = SortValue(CellOrEmpty(grdGrid, r, laps));
                    times[i] = TimeOrder::Of(CellOrEmpty(grdGrid, r, time));
                } else if (IsNumeric(CellOrEmpty(grdGrid, r, best))) {
                    value[i] = SortValue(CellOrEmpty(grdGrid, r, best));
                } else {
                    value[i] = std::numeric_limits<double>::infinity();
                }
            }
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
                if (value[ia] != value[ib])
                    return RankByBestLap ? value[ia] < value[ib] : value[ia] > value[ib];
                if (!RankByBestLap && (times[ia] < times[ib] || times[ib] < times[ia]))
                    return times[ia] < times[ib];
                return written(a, b);
            });
        }
        for (int r = end; r < grdGrid.Rows(); ++r)
            order.push_back(r);
        grdGrid.ReorderRows(begin, order);
        if (position >= 0 && position < grdGrid.Cols()) {
            for (int r = begin; r < end; ++r)
                grdGrid.SetTextMatrix(r, position, std::to_string(r - begin + 1));
        }
    }
    Changed();
}

void frmKv40Summary::SortBy(SummaryField field, int mode, const char* label) {
    const int col = GridColumns(grdGrid).ColumnOrFile(field);
    // A grid without rows (an empty file opened) has nothing to sort and no cell to make current.
    if (col < grdGrid.Cols() && grdGrid.Rows() > 0) {
        grdGrid.SetCol(col);
        for (const auto& [begin, end] : RacerBlocks(grdGrid, GridColumns(grdGrid), grdGrid.FixedRows()))
            grdGrid.SortRows(begin, end, mode);
    }
    program_.SortLabel = label;
    UpdateSortCaption();
}

void frmKv40Summary::mnuPosition_Click() {
    ComputePositionInSummary();
    SortBy(SummaryField::Position, flexSortNumericAscending, kPositionLabel);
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
    // A grid read from a file names no flag of this race: its rows are someone's report, not the race.
    if (!holdsRace_)
        return;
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
        // The click changes its cell alone: the rows stand where the official sees them, so that a second
        // click on the same place reaches the same racer. The race is ranked again all the same (at once
        // after race over, else at the next tick); this window shows that order at its next fill.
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
    window.MarkRaceRows();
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
