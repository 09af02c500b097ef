// The grid control as data: a table of text cells with fixed header rows and columns, sizes in twips.
#pragma once

#include "core/controls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

enum class CellAlign { General, Left, Centre, Right };
// Alignment codes of the control: 1 left, 4 centre, 7 right (each vertically centred).
CellAlign AlignmentFromCode(int code);

// Sort modes: 1 compares cells that read as numbers as numbers and the others as text; 3 compares the
// cells' numeric values.
enum GridSort : int { flexSortGenericAscending = 1, flexSortNumericAscending = 3 };

// The number a sort reads from a cell: its leading number, and 0 for one too large for a double, so that
// no cell text fails a sort.
double SortValue(const std::string& text);

constexpr int32_t kNoCellColor = -1; // a cell without a back colour of its own

class Grid {
public:
    Grid();

    bool Visible = true;
    int Width = 4800;  // twips
    int Height = 3600; // twips

    int Rows() const { return static_cast<int>(cells_.size()); }
    int Cols() const { return cols_; }
    // A smaller row count drops rows from the end and lowers the fixed rows to at most the new count.
    void SetRows(int rows);
    void SetCols(int cols);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedRows(int rows);
    void SetFixedCols(int cols);

    // The current cell; positions outside the grid throw errSubscriptOutOfRange.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int row);
    void SetCol(int col);
    std::string Text() const { return TextMatrix(row_, col_); }
    void SetText(const std::string& text) { SetTextMatrix(row_, col_, text); }
    void SetCellAlignment(CellAlign align);
    void SetCellBackColor(int32_t color);

    std::string TextMatrix(int row, int col) const;
    const std::string& CellText(int row, int col) const; // no copy, for views and exports
    void SetTextMatrix(int row, int col, const std::string& text);
    CellAlign Alignment(int row, int col) const;
    int32_t BackColor(int row, int col) const;
    // A new row at the end; TAB characters separate its cells from column 0 on.
    void AddItem(const std::string& item);

    // Column widths exist for every column, also while the grid has no rows.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);

    // Scrolling: the first scrollable row and column shown right after the fixed ones (views keep them).
    int TopRow() const { return topRow_; }
    int LeftCol() const { return leftCol_; }
    void SetTopRow(int row);
    void SetLeftCol(int col);
    // Top of a row and left edge of a column in twips from the control's corner, as the mouse event
    // counts them (rows scrolled out above come out negative).
    int RowPos(int row) const;
    int ColPos(int col) const;
    // The row and column under the pointer at the latest mouse event (-1 when outside every cell).
    void MouseAt(double x, double y);
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // A number kept with each row (0 for a new one) that moves with the row when rows are sorted or
    // reordered.
    int64_t RowData(int row) const;
    void SetRowData(int row, int64_t data);

    // Reorders the rows below the fixed rows by the current column, ascending; equal rows keep their order.
    void SetSort(int mode);
    // The same for the rows first..end-1 alone.
    void SortRows(int first, int end, int mode);
    // Puts the rows first.. in the given order of their present numbers (first..Rows()-1, each once).
    void ReorderRows(int first, const std::vector<int>& order);

    // Changes with every change, and no two grids (nor one grid before and after it is replaced by
    // another) ever share one, so a view redraws only a grid that changed.
    uint64_t Version() const { return version_; }

private:
    struct Cell {
        std::string text;
        CellAlign align = CellAlign::General;
        int32_t back = kNoCellColor;
    };
    void Resize(int rows, int cols);
    void Check(int row, int col) const;
    // A column's width belongs to the column and a row's height to the row: a grid without rows still
    // has its columns' widths, and one without columns its rows' heights.
    void CheckRow(int row) const;
    void CheckCol(int col) const;
    Cell& At(int row, int col) { return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
    const Cell& At(int row, int col) const {
        return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }
    int cols_ = 0, row_ = 0, col_ = 0;
    int fixedRows_ = 1, fixedCols_ = 1;
    int topRow_ = 1, leftCol_ = 1;
    int mouseRow_ = -1, mouseCol_ = -1;
    uint64_t version_ = 0;
    std::vector<std::vector<Cell>> cells_;
    std::vector<int64_t> rowData_;
    std::vector<int> widths_;
    std::vector<int> heights_;
};

} // namespace qv
