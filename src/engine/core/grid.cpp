#include "core/grid.h"

namespace qv {

namespace {
constexpr int kStandardWidth = 960;
}

void Grid::Resize(int rows, int cols) {
    if (rows < 0 || cols < 0)
        throw EngineError(errInvalidPropertyValue);
    std::vector<std::string> text(static_cast<size_t>(rows * cols));
    std::vector<CellAlign> align(static_cast<size_t>(rows * cols), CellAlign::General);
    for (int r = 0; r < rows && r < rows_; ++r) {
        for (int c = 0; c < cols && c < cols_; ++c) {
            text[static_cast<size_t>(r * cols + c)] = text_[static_cast<size_t>(r * cols_ + c)];
            align[static_cast<size_t>(r * cols + c)] = align_[static_cast<size_t>(r * cols_ + c)];
        }
    }
    text_ = std::move(text);
    align_ = std::move(align);
    widths_.resize(static_cast<size_t>(cols), kStandardWidth);
    rows_ = rows;
    cols_ = cols;
    if (row_ >= rows_)
        row_ = rows_ > 0 ? rows_ - 1 : 0;
    if (col_ >= cols_)
        col_ = cols_ > 0 ? cols_ - 1 : 0;
}

void Grid::Check(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        throw EngineError(errSubscriptOutOfRange);
}

void Grid::SetRow(int row) {
    Check(row, 0);
    row_ = row;
}

void Grid::SetCol(int col) {
    Check(0, col);
    col_ = col;
}

void Grid::SetCellAlignment(CellAlign align) {
    Check(row_, col_);
    align_[static_cast<size_t>(row_ * cols_ + col_)] = align;
}

std::string Grid::TextMatrix(int row, int col) const {
    Check(row, col);
    return text_[static_cast<size_t>(row * cols_ + col)];
}

void Grid::SetTextMatrix(int row, int col, const std::string& text) {
    Check(row, col);
    text_[static_cast<size_t>(row * cols_ + col)] = text;
}

CellAlign Grid::Alignment(int row, int col) const {
    Check(row, col);
    return align_[static_cast<size_t>(row * cols_ + col)];
}

int Grid::ColWidth(int col) const {
    Check(0, col);
    return widths_[static_cast<size_t>(col)];
}

void Grid::SetColWidth(int col, int twips) {
    Check(0, col);
    widths_[static_cast<size_t>(col)] = twips;
}

} // namespace qv
