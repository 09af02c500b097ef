// The main window's caption, the race title and its header, the lag header and the clock text.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

class Program;

// Rebuilds them from the race-format dialog's buttons, the settings and "Kv40RaceLag.dat".
void UpdateRaceCaption(Program& program);

// "Kv40RaceLag.dat": the lag-column mode as one quoted text line. Both throw EngineError on failure.
// The reader takes the first item of the file's first LagModeReadLimit bytes: a hundred times the
// longest mode name ("Lag Behind"), so a mode is never cut, and a file of any size costs no more.
constexpr size_t LagModeReadLimit = 1024;
std::string ReadLagModeFile(Program& program);
void WriteLagModeFile(Program& program, const std::string& mode);

} // namespace qv
