// The main window's caption, the race title and its header, the lag header and the clock text.
#pragma once

#include <string>

namespace qv {

class Program;

// Rebuilds them from the race-format dialog's buttons, the settings and "Kv40RaceLag.dat".
void UpdateRaceCaption(Program& program);

// "Kv40RaceLag.dat": the lag-column mode as one quoted text line. Both throw EngineError on failure.
std::string ReadLagModeFile(Program& program);
void WriteLagModeFile(Program& program, const std::string& mode);

} // namespace qv
