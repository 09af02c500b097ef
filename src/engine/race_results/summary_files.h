// The summary text block, the summary and daily summary files, and the automatic lap file.
#pragma once

#include <array>
#include <string>

namespace qv {

class Program;

// The median text as the summary shows it: "0.00", and empty while no median was ever computed.
std::string MedianCell(const std::string& median);
// Title line and column-header line of the block.
std::string WriteSummaryHeader(Program& program);
// The whole block: header lines and one line per racer with laps, in position order.
std::string WriteSummaryBody(Program& program);
// A flag's race time, lag first, lag behind, best lap, average and median cells, as the report line and
// the summary window both show them.
std::array<std::string, 6> SummaryTimeCells(Program& program, int flag);
// The eleven cells of the racer line of a position, in their report forms; the name is whole.
std::array<std::string, 11> SummaryLineCells(Program& program, int position);
// Writes the block to a new file (replacing it). Throws EngineError when the file cannot be written.
void SaveSummaryToFile(Program& program, const std::string& path);
// Appends the block to a file (created when missing). Throws EngineError when it cannot be written.
void AppendSummaryToFile(Program& program, const std::string& path);
// The name of today's daily summary file in the data folder.
std::string DailySummaryPath(Program& program);
// The lap file: the block, the lap table and the end line; reports success, or the failure with the file's
// name, in a message.
void SaveLapsFileAuto(Program& program, const std::string& path);

} // namespace qv
