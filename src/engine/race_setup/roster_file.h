// The roster file "Racers_all.txt" in the Names folder as the roster editor reads and writes it.
#pragma once

// RosterPath and the field reader are the lookup's own, so that the editor and the lookup read one file
// the same way.
#include "timing_input/roster.h"

#include <string>
#include <vector>

namespace qv {

class Program;

// The entries of a roster-style text file, read as the lookup reads them (a blank line is an empty entry),
// so that the list and its rewrites keep what the lookup sees. Throws EngineError when the file cannot be
// read.
std::vector<std::string> ReadRosterEntries(const std::string& path);

// Rewrites the roster file whole, one entry per line ended by CR LF, written as it stands.
void WriteRosterFile(Program& program, const std::vector<std::string>& entries);

// Appends one entry as a new last line, creating the file when it is missing.
void AppendRosterEntry(Program& program, const std::string& entry);

} // namespace qv
