#include "race_results/view_laps_form.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_control/time_texts.h"
#include "race_results/lap_statistics.h"
#include "race_results/report_export.h"
#include "race_results/report_reader.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constexpr int kFillRows = 3000;
constexpr int kHeaderRows = 2;
constexpr int kMinimumRows = 20;
constexpr int kLabelWidth = 510;
constexpr int kRacerWidth = 750;

std::string LapLabel(int lap) {
    return lap == 0 ? std::string("RT") : std::to_string(lap);
}

// Two decimals, grouped from 1000 on; a value that shows as 0.00 gives an empty cell.
std::string TimeCell(float seconds) {
    // A table holds up to 42000 times: the shared formatting is used only where rounding is close to a
    // tie, and every other time is written directly (the same text, far quicker).
    const double hundredths = static_cast<double>(seconds) * 100.0;
    const double fraction = hundredths - std::floor(hundredths);
    if (seconds < 0 || hundredths >= 1e8 || std::fabs(fraction - 0.5) < 1e-4) {
        std::string text = FormatStandard(seconds);
        return text == "0.00" ? std::string() : text;
    }
    const long long cents = std::llround(hundredths);
    if (cents == 0)
        return std::string();
    std::string whole = std::to_string(cents / 100);
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<size_t>(at), ",");
    const int rest = static_cast<int>(cents % 100);
    return whole + "." + static_cast<char>('0' + rest / 10) + static_cast<char>('0' + rest % 10);
}

void SetCell(Grid& grid, int row, int col, CellAlign align, const std::string& text) {
    grid.SetRow(row);
    grid.SetCol(col);
    grid.SetCellAlignment(align);
    grid.SetText(text);
}

void Header(Program& program, Grid& grid, int col, int screenRow, const std::string& id,
            const std::string& name) {
    frmKv40Timer& main = program.MainForm();
    grid.SetRow(0);
    grid.SetCol(col);
    grid.SetCellBackColor(main.lblName[static_cast<size_t>(screenRow)].BackColor);
    grid.SetCellAlignment(CellAlign::Left);
    grid.SetText(id);
    SetCell(grid, 1, col, CellAlign::Left, name);
}

void SortAllFlags(Program& program) {
    for (int16_t f = 1; f <= FlagCount; ++f)
        subSortLapTimes(program, f);
}

// Writes the times of one column for the labelled rows 2..lastRow (lap LapBase + 1 on).
void TimeColumn(Program& program, Grid& grid, int col, int flag, int lastRow, bool sorted) {
    const RaceState& race = program.Race;
    const LapRow& laps = sorted ? race.SortedLapTimesArray[flag] : race.LapTimesArray[flag];
    int lap = program.Settings.LapBase + 1;
    for (int row = 2; row <= lastRow; ++row, ++lap)
        SetCell(grid, row, col, CellAlign::Centre, TimeCell(laps[static_cast<size_t>(lap)]));
}

// The lap labels from row 2 while `more(lap, row)`; returns the last labelled row (1 when none).
template <typename More> int LapLabels(Program& program, Grid& grid, More more) {
    int row = 2;
    for (int lap = program.Settings.LapBase + 1; row < kFillRows && lap <= MaxLapIndex && more(lap, row);
         ++lap, ++row)
        SetCell(grid, row, 0, CellAlign::Centre, LapLabel(lap));
    return row - 1;
}
} // namespace

frmKv40ViewLaps::frmKv40ViewLaps(Program& program) : Form(program, "Lap Times") {}

void frmKv40ViewLaps::InitDesign() {
    Caption = "Lap Times";
    grdGrid = Grid{};
    RacerColumns.clear();
    FileLead.clear();
    grdGrid.SetCols(15);
    grdGrid.SetRows(2002);
    grdGrid.SetFixedRows(kHeaderRows);
    grdGrid.SetFixedCols(1);
    cdl1 = CommonDialog{};
    auto menu = [](MenuItem& item, const char* caption) { item = MenuItem{caption, true, true, false}; };
    menu(mnuFile, "&File");
    menu(mnuOpen, "&Open");
    menu(mnuSave, "&Save");
    menu(mnuPrint, "&Print");
    menu(mnuExit, "E&xit");
    menu(mnuView, "&View");
    menu(mnuSummary, "Summary");
    menu(mnuRefresh, "&Refresh");
    menu(mnuSort, "Sor&t");
    menu(mnuSortByLapTime, " By Lap &Time");
    menu(mnuSortByLap, " By &Lap");
}

void frmKv40ViewLaps::Form_Load() {
    SizeCells();
    mnuSort.Enabled = true;
    mnuSortByLap.Enabled = false;
}

void frmKv40ViewLaps::SizeCells() {
    grdGrid.SetColWidth(0, kLabelWidth);
    if (program_.Format.IsPractice != 0) {
        for (int c = 1; c <= FlagCount && c < grdGrid.Cols(); ++c)
            grdGrid.SetColWidth(c, kRacerWidth);
        grdGrid.Width = 11510;
    } else {
        const int n = CountActiveRacers(program_);
        for (int c = 1; c <= n && c < grdGrid.Cols(); ++c)
            grdGrid.SetColWidth(c, kRacerWidth);
        grdGrid.Width = n * kRacerWidth + kLabelWidth + 500;
    }
    Width = grdGrid.Width + 100;
    Changed();
}

void frmKv40ViewLaps::Form_Resize(bool normal) {
    if (!normal)
        return;
    grdGrid.Width = Width - 100;
    grdGrid.Height = Height - 1250;
    Changed();
}

void FillLapTimes(Program& program) {
    frmKv40ViewLaps& window = program.ViewLaps();
    Grid& grid = window.grdGrid;
    RaceState& race = program.Race;
    grid.Visible = false;
    race.ActiveRacerCount = CountActiveRacers(program);
    if (race.ActiveRacerCount == 0) {
        window.Changed();
        program.MsgBox("No data for current race.", MsgButtons::OK, MsgIcon::Information, "Lap Times");
        return;
    }
    const bool sorted = program.LapsSortedByTime;
    // A report read back into the grid (0 rows) took its fixed rows away: its first two rows are the
    // file's, not headers, so they go too, and the race's header rows become fixed again.
    if (grid.FixedRows() != kHeaderRows || grid.FixedCols() != 1)
        grid.SetRows(0);
    grid.SetRows(kHeaderRows);
    grid.SetFixedRows(kHeaderRows);
    grid.SetFixedCols(1);
    grid.SetTextMatrix(1, 0, "Laps");
    window.RacerColumns.clear();
    window.FileLead.clear();
    int lastRow;
    if (program.Format.IsPractice != 0) {
        for (int i = 1; i <= FlagCount; ++i)
            Header(program, grid, i, i, program.MainForm().lblID[static_cast<size_t>(i)].Caption,
                   program.Racers.RacerName[i]);
        grid.SetRows(kFillRows);
        lastRow = LapLabels(program, grid, [&race](int lap, int) {
            for (int f = 1; f <= FlagCount; ++f)
                if (race.LapTimesArray[f][static_cast<size_t>(lap)] != 0)
                    return true;
            return false;
        });
        if (sorted) {
            SortAllFlags(program);
            grid.Visible = false;
        }
        for (int i = 1; i <= FlagCount; ++i)
            TimeColumn(program, grid, i, i, lastRow, sorted);
        // All fourteen flags show, but only those with laps are racers of the run, as in its summary.
        for (int k = 1; k <= race.ActiveRacerCount; ++k)
            window.RacerColumns.push_back(ResultFlag(program, k));
        window.Caption = sorted ? "Lap Times... sorted by LAP TIMES" : "Lap Times... sorted by LAP NUMBER";
    } else {
        grid.SetRows(kFillRows);
        if (race.RacerAtRow[1] == 0) {
            window.Changed();
            program.MsgBox("Insufficient data to view Laps", MsgButtons::OK, MsgIcon::Information,
                           "Lap Times");
            program.ui().SetMousePointer(MousePointer::Default);
            return;
        }
        // The columns are the cars with laps in position order; the rows run to the laps of the first.
        const int leaderLaps = race.LapCount[ResultFlag(program, 1)];
        lastRow = LapLabels(program, grid, [leaderLaps](int, int row) { return row < leaderLaps + 3; });
        const int positions = std::min<int>(race.ActiveRacerCount, grid.Cols() - 1);
        for (int p = 1; p <= positions; ++p) {
            const int f = ResultFlag(program, p);
            Header(program, grid, p, p, std::to_string(program.Racers.RacerNameId[f]),
                   program.Racers.RacerName[f]);
        }
        if (sorted)
            SortAllFlags(program);
        for (int p = 1; p <= positions; ++p) {
            TimeColumn(program, grid, p, ResultFlag(program, p), lastRow, sorted);
            window.RacerColumns.push_back(p);
        }
        window.Caption = sorted ? "Lap Times sorted by Lap Times" : "Lap Times sorted by Lap number";
    }
    grid.SetRows(std::max(lastRow + 1, kMinimumRows));
    grid.Visible = true;
    if (!window.Visible()) {
        window.SizeCells();
        window.ShowModal();
    } else {
        window.Changed();
    }
}

void frmKv40ViewLaps::SortCommand(bool byTime, MenuItem& own, MenuItem& other) {
    program_.LapsSortedByTime = byTime;
    grdGrid.Visible = false;
    FillLapTimes(program_);
    program_.ui().SetMousePointer(MousePointer::Default);
    grdGrid.Visible = true;
    own.Enabled = false;
    other.Enabled = true;
    Changed();
}

void frmKv40ViewLaps::mnuSortByLapTime_Click() {
    SortCommand(true, mnuSortByLapTime, mnuSortByLap);
}

void frmKv40ViewLaps::mnuSortByLap_Click() {
    SortCommand(false, mnuSortByLap, mnuSortByLapTime);
}

void frmKv40ViewLaps::mnuRefresh_Click() {
    FillLapTimes(program_);
}

void frmKv40ViewLaps::mnuOpen_Click() {
    program_.MainForm().mnuOpen_Click();
}

void frmKv40ViewLaps::mnuPrint_Click() {
    program_.MainForm().PrintLaps();
}

void frmKv40ViewLaps::mnuExit_Click() {
    Unload();
}

void frmKv40ViewLaps::mnuSummary_Click() {
    Unload();
    program_.MainForm().mnuSummary_Click();
}

namespace {
// A lap time as the export writes it: without the commas of its digit grouping.
std::string Ungrouped(std::string cell) {
    if (cell.find_first_not_of("0123456789.,-") == std::string::npos)
        cell.erase(std::remove(cell.begin(), cell.end(), ','), cell.end());
    return cell;
}

// Every grid row as a line: the cells of the columns given, each followed by a TAB; `line` makes the line
// as written.
template <typename Cell, typename Line>
std::string ExportRows(const Grid& grid, const std::vector<int>& columns, Cell cell, Line line) {
    std::string out;
    for (int r = 0; r < grid.Rows(); ++r) {
        std::string text;
        for (int c : columns) {
            if (c >= 0 && c < grid.Cols())
                text += cell(r, c);
            text += '\t';
        }
        out += line(std::move(text)) + "\r\n";
    }
    return out;
}
} // namespace

std::string LapsExportText(const Grid& grid, const std::vector<int>& racerColumns) {
    std::vector<int> columns{0};
    columns.insert(columns.end(), racerColumns.begin(), racerColumns.end());
    return "\r\n" + ExportRows(
                        grid, columns,
                        [&grid](int r, int c) {
                            const std::string& text = grid.CellText(r, c);
                            return r >= kHeaderRows && c > 0 ? Ungrouped(text) : text;
                        },
                        [](std::string line) { return line; });
}

std::string ReadLapsExportText(const Grid& grid, const std::vector<std::string>& lead) {
    int last = 0;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = grid.Cols() - 1; c > last; --c)
            if (!grid.CellText(r, c).empty()) {
                last = c;
                break;
            }
    std::vector<int> columns;
    for (int c = 0; c <= last; ++c)
        columns.push_back(c);
    std::string out = lead.empty() ? std::string("\r\n") : std::string();
    for (const std::string& line : lead)
        out += line + "\r\n";
    // A row that holds a comma was a quoted item of the file it came from: it is quoted again.
    return out + ExportRows(
                     grid, columns, [&grid](int r, int c) { return grid.CellText(r, c); }, AsOneItem);
}

void frmKv40ViewLaps::mnuSave_Click() {
    RaceState& race = program_.Race;
    if (race.RaceStamp.empty())
        race.RaceStamp = LapsFileStamp(program_.clock().Now());
    cdl1.OverwritePrompt = true;
    cdl1.Filter = "Text Files(*.txt)|*.txt";
    cdl1.DialogTitle = "Save Laps File";
    cdl1.FileName = program_.Path("\\Data\\") + "Laps " + race.RaceStamp;
    cdl1.CancelError = true;
    // A table read from a file is written with every column it holds, whatever the race has.
    const bool fromFile = RacerColumns.empty();
    if (SaveReport(program_, cdl1, [&] {
            return fromFile ? ReadLapsExportText(grdGrid, FileLead) : LapsExportText(grdGrid, RacerColumns);
        }))
        race.LapsUnsaved = false;
}

} // namespace qv
