// 8-bit text files with CR LF line ends, and the comma / line-end field reader and writer.
#pragma once

#include "common/file_descriptor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The readers read regular files only: any file the program reads may have been made a named pipe, a
// device, a folder or a link to one of them. Such a path fails at once, without waiting on it or reading
// it: a named pipe with errDeviceUnavailable (no writer would hold the open), a device too (one that never
// ends, /dev/zero, would otherwise be read without end whatever size it reports), a folder with
// errFileNotFound. A missing file fails with errFileNotFound, a missing folder with errPathNotFound, an
// empty path with errBadFileName.

// Reads a whole file as bytes.
std::string ReadFileBytes(const std::string& path);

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
// and nothing there is opened or replaced. A link to a regular file is written through and stays a link; a
// link whose target does not exist yet gets the target made. Other failures throw EngineError with
// errPathNotFound (missing folder), errPermissionDenied (not writable), errDiskFull (no room: a full disk,
// a quota or a file-size limit) or errDeviceUnavailable (the write failed otherwise).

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

// Splits a text into lines at LF, dropping one CR before each LF. A last line without LF is kept; an empty
// text gives no lines.
std::vector<std::string> SplitLines(const std::string& text);

// Joins lines, each ended by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Reads fields as the comma-separated files are read back: a comma or a line end ends a field, blanks
// around a field are skipped, a field in double quotes is taken whole (commas inside stay) and its quotes
// removed, #TRUE# and #FALSE# read as -1 and 0. Reading past the last field throws errInputPastEnd; a
// field that is not a number where a number is read throws errTypeMismatch.
class FieldReader {
public:
    explicit FieldReader(std::string content);
    // No field left: only blanks and line ends remain. A line end right after a comma still closes one
    // (empty) field, so "a,<CR LF>" has two fields; blank lines elsewhere are no fields.
    bool AtEnd() const;
    std::string ReadString();
    double ReadNumber(); // a number field; #TRUE#/#FALSE# give -1/0; an empty field gives 0
    int16_t ReadInt16(); // ReadNumber rounded half to even; out of range throws errOverflow
    int32_t ReadInt32();
    int16_t ReadBoolean(); // #TRUE# / #FALSE#, or a number (non-zero is -1); returns -1 or 0

private:
    std::string NextRaw(bool& quoted);
    std::string content_;
    size_t pos_ = 0;
};

// Builds one line of comma-separated fields the way the program writes them: strings in double quotes,
// numbers plain with ".", booleans #TRUE# / #FALSE#; Line() ends it with CR LF.
class FieldWriter {
public:
    FieldWriter& String(const std::string& s);
    FieldWriter& Number(double v);
    FieldWriter& Boolean(bool b);
    std::string Line() const; // fields joined by "," and CR LF
private:
    std::vector<std::string> fields_;
};

} // namespace qv
