// The roster lookup table: reading "Racers_all.txt" and giving each transponder its flag and name.
#pragma once

#include "timing_input/timing_state.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// The roster file "Names\Racers_all.txt" under the program folder, read by the lookup and the editor alike.
std::string RosterPath(const Program& program);

// The most of a roster line that is read. An entry is a 7-digit ID, a blank and a name of some 30
// characters at most; 256 bytes leave a name 248, more than any window shows or speech says of it (the
// race screen's name cell shows at most 43 of the narrowest letters, the summary window 12 characters,
// speech takes 50 bytes) even in a script of four-byte characters. So a real roster loses nothing, and a
// damaged one with a line of megabytes costs the reading, the lookups, the files and every window no more.
constexpr size_t RosterLineLimit = 256;

// Every field of a roster file's bytes, in order. Each line keeps its first RosterLineLimit bytes, never
// cutting a character in two, and is read as the comma-separated files are: a comma starts another field,
// double quotes around a field are removed, and a quote left open ends with its line, so it cannot swallow
// the lines after it. A blank line is an empty field, which ends the part of the table the lookups see. At
// most `limit` fields are read.
std::vector<std::string> ReadRosterFields(const std::string& bytes, size_t limit = SIZE_MAX);

// The same fields of the roster-style file at `path`, read line by line: the lines after the one that
// holds the last field needed are never read, and no more of a line is held than is kept. Fails as
// ReadFilePart does.
std::vector<std::string> ReadRosterFile(const std::string& path, size_t limit = SIZE_MAX);

// Rebuilds the table from "Names\Racers_all.txt", reading no further than its 500th entry. A missing or
// unreadable file leaves it empty; nothing is reported.
void LoadRoster(Program& program);

// The table entry one roster field gives ("1000001 Anna;3" -> ID 1000001, name Anna, preferred flag 3).
RosterEntry RosterEntryFromField(const std::string& field);

} // namespace qv
