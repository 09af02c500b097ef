// The file layer: reading and writing files, only regular ones and no more of them than the caller uses.
#pragma once

#include "common/file_descriptor.h"

#include <cstddef>
#include <string>

namespace qv {

// The readers read regular files only: any file the program reads may have been made a named pipe, a
// device, a folder or a link to one of them. Such a path fails at once, without waiting on it or reading
// it: a named pipe with errDeviceUnavailable (no writer would hold the open), a device too (one that never
// ends, /dev/zero, would otherwise be read without end whatever size it reports), a folder with
// errFileNotFound. A link is read through, as far as the system follows links (40); a longer chain or a
// loop fails with errDeviceUnavailable. A missing file fails with errFileNotFound, a missing folder with
// errPathNotFound, an empty path with errBadFileName.

// Reads at most `maxBytes` bytes of a file from `offset` on (fewer at its end), for readers that use only
// part of a file: what lies beyond is neither read nor held.
std::string ReadFilePart(const std::string& path, long long offset, size_t maxBytes);

// The most the readers of the small option files ("KSSounds.dat", "Kv40RaceFormatSettings.dat",
// "Kv40SpeedMultiplier.dat") read of them: some hundred times what the program writes there.
constexpr size_t OptionFileReadLimit = 64 * 1024;

// Reads a file one line at a time, as SplitLines splits it, so that a reader that stops early has read
// little more than the lines it took. A line longer than `lineLimit` bytes keeps its first `lineLimit`
// bytes, cut as LeftBytes cuts, and the rest of it is read and dropped: a line of any length costs no more
// than the limit and one read block.
class LineReader {
public:
    explicit LineReader(const std::string& path, size_t lineLimit = std::string::npos);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    // The next line without its line end; false after the last one.
    bool Next(std::string& line);

private:
    bool Fill(); // reads the next block; false at the end of the file
    FileDescriptor file_;
    size_t lineLimit_;
    std::string buffer_;
    size_t pos_ = 0;
};

// The writers write only where a regular file is or nothing is yet. A folder fails with
// errPermissionDenied; a named pipe, a device or a socket, also behind a link, with errDeviceUnavailable,
// and nothing there is opened or replaced; so does a chain of more than 40 links, or a loop. A link to a
// regular file is written through and stays a link; a link whose target does not exist yet gets the target
// made. Other failures throw EngineError with errPathNotFound (missing folder), errPermissionDenied (not
// writable), errDiskFull (no room: a full disk, a quota or a file-size limit) or errDeviceUnavailable (the
// write failed otherwise).

// Writes bytes to a file, replacing it whole or appending to it. A file is replaced through a temporary
// file in the same folder, written, flushed to disk and then renamed over it, so that a write that fails
// half way (a full disk) leaves the old file as it was and no temporary file behind; a replaced file keeps
// its permissions, and its owner and group as far as the user may. A folder that refuses the temporary
// file while the file itself is writable gets the file written in place. An append that fails part way
// cuts the file back to its old length (a file it created is removed).
void WriteFileBytes(const std::string& path, const std::string& bytes, bool append = false);

// Writes bytes from offset 0 of a file without shortening it (binary "put" semantics): bytes beyond the
// new data keep their old values. Creates the file when missing.
void OverwriteFileStart(const std::string& path, const std::string& bytes);

} // namespace qv
