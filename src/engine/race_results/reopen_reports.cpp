// The main window's commands that open saved report files again in the result windows.
#include "common/errors.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_results/report_reader.h"
#include "race_results/summary_columns.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"

#include <algorithm>
#include <vector>

namespace qv {

namespace {
constexpr int kLapCells = 15;
constexpr int kLapRowLimit = 3001;

// The open dialog of the three commands; the chosen path, empty when cancelled or left blank.
std::string ChooseReport(Program& program, const std::string& filter, const std::string& folder) {
    CommonDialog& dialog = program.cDlg1;
    dialog.Filter = filter;
    dialog.InitDir = folder;
    dialog.FileMustExist = true;
    if (!dialog.ShowOpen(program.ui()))
        return std::string();
    const std::string& name = dialog.FileName;
    return name.find_first_not_of(' ') == std::string::npos ? std::string() : name;
}

void TellTooLarge(Program& program, const std::string& path) {
    program.MsgBox(TooLargeText(path), MsgButtons::OK, MsgIcon::Exclamation);
}

// The whole file, or nothing with a message when it is beyond the size that is read.
bool ReadReport(Program& program, const std::string& path, std::string& content) {
    if (ReadReportFile(path, content))
        return true;
    TellTooLarge(program, path);
    return false;
}

// Appended racer lines go under the names of the grid they join, so that one grid holds one layout. A grid
// without a header row (the window's empty design rows) takes the file's header into its first row; true
// then, as the grid now holds the file's race.
bool AppendUnderHeader(Grid& grid, const std::string& fileHeader, std::vector<std::string>& items) {
    bool fileNamed = false;
    const SummaryColumns from = SummaryColumns::FromHeader(SplitCells(fileHeader), fileNamed);
    if (!fileNamed)
        return false;
    const SummaryColumns to = GridColumns(grid);
    if (!to.Named()) {
        if (grid.Rows() > 0 && !BlankRow(grid, 0))
            return false;
        bool allBlank = true;
        for (int r = 0; r < grid.Rows(); ++r)
            allBlank = allBlank && BlankRow(grid, r);
        if (allBlank) {
            // Empty rows left under the header would be taken for racers.
            grid.SetRows(0);
            grid.AddItem(fileHeader);
        } else {
            const std::vector<std::string> cells = SplitCells(fileHeader);
            for (int c = 0; c < grid.Cols() && c < static_cast<int>(cells.size()); ++c)
                grid.SetTextMatrix(0, c, cells[static_cast<size_t>(c)]);
        }
        // The header stays on top, out of every sort.
        grid.SetFixedRows(1);
        return true;
    }
    for (std::string& item : items)
        item = to.Rearranged(SplitCells(item), from, grid.Cols());
    return false;
}

void SummaryBranch(Program& program, ReportItemReader& items, const std::string& path, bool append) {
    frmKv40Summary& summary = program.Summary();
    Grid& grid = summary.grdGrid;
    grid.SetCols(16);
    if (append)
        grid.SetCellAlignment(CellAlign::Right);
    else
        grid.SetRows(0);
    std::string title, header;
    if (!items.AtEnd())
        title = items.Next();
    if (append && !items.AtEnd())
        header = items.Next();
    std::vector<std::string> rows;
    bool whole = true;
    while (!items.AtEnd()) {
        if (grid.Rows() + static_cast<int>(rows.size()) >= kReportRowLimit) {
            whole = false;
            break;
        }
        rows.push_back(items.Next());
    }
    if (!append || AppendUnderHeader(grid, header, rows))
        summary.RankByBestLap = TitleNamesQualifying(title);
    // A header taken into an empty grid is a row of its own.
    if (grid.Rows() + static_cast<int>(rows.size()) > kReportRowLimit) {
        rows.resize(static_cast<size_t>(std::max(kReportRowLimit - grid.Rows(), 0)));
        whole = false;
    }
    const int first = grid.Rows();
    for (const std::string& row : rows)
        grid.AddItem(row);
    summary.MarkFileRows(first);
    if (!append && grid.Rows() > 2)
        grid.SetFixedRows(1);
    summary.FitColumns();
    summary.Caption = path;
    summary.mnuViewLaps.Enabled = false;
    summary.mnuSave.Enabled = false;
    summary.Show();
    summary.Changed();
    program.ui().SetMousePointer(MousePointer::Default);
    if (!whole)
        program.MsgBox(RowLimitText(path), MsgButtons::OK, MsgIcon::Exclamation);
}

// Groups of 15 items fill one row each, one item per cell.
void LapBranch(Program& program, ReportItemReader& items, const std::string& path) {
    frmKv40ViewLaps& laps = program.ViewLaps();
    Grid& grid = laps.grdGrid;
    laps.RacerColumns.clear();
    laps.FileLead.clear();
    items.Next(); // the first item is set aside
    for (int row = 0; !items.AtEnd(); ++row) {
        if (row >= kLapRowLimit)
            throw EngineError(errSubscriptOutOfRange);
        for (int col = 0; col < kLapCells; ++col) {
            std::string item = items.Next(); // a file that ends inside a row fails here
            if (grid.Rows() == row)
                grid.SetRows(row + 1);
            grid.SetRow(row);
            grid.SetCol(col);
            grid.SetText(item);
            grid.SetCellAlignment(row == 0 ? CellAlign::Left : CellAlign::Centre);
        }
    }
    if (program.SummaryObject().Visible())
        program.SummaryObject().Unload();
    laps.mnuSort.Enabled = false;
    laps.Caption = path;
    // A lap-times fill refused for want of a race hid the grid; the file's rows are shown.
    grid.Visible = true;
    program.ui().SetMousePointer(MousePointer::Default);
    laps.ShowModal();
}

// Open and Append Summary: a path holding "lap" goes to the lap-times window, any other to the summary.
void OpenReport(Program& program, const std::string& filter, const std::string& folder, bool append) {
    try {
        const std::string path = ChooseReport(program, filter, folder);
        if (path.empty())
            return;
        program.ui().SetMousePointer(MousePointer::Hourglass);
        std::string content;
        if (!ReadReport(program, path, content)) {
            program.ui().SetMousePointer(MousePointer::Default);
            return;
        }
        ReportItemReader items(std::move(content));
        if (!append) {
            program.ViewLaps().grdGrid.SetRows(0);
            program.ViewLaps().RacerColumns.clear();
            program.ViewLaps().FileLead.clear();
            program.ViewLaps().Changed();
        }
        program.Summary().Show();
        if (path.find("lap") != std::string::npos)
            LapBranch(program, items, path);
        else
            SummaryBranch(program, items, path, append);
    } catch (const std::exception&) {
        // Reopening ends quietly on every error; what was loaded stays.
        program.ViewLapsObject().Changed();
        program.SummaryObject().Changed();
    }
    program.ui().SetMousePointer(MousePointer::Default);
}
} // namespace

void frmKv40Timer::mnuOpen_Click() {
    OpenReport(program_, "Text Files(*.txt)|*.txt", program_.Path("\\Data\\"), false);
}

void frmKv40Timer::mnuAppend_Click() {
    // The reports' own Data folder of the program folder stands for the fixed folder of the original.
    OpenReport(program_, "Lap Files (*.txt)|*.txt", program_.Path("\\Data\\"), true);
}

void frmKv40Timer::mnuOpenLaps_Click() {
    try {
        const std::string path = ChooseReport(program_, "Text Files(*.txt)|*.txt", program_.Path("\\data"));
        if (path.empty())
            return;
        frmKv40ViewLaps& laps = program_.ViewLaps();
        std::vector<std::string> lead;
        const ReportLoad load = LoadGridFromFile(laps.grdGrid, path, 1, &lead);
        if (load == ReportLoad::TooLarge) {
            TellTooLarge(program_, path);
        } else {
            // The grid now holds the file, not the race.
            laps.RacerColumns.clear();
            laps.FileLead = std::move(lead);
        }
        if (laps.grdGrid.Rows() > 0)
            laps.grdGrid.SetCellAlignment(CellAlign::Left);
        // A lap-times fill refused for want of a race hid the grid; the file's rows are shown.
        laps.grdGrid.Visible = true;
        laps.Width = Width - 100;
        laps.grdGrid.Width = Width - 100;
        laps.Changed();
        if (load == ReportLoad::RowsLeftOut)
            program_.MsgBox(RowLimitText(path), MsgButtons::OK, MsgIcon::Exclamation);
        laps.ShowModal();
    } catch (const std::exception&) {
        program_.ViewLapsObject().Changed();
    }
    program_.ui().SetMousePointer(MousePointer::Default);
}

} // namespace qv
