/*
 * Holds a table of text cells together with row data, row heights and column widths, and tells
 * views where rows and columns lie and which cell is under the mouse. Row and column counts change
 * in Resize alone, which keeps the parallel vectors the same length and pulls the fixed counts,
 * current cell and scroll position back into range. Sorting works on a list of row numbers, which
 * ReorderRows then applies to cells and row data together. Changes to text, format or layout raise
 * version_, while moving the current cell or scrolling does not.
 */
#include "core/grid.h"

#include "common/numbers.h"

#include <algorithm>
#include <atomic>

namespace qv {

namespace {
// In twips, 1440 to the inch: two thirds of an inch wide and one sixth high.
constexpr int kStandardWidth = 960;
constexpr int kStandardHeight = 240;
const std::string kNoText;

// Versions are unique across all grids: a window that is loaded again replaces its grid by a new one, and
// a view that drew the old grid must not take the new one for the same because both counted to the same
// number of changes. Each grid counts its changes from a start of its own, 2^32 apart.
uint64_t NewGridVersion() {
    static std::atomic<uint64_t> grids{0};
    // The counter is raised before the shift, so the first grid starts at 4294967296 and the
    // second at 8589934592; the low 32 bits are left for counting changes.
    return ++grids << 32;
}

// Mode 1: two cells that both read as numbers compare as numbers, any other pair as text.
bool GenericLess(const std::string& a, const std::string& b) {
    // As numbers 9 comes before 10; as text "10" would come before "9".
    if (IsNumeric(a) && IsNumeric(b))
        return SortValue(a) < SortValue(b);
    return a < b;
}
} // namespace

double SortValue(const std::string& text) {
    try {
        return Val(text);
    } catch (const EngineError&) {
        return 0;
    }
}

CellAlign AlignmentFromCode(int code) {
    switch (code) {
    case 1:
        return CellAlign::Left;
    case 4:
        return CellAlign::Centre;
    case 7:
        return CellAlign::Right;
    default:
        return CellAlign::General;
    }
}

Grid::Grid() : version_(NewGridVersion()) {
    // With the default of one fixed row and one fixed column, this leaves a single scrollable
    // cell.
    Resize(2, 2);
}

void Grid::Resize(int rows, int cols) {
    if (rows < 0 || cols < 0)
        throw EngineError(errInvalidPropertyValue);
    // Rows that already exist must take the new column count here, because the resize of cells_
    // below gives it to added rows alone.
    if (cols != cols_) {
        for (auto& row : cells_)
            row.resize(static_cast<size_t>(cols));
    }
    cells_.resize(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(cols)));
    rowData_.resize(static_cast<size_t>(rows), 0);
    // Sizes already set survive; the standard size goes to added columns and rows.
    widths_.resize(static_cast<size_t>(cols), kStandardWidth);
    heights_.resize(static_cast<size_t>(rows), kStandardHeight);
    cols_ = cols;
    // Must come before the scroll positions are limited below, which use the new fixed counts. A
    // later growth does not bring the old fixed count back.
    fixedRows_ = std::min(fixedRows_, rows);
    fixedCols_ = std::min(fixedCols_, cols);
    // With row 4 current, shrinking to 3 rows makes row 2 current. Without rows the index rests at
    // 0, and Check then rejects access to the current cell.
    if (row_ >= rows)
        row_ = rows > 0 ? rows - 1 : 0;
    if (col_ >= cols)
        col_ = cols > 0 ? cols - 1 : 0;
    // The fixed count wins over the last row: with one row that is fixed, min gives 0 and max
    // gives 1, so topRow_ equals Rows() and no scrollable row is shown.
    topRow_ = std::max(fixedRows_, std::min(topRow_, rows - 1));
    leftCol_ = std::max(fixedCols_, std::min(leftCol_, cols - 1));
    ++version_;
}

void Grid::SetRows(int rows) {
    Resize(rows, cols_);
}

void Grid::SetCols(int cols) {
    Resize(Rows(), cols);
}

void Grid::SetFixedRows(int rows) {
    if (rows < 0 || rows > Rows())
        throw EngineError(errInvalidPropertyValue);
    fixedRows_ = rows;
    // Scrolling must not start inside the fixed rows. Lowering the fixed count leaves topRow_
    // where it was.
    topRow_ = std::max(topRow_, fixedRows_);
    ++version_;
}

void Grid::SetFixedCols(int cols) {
    if (cols < 0 || cols > cols_)
        throw EngineError(errInvalidPropertyValue);
    fixedCols_ = cols;
    leftCol_ = std::max(leftCol_, fixedCols_);
    ++version_;
}

void Grid::Check(int row, int col) const {
    CheckRow(row);
    CheckCol(col);
}

void Grid::CheckRow(int row) const {
    if (row < 0 || row >= Rows())
        throw EngineError(errSubscriptOutOfRange);
}

void Grid::CheckCol(int col) const {
    if (col < 0 || col >= cols_)
        throw EngineError(errSubscriptOutOfRange);
}

void Grid::SetRow(int row) {
    // Column 0 must exist too, so in a grid without columns this throws for any row.
    Check(row, 0);
    row_ = row;
}

void Grid::SetCol(int col) {
    Check(0, col);
    col_ = col;
}

void Grid::SetCellAlignment(CellAlign align) {
    Check(row_, col_);
    At(row_, col_).align = align;
    ++version_;
}

void Grid::SetCellBackColor(int32_t color) {
    Check(row_, col_);
    At(row_, col_).back = color;
    ++version_;
}

std::string Grid::TextMatrix(int row, int col) const {
    return CellText(row, col);
}

// The reference points into the cell itself, so callers must not keep it across a change of the
// text, a resize or a reordering.
const std::string& Grid::CellText(int row, int col) const {
    Check(row, col);
    return At(row, col).text;
}

void Grid::SetTextMatrix(int row, int col, const std::string& text) {
    Check(row, col);
    At(row, col).text = text;
    ++version_;
}

CellAlign Grid::Alignment(int row, int col) const {
    Check(row, col);
    return At(row, col).align;
}

int32_t Grid::BackColor(int row, int col) const {
    Check(row, col);
    return At(row, col).back;
}

void Grid::AddItem(const std::string& item) {
    const int row = Rows();
    Resize(row + 1, cols_);
    size_t start = 0;
    for (int c = 0; c < cols_; ++c) {
        const size_t tab = item.find('\t', start);
        // With three columns, "a<TAB>b" fills two cells and leaves the third empty; with one
        // column, "b" is dropped. The last field has no TAB after it and takes the rest of the
        // string.
        At(row, c).text = item.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
}

int Grid::ColWidth(int col) const {
    CheckCol(col);
    return widths_[static_cast<size_t>(col)];
}

void Grid::SetColWidth(int col, int twips) {
    CheckCol(col);
    widths_[static_cast<size_t>(col)] = twips;
    ++version_;
}

int Grid::RowHeight(int row) const {
    CheckRow(row);
    return heights_[static_cast<size_t>(row)];
}

void Grid::SetRowHeight(int row, int twips) {
    CheckRow(row);
    heights_[static_cast<size_t>(row)] = twips;
    ++version_;
}

void Grid::SetTopRow(int row) {
    topRow_ = std::max(fixedRows_, std::min(row, Rows() - 1));
}

void Grid::SetLeftCol(int col) {
    leftCol_ = std::max(fixedCols_, std::min(col, cols_ - 1));
}

namespace {
// Position of item i when the fixed items lie first and the scrollable ones start at `first`.
int Position(const std::vector<int>& sizes, int fixed, int first, int i) {
    int pos = 0;
    for (int k = 0; k < std::min(i, fixed); ++k)
        pos += sizes[static_cast<size_t>(k)];
    if (i < fixed)
        return pos;
    // At most one of the next two loops runs, and neither for i == first, which lies right after
    // the fixed items. With sizes of 240, one fixed item and first = 3, item 4 is at 240 + 240 =
    // 480.
    for (int k = first; k < i; ++k)
        pos += sizes[static_cast<size_t>(k)];
    // Items scrolled out are counted backwards from the end of the fixed ones: in the same example
    // item 2 is at 240 - 240 = 0 and item 1 at -240.
    for (int k = i; k < first; ++k)
        pos -= sizes[static_cast<size_t>(k)];
    return pos;
}

// The item whose span holds the coordinate, or -1.
int ItemAt(const std::vector<int>& sizes, int fixed, int first, double at) {
    if (at < 0)
        return -1;
    double pos = 0;
    for (int k = 0; k < fixed; ++k) {
        pos += sizes[static_cast<size_t>(k)];
        // The far edge belongs to the next item: with a first size of 240, coordinate 240 is
        // already past it. An item of size 0 is never hit.
        if (at < pos)
            return k;
    }
    // Continues at `first`, so items scrolled out of sight cannot be found.
    for (int k = first; k < static_cast<int>(sizes.size()); ++k) {
        pos += sizes[static_cast<size_t>(k)];
        if (at < pos)
            return k;
    }
    return -1;
}
} // namespace

int Grid::RowPos(int row) const {
    CheckRow(row);
    return Position(heights_, fixedRows_, topRow_, row);
}

int Grid::ColPos(int col) const {
    CheckCol(col);
    return Position(widths_, fixedCols_, leftCol_, col);
}

void Grid::MouseAt(double x, double y) {
    // Row and column are found separately, so one can be -1 while the other is valid.
    mouseRow_ = ItemAt(heights_, fixedRows_, topRow_, y);
    mouseCol_ = ItemAt(widths_, fixedCols_, leftCol_, x);
}

void Grid::ReorderRows(int first, const std::vector<int>& order) {
    if (first < 0 || first + static_cast<int>(order.size()) != Rows())
        throw EngineError(errInvalidPropertyValue);
    // The right length, the range check and no duplicates together prove a permutation. This is
    // finished before any row moves, so a throw leaves the grid as it was.
    std::vector<bool> seen(cells_.size(), false);
    for (int r : order) {
        if (r < first || r >= Rows() || seen[static_cast<size_t>(r)])
            throw EngineError(errInvalidPropertyValue);
        seen[static_cast<size_t>(r)] = true;
    }
    // Rows go through temporaries because writing in place would overwrite rows still to be read.
    // With first = 1 and order 3, 1, 2, old row 3 lands in row 1, old row 1 in row 2 and old row 2
    // in row 3. Heights and the current row stay with their positions.
    std::vector<std::vector<Cell>> moved;
    std::vector<int64_t> movedData;
    moved.reserve(order.size());
    movedData.reserve(order.size());
    for (int r : order) {
        moved.push_back(std::move(cells_[static_cast<size_t>(r)]));
        movedData.push_back(rowData_[static_cast<size_t>(r)]);
    }
    std::move(moved.begin(), moved.end(), cells_.begin() + first);
    std::copy(movedData.begin(), movedData.end(), rowData_.begin() + first);
    ++version_;
}

int64_t Grid::RowData(int row) const {
    CheckRow(row);
    return rowData_[static_cast<size_t>(row)];
}

void Grid::SetRowData(int row, int64_t data) {
    CheckRow(row);
    rowData_[static_cast<size_t>(row)] = data;
}

void Grid::SetSort(int mode) {
    SortRows(fixedRows_, Rows(), mode);
}

void Grid::SortRows(int first, int end, int mode) {
    if (mode != flexSortGenericAscending && mode != flexSortNumericAscending)
        throw EngineError(errInvalidPropertyValue);
    if (first < 0 || end > Rows())
        throw EngineError(errInvalidPropertyValue);
    // Nothing to sort; this also keeps the column access below from reaching into rows without
    // cells.
    if (first >= end || cols_ == 0)
        return;
    const size_t col = static_cast<size_t>(col_);
    std::vector<int> order;
    // Indexed by the row's number in the grid, not by its place in `order`, so the comparison can
    // look it up directly.
    std::vector<double> value(cells_.size());
    for (int r = first; r < end; ++r) {
        order.push_back(r);
        // Each cell's value is read once, not once per comparison.
        value[static_cast<size_t>(r)] = SortValue(cells_[static_cast<size_t>(r)][col].text);
    }
    if (mode == flexSortNumericAscending) {
        std::stable_sort(order.begin(), order.end(), [&value](int a, int b) {
            return value[static_cast<size_t>(a)] < value[static_cast<size_t>(b)];
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [this, col](int a, int b) {
            return GenericLess(cells_[static_cast<size_t>(a)][col].text,
                               cells_[static_cast<size_t>(b)][col].text);
        });
    }
    // ReorderRows wants the rows up to the last one, so those after the range follow in their
    // present order: with 6 rows and range 1 to 3, rows 4 and 5 are appended.
    for (int r = end; r < Rows(); ++r)
        order.push_back(r);
    ReorderRows(first, order);
}

} // namespace qv
