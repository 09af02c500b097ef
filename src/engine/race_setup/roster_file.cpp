#include "race_setup/roster_file.h"

#include "common/paths.h"
#include "common/file_layer.h"
#include "common/text_files.h"
#include "program/program.h"

namespace qv {

std::vector<std::string> ReadRosterEntries(const std::string& path) {
    return ReadRosterFile(path);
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
