#include "race_results/report_reader.h"

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/paths.h"
#include "core/grid.h"

namespace qv {

std::string ReportItemReader::Next() {
    if (AtEnd())
        throw EngineError(errInputPastEnd);
    const size_t size = content_.size();
    // Every search stops at the item's own end, so a long line or file is read in one pass.
    auto delimiter = [&](size_t from) {
        const size_t at = content_.find_first_of(",\n", from);
        return at == std::string::npos ? size : at;
    };
    std::string item;
    size_t stop; // where the item's delimiter (comma, LF or the end) stands
    if (content_[pos_] == '"') {
        const size_t close = content_.find_first_of("\"\n", pos_ + 1);
        if (close == std::string::npos || content_[close] == '\n') {
            stop = close == std::string::npos ? size : close;
            item = content_.substr(pos_ + 1, stop - pos_ - 1);
        } else {
            item = content_.substr(pos_ + 1, close - pos_ - 1);
            stop = delimiter(close + 1);
        }
    } else {
        stop = delimiter(pos_);
        item = content_.substr(pos_, stop - pos_);
    }
    // A line end is CR LF or LF; its CR belongs to no item.
    if (!item.empty() && item.back() == '\r' && (stop == size || content_[stop] == '\n'))
        item.pop_back();
    endedAtComma_ = stop < size && content_[stop] == ',';
    pos_ = stop + 1;
    return item;
}

std::string AsOneItem(std::string item) {
    if (item.find(',') != std::string::npos)
        item = '"' + item + '"';
    return item;
}

std::string TooLargeText(const std::string& path) {
    return "The file " + path + " is larger than " + std::to_string(kReportFileLimit / (1024 * 1024)) +
           " MB and was not opened.";
}

std::string RowLimitText(const std::string& path) {
    return "Only the first " + std::to_string(kReportRowLimit) + " rows of " + path + " were read.";
}

bool ReadReportFile(const std::string& path, std::string& content) {
    content.clear();
    // A file that says it is too large is not read at all.
    if (FileLength(path) > kReportFileLimit)
        return false;
    content = ReadFilePart(path, 0, static_cast<size_t>(kReportFileLimit) + 1);
    if (content.size() <= static_cast<size_t>(kReportFileLimit))
        return true;
    content.clear();
    return false;
}

ReportLoad LoadGridFromFile(Grid& grid, const std::string& FileName, int skip,
                            std::vector<std::string>* skipped) {
    std::string content;
    if (!ReadReportFile(FileName, content))
        return ReportLoad::TooLarge;
    ReportItemReader items(std::move(content));
    grid.SetRows(0);
    grid.SetCols(15);
    if (skipped != nullptr)
        skipped->clear();
    bool sameLine = false; // the item before ended at a comma
    for (int number = 0; !items.AtEnd(); ++number) {
        std::string item = items.Next();
        if (number <= skip) {
            if (skipped != nullptr) {
                if (sameLine && !skipped->empty())
                    skipped->back() += ',' + AsOneItem(std::move(item));
                else
                    skipped->push_back(AsOneItem(std::move(item)));
            }
            sameLine = items.EndedAtComma();
            continue;
        }
        if (grid.Rows() >= kReportRowLimit)
            return ReportLoad::RowsLeftOut;
        grid.AddItem(item);
    }
    return ReportLoad::Whole;
}

} // namespace qv
