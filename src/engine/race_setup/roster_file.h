// The roster file "Racers_all.txt" in the Names folder as the roster editor reads and writes it.
#pragma once

#include <string>
#include <vector>

namespace qv {

class Program;

// The roster file's path under the program folder.
std::string RosterPath(Program& program);

// The entries of a roster-style text file, field by field: a comma or a line end ends an entry, double
// quotes around one are removed. Throws EngineError when the file cannot be read.
std::vector<std::string> ReadRosterEntries(const std::string& path);

// Rewrites the roster file whole, one entry per line ended by CR LF, written as it stands.
void WriteRosterFile(Program& program, const std::vector<std::string>& entries);

// Appends one entry as a new last line, creating the file when it is missing.
void AppendRosterEntry(Program& program, const std::string& entry);

} // namespace qv
