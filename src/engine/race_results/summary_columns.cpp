/*
 * Works out from a header's names which column holds which figure, so that the same code can
 * handle layouts with and without a flag column. Header cells pass through Key to a table of names
 * and become a SummaryColumns; GridColumns does this for the first row of a grid that reads as a
 * header. With that layout RacerRow tells racers' lines from other rows, and RacerBlocks joins
 * neighbouring ones into runs. TimeOrder turns a time cell into a value that can be compared by
 * length.
 */
#include "race_results/summary_columns.h"

#include "core/grid.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace qv {

namespace {

// A report file's numbering: no flag column.
constexpr std::array<int, kSummaryFieldCount> kFileColumns = {0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The window's own shares of its width, by figure (its own layout holds the figures in this order).
constexpr std::array<double, kSummaryFieldCount> kWidthDivisors = {22.95, 15.3,  8.35,  18.36, 9.66,  13.12,
                                                                   13.12, 13.12, 13.12, 13.12, 13.12, 15.3};

// The names each layout gives its columns, compared without blanks around them and without regard to
// case: the window's header, a report file's header and the window's export (names padded to 16).
struct HeaderName {
    const char* name;
    SummaryField field;
};
// Whole names are compared, so "lag" does not match "lag1st". Both "med" and "median" lead to the
// same figure, because the layouts spell it differently.
constexpr HeaderName kNames[] = {
    {"pos", SummaryField::Position},        {"id", SummaryField::Flag},
    {"name", SummaryField::Name},           {"laps", SummaryField::Laps},
    {"time", SummaryField::Time},           {"lag1st", SummaryField::LagFirst},
    {"lag", SummaryField::LagBehind},       {"best", SummaryField::Best},
    {"avg", SummaryField::Average},         {"med", SummaryField::Median},
    {"median", SummaryField::Median},       {"crash", SummaryField::Crashes},
    {"crash%", SummaryField::CrashPercent},
};

std::string Key(const std::string& cell) {
    const size_t first = cell.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    std::string key = cell.substr(first, cell.find_last_not_of(' ') - first + 1);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of accented letters can be where char is signed.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::vector<std::string> RowCells(const Grid& grid, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < grid.Cols(); ++c)
        cells.push_back(grid.CellText(row, c));
    return cells;
}

} // namespace

SummaryColumns::SummaryColumns() : columns_(kFileColumns) {}

SummaryColumns SummaryColumns::FromHeader(const std::vector<std::string>& cells, bool& named) {
    SummaryColumns layout;
    layout.columns_.fill(-1);
    for (size_t c = 0; c < cells.size(); ++c) {
        const std::string key = Key(cells[c]);
        for (const HeaderName& known : kNames) {
            int& column = layout.columns_[static_cast<size_t>(known.field)];
            // The first column of a name wins; a repeated name further right changes nothing. The
            // cells pos, Name, Laps give Position 0, Name 1 and Laps 2, and the figures not named
            // stay at -1.
            if (key == known.name && column < 0)
                column = static_cast<int>(c);
        }
    }
    // Any line may hold a "Name" somewhere; a header names at least the names and the laps.
    named = layout.Column(SummaryField::Name) >= 0 && layout.Column(SummaryField::Laps) >= 0;
    layout.named_ = named;
    // Drops a partial match altogether: the caller gets the report file's layout, with Named()
    // false, not a mixture of the two.
    if (!named)
        layout = SummaryColumns();
    return layout;
}

// Flag can still come back as -1, since a report file has no column for it either; callers must
// check the range.
int SummaryColumns::ColumnOrFile(SummaryField field) const {
    const int column = Column(field);
    return column >= 0 ? column : kFileColumns[static_cast<size_t>(field)];
}

std::string SummaryColumns::Rearranged(const std::vector<std::string>& cells, const SummaryColumns& from,
                                       int columnCount) const {
    // A negative count would turn into a huge size in the cast, so it is raised to 0 and gives an
    // empty line.
    std::vector<std::string> placed(static_cast<size_t>(std::max(columnCount, 0)));
    for (int f = 0; f < kSummaryFieldCount; ++f) {
        const int to = columns_[static_cast<size_t>(f)];
        const int at = from.columns_[static_cast<size_t>(f)];
        // A figure moves only when both layouts have it and the line is long enough. Laps at 2 in
        // a report file goes to 3 in a layout that has the flag column; target columns without a
        // source stay empty but keep their TAB.
        if (to >= 0 && to < columnCount && at >= 0 && at < static_cast<int>(cells.size()))
            placed[static_cast<size_t>(to)] = cells[static_cast<size_t>(at)];
    }
    std::string line;
    for (size_t c = 0; c < placed.size(); ++c) {
        if (c > 0)
            line += '\t';
        line += placed[c];
    }
    return line;
}

bool BlankRow(const Grid& grid, int row) {
    for (int c = 0; c < grid.Cols(); ++c) {
        if (!grid.CellText(row, c).empty())
            return false;
    }
    return true;
}

namespace {
// Digits with blanks round them, a minus sign allowed in front (a lap count taken below 0).
bool WholeNumber(const std::string& cell, bool emptyToo) {
    const std::string text = Key(cell);
    if (text.empty())
        return emptyToo;
    const size_t digits = text[0] == '-' ? 1 : 0;
    // The size test rejects a lone "-", for which all_of would look at no characters and return
    // true.
    return text.size() > digits && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                                               [](unsigned char c) { return c >= '0' && c <= '9'; });
}

bool CellIs(const Grid& grid, int row, int col, bool emptyToo) {
    // A missing column reads like an empty cell: acceptable for the position, not for the laps.
    if (col < 0 || col >= grid.Cols())
        return emptyToo;
    return WholeNumber(grid.CellText(row, col), emptyToo);
}
} // namespace

bool RacerRow(const Grid& grid, const SummaryColumns& columns, int row) {
    return CellIs(grid, row, columns.ColumnOrFile(SummaryField::Laps), false) &&
           CellIs(grid, row, columns.ColumnOrFile(SummaryField::Position), true);
}

std::vector<std::pair<int, int>> RacerBlocks(const Grid& grid, const SummaryColumns& columns, int first) {
    std::vector<std::pair<int, int>> blocks;
    for (int r = std::max(first, 0); r < grid.Rows(); ++r) {
        if (!RacerRow(grid, columns, r))
            continue;
        // The stored end is one past the last racer row, so equality with r means that no other
        // row lies between. Racer rows 1, 2 and 4 give [1,3) and [4,5).
        if (!blocks.empty() && blocks.back().second == r)
            blocks.back().second = r + 1;
        else
            blocks.emplace_back(r, r + 1);
    }
    return blocks;
}

std::string WithoutPadding(const std::string& cell) {
    // For a cell of blanks only, or an empty one, find_last_not_of gives npos; adding 1 wraps to 0
    // and the result is empty.
    return cell.substr(0, cell.find_last_not_of(' ') + 1);
}

TimeOrder TimeOrder::Of(const std::string& cell) {
    TimeOrder order;
    const std::string text = Key(cell);
    if (text.empty())
        return order;
    // Up to three parts separated by colons, each digits; the last may have decimals after a point. Read
    // by hand: the reading must not depend on the locale's decimal separator.
    double seconds = 0, part = 0, scale = 0;
    int parts = 1;
    bool digits = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                part = part * 10 + (c - '0');
            } else {
                part += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else if (c == ':' && scale == 0 && digits && parts < 3) {
            // Each colon multiplies all that came before by 60, so with two colons the first part
            // counts as hours: "1:00:05" goes 60, 3600, 3605.
            seconds = (seconds + part) * 60;
            part = 0;
            digits = false;
            ++parts;
        } else {
            // A second point, a colon after the point, a third colon or any other character makes
            // the whole cell text, kept untrimmed.
            order.kind = 2;
            order.text = cell;
            return order;
        }
    }
    // The last part needs a digit too: "5:" and "." are text, while "5." is 5 seconds.
    if (!digits) {
        order.kind = 2;
        order.text = cell;
        return order;
    }
    order.kind = 1;
    order.seconds = seconds + part;
    return order;
}

bool TimeOrder::operator<(const TimeOrder& other) const {
    if (kind != other.kind)
        return kind < other.kind;
    if (kind == 1)
        return seconds < other.seconds;
    // Two empty cells also arrive here; their texts are both empty, so neither comes before the
    // other.
    return text < other.text;
}

bool TitleNamesQualifying(const std::string& title) {
    return Key(title).find("qualif") != std::string::npos;
}

double ColumnWidthDivisor(SummaryField field) {
    return kWidthDivisors[static_cast<size_t>(field)];
}

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        // The text after the last TAB is a cell even when empty: an empty line gives one cell, and
        // a line that ends in a TAB gives an empty last one.
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

int GridHeaderRow(const Grid& grid) {
    for (int r = 0; r < grid.Rows(); ++r) {
        if (BlankRow(grid, r))
            continue;
        bool named = false;
        SummaryColumns::FromHeader(RowCells(grid, r), named);
        if (named)
            return r;
    }
    return -1;
}

SummaryColumns GridColumns(const Grid& grid) {
    const int row = GridHeaderRow(grid);
    // Without a header the result is not Named(), but its columns can still be used.
    if (row < 0)
        return SummaryColumns();
    bool named = false;
    return SummaryColumns::FromHeader(RowCells(grid, row), named);
}

} // namespace qv
