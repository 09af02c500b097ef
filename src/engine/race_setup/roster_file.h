// The roster file "Racers_all.txt" in the Names folder as the roster editor reads and writes it.
#pragma once

// RosterPath and the field reader are the lookup's own, so that the editor and the lookup read one file
// the same way.
#include "timing_input/roster.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {

class Program;

// The most a roster-style file that the editor reads may hold. A club's roster is some hundreds of lines
// of about 40 bytes (the lookup takes 500 entries); 1 MB and 10,000 entries leave room twenty times over,
// and keep the read, the list and the window to a moment and a few megabytes: a file of hundreds of
// megabytes took minutes and gigabytes, and held off everything else meanwhile, a request to end included.
constexpr size_t RosterFileLimit = 1024 * 1024;
constexpr size_t RosterEntryLimit = 10000;

// A file beyond those bounds: refused as a whole, since a roster cut at some line would be saved as the
// roster by the next change. What() is the text the operator is shown, naming the file.
class RosterTooLarge : public std::runtime_error {
public:
    explicit RosterTooLarge(const std::string& path);
};

// The entries of a roster-style text file, read as the lookup reads them (a blank line is an empty entry),
// so that the list and its rewrites keep what the lookup sees. No more than the bounds is read. Throws
// RosterTooLarge for a file beyond them, EngineError when the file cannot be read.
std::vector<std::string> ReadRosterEntries(const std::string& path);

// Rewrites the roster file whole, one entry per line ended by CR LF, written as it stands.
void WriteRosterFile(Program& program, const std::vector<std::string>& entries);

// Appends one entry as a new last line, creating the file when it is missing.
void AppendRosterEntry(Program& program, const std::string& entry);

} // namespace qv
