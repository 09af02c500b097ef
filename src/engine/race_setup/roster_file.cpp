#include "race_setup/roster_file.h"

#include "common/file_layer.h"
#include "common/paths.h"
#include "common/text_files.h"
#include "program/program.h"

namespace qv {

RosterTooLarge::RosterTooLarge(const std::string& path)
    : std::runtime_error("The file " + path + " is larger than a roster may be (" +
                         std::to_string(RosterFileLimit / (1024 * 1024)) + " MB or " +
                         std::to_string(RosterEntryLimit) + " racers) and was not read.") {}

std::vector<std::string> ReadRosterEntries(const std::string& path) {
    // One byte and one entry past the bounds tell a file beyond them; nothing further is read.
    const std::string bytes = ReadFilePart(path, 0, RosterFileLimit + 1);
    if (bytes.size() > RosterFileLimit)
        throw RosterTooLarge(path);
    std::vector<std::string> entries = ReadRosterFields(bytes, RosterEntryLimit + 1);
    if (entries.size() > RosterEntryLimit)
        throw RosterTooLarge(path);
    return entries;
}

void WriteRosterFile(Program& program, const std::vector<std::string>& entries) {
    WriteFileBytes(RosterPath(program), JoinLinesCrLf(entries));
}

void AppendRosterEntry(Program& program, const std::string& entry) {
    const std::string path = RosterPath(program);
    // A file edited by hand may end without a line end; the new entry must not run on into its last line.
    std::string line = entry + "\r\n";
    const long long length = FileLength(path);
    if (length > 0 && ReadFilePart(path, length - 1, 1) != "\n")
        line = "\r\n" + line;
    WriteFileBytes(path, line, true);
}

} // namespace qv
