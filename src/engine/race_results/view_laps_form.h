// The lap-times window: every racer's lap times in a grid, sorted, exported and switched to the summary.
#pragma once

#include "core/common_dialog.h"
#include "core/controls.h"
#include "core/form.h"
#include "core/grid.h"

#include <string>
#include <vector>

namespace qv {

class frmKv40ViewLaps : public Form {
public:
    explicit frmKv40ViewLaps(Program& program);

    Grid grdGrid;
    CommonDialog cdl1;
    MenuItem mnuFile, mnuOpen, mnuSave, mnuPrint, mnuExit;
    MenuItem mnuView, mnuSummary, mnuRefresh;
    MenuItem mnuSort, mnuSortByLapTime, mnuSortByLap;
    // Outer size of the window in twips.
    int Width = 11610;
    int Height = 6000;
    // The grid columns of the racers the last fill showed, in the order the export writes them (in practice
    // the columns of the flags with laps, which need not be the first ones); empty while the grid holds no
    // fill of this window's life, or a report read back into it.
    std::vector<int> RacerColumns;
    // The lines of the items Open Laps passed over at the top of the file it read into the grid (a lap file's
    // empty line and header row, an automatic file's title and column header lines); the export writes them
    // back as its first lines. Empty for any other grid.
    std::vector<std::string> FileLead;

    void SizeCells();
    // The window system resized the window; `normal` when it is neither minimised nor maximised.
    void Form_Resize(bool normal);

    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuPrint_Click();
    void mnuExit_Click();
    void mnuSummary_Click();
    void mnuRefresh_Click();
    void mnuSortByLapTime_Click();
    void mnuSortByLap_Click();

protected:
    void InitDesign() override;
    void Form_Load() override;

private:
    void SortCommand(bool byTime, MenuItem& own, MenuItem& other);
};

// Fills the lap-times window from the race (the main window's Lap Times command and the window's own
// Refresh and sorts).
void FillLapTimes(Program& program);
// The export's bytes of the race's table: an empty line, then every grid row's cells of column 0 and of
// the racer columns in their order, each with a TAB. Lap times are written without their digit grouping,
// as a comma ends a cell when the file is read back.
std::string LapsExportText(const Grid& grid, const std::vector<int>& racerColumns);
// The export's bytes of a table read from a file: the lines it was read after (`lead`, as LoadGridFromFile
// gives them; an empty line when there are none), then every grid row's cells of column 0 to the last column
// that holds a text in any row, each with a TAB, unchanged; a row that holds a comma is quoted, so that it
// reads back as one item.
std::string ReadLapsExportText(const Grid& grid, const std::vector<std::string>& lead);

} // namespace qv
