// Reading report text files back item by item: an item ends at a comma or a line end, quotes removed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv {

class Grid;

class ReportItemReader {
public:
    explicit ReportItemReader(std::string content) : content_(std::move(content)) {}
    bool AtEnd() const { return pos_ >= content_.size(); }
    // The next item; blanks and TABs in it are kept. An item that starts with a double quote runs to the
    // closing quote (commas inside stay), and what follows it up to the comma or line end is dropped; an
    // unclosed quote runs to the line end. Reading past the last item throws errInputPastEnd.
    std::string Next();
    // Whether the item Next gave last ended at a comma: the next item comes from the same line.
    bool EndedAtComma() const { return endedAtComma_; }

private:
    std::string content_;
    size_t pos_ = 0;
    bool endedAtComma_ = false;
};

// The text that reads back as the one item given: an item that holds a comma is quoted. (An item read from a
// file never holds both a comma and a double quote.)
std::string AsOneItem(std::string item);

// The largest report file that is read, and the most rows a report puts into a grid: beyond them the
// operator is told what was left out.
constexpr long long kReportFileLimit = 64LL * 1024 * 1024;
constexpr int kReportRowLimit = 65535;

// The text that tells the operator a report file was too large or too long to be read whole.
std::string TooLargeText(const std::string& path);
std::string RowLimitText(const std::string& path);

// The bytes of a report file to read back into a result window; false, with nothing kept, when the file
// holds more than kReportFileLimit bytes, counted as they are read whatever size the file reports. Throws
// EngineError when the path names no regular file (ReadFilePart) or the file cannot be read.
bool ReadReportFile(const std::string& path, std::string& content);

// How much of a report file reached its grid.
enum class ReportLoad { Whole, RowsLeftOut, TooLarge };

// Reads the file as ReadReportFile does; unless it is too large, empties the grid to 0 rows and 15 columns,
// then adds every item after the first `skip` + 1 as a row, up to the row limit. The lines of the items
// passed over go to `skipped` when it is given, each written so that it reads back as the same items: a title
// line split at its commas stays one line.
ReportLoad LoadGridFromFile(Grid& grid, const std::string& FileName, int skip,
                            std::vector<std::string>* skipped = nullptr);

} // namespace qv
