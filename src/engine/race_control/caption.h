// The main window's caption, the race title and its header, the lag header and the clock text.
#pragma once

namespace qv {

class Program;

// Rebuilds them from the race-format dialog's buttons, the settings and "Kv40RaceLag.dat".
void UpdateRaceCaption(Program& program);

} // namespace qv
