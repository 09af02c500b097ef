// Which column of the summary grid holds which figure, as the names in the grid's header row tell it.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class Grid;

enum class SummaryField {
    Position,
    Flag,
    Name,
    Laps,
    Time,
    LagFirst,
    LagBehind,
    Best,
    Average,
    Median,
    Crashes,
    CrashPercent,
};
constexpr int kSummaryFieldCount = 12;

// The columns of the figures in one layout of the summary: the window's own (Pos, ID, Name, Laps, ...),
// a report file's (pos, Name, Laps, ...) or the window's export read back, whichever the header names.
class SummaryColumns {
public:
    // A report file's layout, which the sorts address when a grid has no header row at all.
    SummaryColumns();
    // The layout a header line's cells name; `named` is false when the cells do not read as a header.
    static SummaryColumns FromHeader(const std::vector<std::string>& cells, bool& named);

    // The column of a figure, or -1 when the header has no column of that name.
    int Column(SummaryField field) const { return columns_[static_cast<size_t>(field)]; }
    // The column of a figure; where the header has none, the column a report file keeps it in.
    int ColumnOrFile(SummaryField field) const;
    bool Named() const { return named_; }

    // A racer line written under the header `from`, its cells moved under this layout's names (cells
    // without a place here are left out); TAB separated, as a grid row is added.
    std::string Rearranged(const std::vector<std::string>& cells, const SummaryColumns& from,
                           int columnCount) const;

private:
    std::array<int, kSummaryFieldCount> columns_{};
    bool named_ = false;
};

// The cells of a TAB separated line.
std::vector<std::string> SplitCells(const std::string& line);
// The text without the blanks a report pads its cells with on the right.
std::string WithoutPadding(const std::string& cell);

// How a finishing time cell orders: an empty cell first, then times by their length (m:ss.fff and
// h:mm:ss.fff alike, so 9:59.000 comes before 10:01.000), then any other text as text.
struct TimeOrder {
    int kind = 0;
    double seconds = 0;
    std::string text;
    static TimeOrder Of(const std::string& cell);
    bool operator<(const TimeOrder& other) const;
};

// Whether a report's title line names one of the qualifying formats, which rank by best lap.
bool TitleNamesQualifying(const std::string& title);

// The share of the summary window's width a column takes: the window's width in twips divided by this.
// A column takes the share of the figure its header names; a column without a name that of the
// window's empty last column.
double ColumnWidthDivisor(SummaryField field);
constexpr double kUnnamedColumnDivisor = 18.36;

// The grid's layout: that of its header row (the first row, from the top, that reads as one); a grid
// without a header row is taken to hold a report file's layout.
SummaryColumns GridColumns(const Grid& grid);
// The row GridColumns read the layout from, or -1.
int GridHeaderRow(const Grid& grid);
// Whether every cell of the row is empty (no racer, no header).
bool BlankRow(const Grid& grid, int row);
// Whether the row is a racer's line of the layout: its laps a whole number and its position one or empty.
// Titles, header rows, empty rows, a lap file's lap rows and its end line are not.
bool RacerRow(const Grid& grid, const SummaryColumns& columns, int row);
// The runs of racer lines, from row `first` on, each [begin, end): the lines between two rows that are not
// racers' lines belong to one race.
std::vector<std::pair<int, int>> RacerBlocks(const Grid& grid, const SummaryColumns& columns, int first);

} // namespace qv
