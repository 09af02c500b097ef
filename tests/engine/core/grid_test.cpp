/*
 * Exercises Grid through its public calls and reads the outcome back, with no window or drawing
 * involved. Each test builds its own grid, then edits, scrolls or sorts it and compares texts,
 * positions or row data. Row and column counts come before the calls that depend on them, because
 * indexes and fixed rows are checked against the current size. Requests outside that size are
 * expected to throw EngineError.
 */
#include "core/grid.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Fixed rows are included, so the expected list for a grid with a heading row starts with that
// heading.
std::vector<std::string> Column(const Grid& grid, int col) {
    std::vector<std::string> texts;
    for (int r = 0; r < grid.Rows(); ++r)
        texts.push_back(grid.TextMatrix(r, col));
    return texts;
}

TEST(GridControl, RowCountKeepsCellsAndLowersTheFixedRows) {
    Grid grid;
    grid.SetCols(3);
    grid.SetRows(4);
    grid.SetTextMatrix(1, 2, "kept");
    grid.SetTextMatrix(3, 0, "dropped");
    grid.SetFixedRows(2);
    // The new count equals the two fixed rows, so they stay at 2; the later counts of 1 and 0 pull
    // them down.
    grid.SetRows(2);
    EXPECT_EQ(grid.TextMatrix(1, 2), "kept");
    EXPECT_EQ(grid.FixedRows(), 2);
    grid.SetRows(1);
    EXPECT_EQ(grid.FixedRows(), 1) << "a smaller count lowers the fixed rows to at most the new count";
    grid.SetRows(0);
    EXPECT_EQ(grid.FixedRows(), 0);
    grid.AddItem("a\tb");
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.FixedRows(), 0) << "after emptying, the next appended row is row 0 and not fixed";
    grid.SetRows(3);
    EXPECT_EQ(grid.TextMatrix(2, 0), "") << "a larger count adds empty rows";
    // Asking directly for more fixed rows than the three present is refused, whereas shrinking the
    // row count adjusts them without an error.
    EXPECT_THROW(grid.SetFixedRows(4), EngineError);
}

TEST(GridControl, AddItemSplitsAtTabsFromColumnZero) {
    struct Case {
        std::string item;
        std::vector<std::string> cells;
    } cases[] = {
        {"", {"", "", ""}},       {"one", {"one", "", ""}},           {"a\tb\t", {"a", "b", ""}},
        {"\t\tc", {"", "", "c"}}, {"a\tb\tc\td\te", {"a", "b", "c"}}, // cells beyond the last column are
                                                                      // dropped
    };
    for (const Case& c : cases) {
        Grid grid;
        grid.SetCols(3);
        // With one row already there, the item lands in row 1.
        grid.SetRows(1);
        grid.AddItem(c.item);
        ASSERT_EQ(grid.Rows(), 2);
        std::vector<std::string> row;
        for (int col = 0; col < 3; ++col)
            row.push_back(grid.TextMatrix(1, col));
        EXPECT_EQ(row, c.cells) << c.item;
    }
}

TEST(GridControl, CurrentCellOperationsAndErrorsOutsideTheGrid) {
    Grid grid;
    grid.SetCols(4);
    grid.SetRows(3);
    grid.SetRow(2);
    grid.SetCol(3);
    grid.SetText("x");
    // The calls without a position act on the cell chosen by SetRow and SetCol, here (2, 3).
    grid.SetCellAlignment(AlignmentFromCode(7));
    grid.SetCellBackColor(0x123456);
    EXPECT_EQ(grid.TextMatrix(2, 3), "x");
    EXPECT_EQ(grid.Alignment(2, 3), CellAlign::Right);
    EXPECT_EQ(grid.BackColor(2, 3), 0x123456);
    EXPECT_EQ(grid.BackColor(2, 2), kNoCellColor);
    grid.SetTextMatrix(0, 0, "y");
    EXPECT_EQ(grid.Row(), 2) << "text by row and column does not move the current cell";
    EXPECT_EQ(AlignmentFromCode(1), CellAlign::Left);
    EXPECT_EQ(AlignmentFromCode(4), CellAlign::Centre);
    // With 3 rows and 4 columns the last valid indexes are 2 and 3, so the first two pairs lie
    // exactly one past the end.
    for (auto bad : {std::pair{3, 0}, std::pair{0, 4}, std::pair{-1, 0}}) {
        EXPECT_THROW(grid.TextMatrix(bad.first, bad.second), EngineError);
        EXPECT_THROW(grid.SetTextMatrix(bad.first, bad.second, ""), EngineError);
    }
    EXPECT_THROW(grid.SetRow(3), EngineError);
    EXPECT_THROW(grid.SetColWidth(4, 10), EngineError);
}

TEST(GridControl, PositionsAndTheCellUnderTheMouseFollowScrolling) {
    Grid grid;
    grid.SetCols(4);
    grid.SetRows(10);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetColWidth(0, 500);
    grid.SetColWidth(1, 700);
    grid.SetRowHeight(0, 300);
    EXPECT_EQ(grid.RowHeight(1), 240);
    EXPECT_EQ(grid.ColPos(2), 1200);
    EXPECT_EQ(grid.RowPos(3), 300 + 2 * 240);
    // Column 2 starts at 500 + 700 = 1200 and row 1 spans 300 to 540, so the point falls in cell
    // (1, 2).
    grid.MouseAt(1250, 310);
    EXPECT_EQ(grid.MouseRow(), 1);
    EXPECT_EQ(grid.MouseCol(), 2);
    grid.SetTopRow(4);
    EXPECT_EQ(grid.RowPos(0), 0) << "fixed rows stay in place";
    EXPECT_EQ(grid.RowPos(4), 300);
    // Row 4 now sits directly under the fixed row at 300, so a row scrolled out above it gets a
    // negative position: 300 - 480 = -180.
    EXPECT_EQ(grid.RowPos(2), 300 - 2 * 240);
    grid.MouseAt(10, 310);
    EXPECT_EQ(grid.MouseRow(), 4);
    EXPECT_EQ(grid.MouseCol(), 0);
    grid.MouseAt(100000, 100000);
    EXPECT_EQ(grid.MouseRow(), -1);
    EXPECT_EQ(grid.MouseCol(), -1);
}

TEST(GridControl, SortModesReorderOnlyTheRowsBelowTheFixedRows) {
    auto make = [] {
        Grid grid;
        grid.SetCols(2);
        // Starting from no rows makes "head" row 0; the fixed row can be set only once rows exist.
        grid.SetRows(0);
        for (const char* item : {"head\tz", "10\ta", "9\tb", "x\tc", " 2.5\td", "10\te", "abc\tf"})
            grid.AddItem(item);
        grid.SetFixedRows(1);
        grid.SetCol(0);
        return grid;
    };
    Grid numeric = make();
    numeric.SetSort(flexSortNumericAscending);
    // Column 1 holds a unique letter per row, which tells the two "10" rows apart: "a" must stay
    // ahead of "e".
    EXPECT_EQ(Column(numeric, 1), (std::vector<std::string>{"z", "c", "f", "d", "b", "a", "e"}))
        << "texts read as 0; equal values keep their order";
    Grid generic = make();
    generic.SetSort(flexSortGenericAscending);
    // Numbers come first by value, so 9 precedes 10, and the other texts follow alphabetically.
    EXPECT_EQ(Column(generic, 0), (std::vector<std::string>{"head", " 2.5", "9", "10", "10", "abc", "x"}));
    EXPECT_THROW(generic.SetSort(2), EngineError);
}

// Row data travels with its row through sorts and reorders; a sort of a range leaves the other rows alone.
TEST(GridControl, RowDataMovesWithItsRowAndRangeSortsKeepToTheirRange) {
    Grid grid;
    grid.SetCols(1);
    grid.SetRows(0);
    for (const char* item : {"d", "c", "b", "a", "0"})
        grid.AddItem(item);
    grid.SetFixedRows(0);
    for (int r = 0; r < grid.Rows(); ++r)
        grid.SetRowData(r, 100 + r);
    grid.SetCol(0);
    // The end row is exclusive: rows 1 to 3 are sorted, and "0" in row 4 would have moved to row 1
    // had it been included.
    grid.SortRows(1, 4, flexSortGenericAscending);
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"d", "a", "b", "c", "0"}));
    std::vector<int64_t> data;
    for (int r = 0; r < grid.Rows(); ++r)
        data.push_back(grid.RowData(r));
    EXPECT_EQ(data, (std::vector<int64_t>{100, 103, 102, 101, 104}));
    grid.SetSort(flexSortGenericAscending);
    EXPECT_EQ(grid.RowData(0), 104);
    EXPECT_EQ(grid.RowData(4), 100);
    grid.AddItem("new");
    EXPECT_EQ(grid.RowData(5), 0) << "a new row has none";
    EXPECT_THROW(grid.SortRows(2, 7, flexSortGenericAscending), EngineError);
    EXPECT_THROW(grid.RowData(6), EngineError);
}

TEST(GridControl, VersionGrowsWithEveryVisibleChange) {
    Grid grid;
    uint64_t v = grid.Version();
    grid.SetTextMatrix(0, 0, "a");
    EXPECT_GT(grid.Version(), v);
    v = grid.Version();
    grid.AddItem("b");
    EXPECT_GT(grid.Version(), v);
}

} // namespace
} // namespace qv
