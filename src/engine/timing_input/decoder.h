// The decoder of the timing interface's lines: status records and passings handed to the lap counter.
#pragma once

#include <string>

namespace qv {

class Program;

// Decodes one line (TAB-separated fields, the record kind in its second character): "#" marks the
// interface alive; "@" is a passing whose transponder (field 3) gets its flag, whose hit count (field 5)
// goes into the flag's hit statistics and whose time (field 4, seconds) goes to the lap counter.
// Anything else is ignored. A passing without a time field, or with a time that is no 32-bit number of
// milliseconds, is dropped whole; one without a hit-count field is counted without touching the hit
// statistics.
void ParseRecord(Program& program, const std::string& line);

} // namespace qv
