// The main window's commands that open saved report files again in the result windows.
#include "common/errors.h"
#include "common/paths.h"
#include "common/text_files.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_results/report_reader.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"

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

// The whole file, or nothing with a message when it is beyond the size that is read.
bool ReadReport(Program& program, const std::string& path, std::string& content) {
    if (FileLength(path) > kReportFileLimit) {
        program.MsgBox(TooLargeText(path), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    content = ReadFileBytes(path);
    return true;
}

void SummaryBranch(Program& program, ReportItemReader& items, const std::string& path, bool append) {
    frmKv40Summary& summary = program.Summary();
    Grid& grid = summary.grdGrid;
    grid.SetCols(16);
    if (append) {
        grid.SetCellAlignment(CellAlign::Right);
    } else {
        grid.SetRows(0);
        summary.OwnLayout = false;
    }
    for (int skip = append ? 2 : 1; skip > 0 && !items.AtEnd(); --skip)
        items.Next();
    bool whole = true;
    while (!items.AtEnd()) {
        if (grid.Rows() >= kReportRowLimit) {
            whole = false;
            break;
        }
        grid.AddItem(items.Next());
    }
    if (!append && grid.Rows() > 2)
        grid.SetFixedRows(1);
    static const int openWidths[] = {400, 600, 1100, 750, 500, 950, 700, 700, 700, 700, 700, 700, 600, 500};
    static const int appendWidths[] = {400, 1100, 500, 950, 700, 700, 700, 700, 700, 600, 500};
    const int* widths = append ? appendWidths : openWidths;
    const int count = append ? 11 : 14;
    for (int c = 0; c < count; ++c)
        grid.SetColWidth(c, widths[c]);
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
        bool whole = true;
        if (FileLength(path) > kReportFileLimit)
            program_.MsgBox(TooLargeText(path), MsgButtons::OK, MsgIcon::Exclamation);
        else
            whole = LoadGridFromFile(laps.grdGrid, path, 1);
        if (laps.grdGrid.Rows() > 0)
            laps.grdGrid.SetCellAlignment(CellAlign::Left);
        laps.Width = Width - 100;
        laps.grdGrid.Width = Width - 100;
        laps.Changed();
        if (!whole)
            program_.MsgBox(RowLimitText(path), MsgButtons::OK, MsgIcon::Exclamation);
        laps.ShowModal();
    } catch (const std::exception&) {
        program_.ViewLapsObject().Changed();
    }
    program_.ui().SetMousePointer(MousePointer::Default);
}

} // namespace qv
