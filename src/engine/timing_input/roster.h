// The roster lookup table: reading "Racers_all.txt" and giving each transponder its flag and name.
#pragma once

#include "timing_input/timing_state.h"

#include <cstdint>
#include <string>

namespace qv {

class Program;

// The flag 1..14 that holds the transponder, or the one it now receives (its roster entry's preferred
// flag 1..13 when still free, else the lowest free flag); 0 when it holds none and none is free.
// Giving a flag writes the transponder ID, the racer name and the name cell of the race screen.
int16_t GetRowForTransponder(Program& program, const std::string& ID);

// The entry's preferred flag as text ("0" when none, or when the ID is not in the table).
std::string GetRosterRow(const Program& program, const std::string& ID);
// The entry's name, or the empty text when the ID is not in the table.
std::string GetRosterName(const Program& program, const std::string& ID);

// Rebuilds the table from "Names\Racers_all.txt". A missing or unreadable file leaves it empty; nothing
// is reported.
void LoadRoster(Program& program);

// The table entry one roster field gives ("1000001 Anna;3" -> ID 1000001, name Anna, preferred flag 3).
RosterEntry RosterEntryFromField(const std::string& field);

} // namespace qv
