// The grid control as data: a table of text cells with fixed header rows and columns.
#pragma once

#include "core/controls.h"

#include <string>
#include <vector>

namespace qv {

enum class CellAlign { General, Left, Centre, Right };

class Grid {
public:
    Grid() { Resize(2, 2); }

    bool Visible = true;
    int FixedRows = 1;
    int FixedCols = 1;

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    void SetRows(int rows) { Resize(rows, cols_); }
    void SetCols(int cols) { Resize(rows_, cols); }

    // The current cell; positions outside the grid throw errSubscriptOutOfRange.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int row);
    void SetCol(int col);
    std::string Text() const { return TextMatrix(row_, col_); }
    void SetText(const std::string& text) { SetTextMatrix(row_, col_, text); }
    void SetCellAlignment(CellAlign align);

    std::string TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const std::string& text);
    CellAlign Alignment(int row, int col) const;
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);

private:
    void Resize(int rows, int cols);
    void Check(int row, int col) const;
    int rows_ = 0, cols_ = 0, row_ = 0, col_ = 0;
    std::vector<std::string> text_;
    std::vector<CellAlign> align_;
    std::vector<int> widths_;
};

} // namespace qv
