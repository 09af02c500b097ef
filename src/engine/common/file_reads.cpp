// The file readers: only regular files are read, and no more of them than the caller asks for.
#include "common/characters.h"
#include "common/errors.h"
#include "common/file_errors.h"
#include "common/file_layer.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// Any file the program reads may have been made a named pipe, a device or a link to one: such a thing is
// never opened, as opening a device may already act on it (a serial port's lines). A file swapped for
// something else after the look is not opened either.
FileDescriptor OpenRegularFile(const std::string& path) {
    const LookedAtFile target = LookAt(path, false);
    if (!target.exists)
        file_errors::ThrowOpenError(ENOENT, path, false);
    struct stat info {};
    return OpenLookedAt(target, path, O_RDONLY, false, info);
}

// One read of up to `size` bytes; 0 at the end of the file.
size_t ReadBlock(const FileDescriptor& file, char* buffer, size_t size) {
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, size);
        if (got >= 0)
            return static_cast<size_t>(got);
        if (errno != EINTR)
            throw EngineError(errDeviceUnavailable);
    }
}

// Up to `maxBytes` bytes from the file's position on.
std::string ReadUpTo(const FileDescriptor& file, size_t maxBytes) {
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        const size_t got = ReadBlock(file, buffer, std::min(sizeof buffer, maxBytes - bytes.size()));
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

} // namespace

std::string ReadFilePart(const std::string& path, long long offset, size_t maxBytes) {
    const FileDescriptor file = OpenRegularFile(path);
    if (offset > 0 && ::lseek(file.Get(), static_cast<off_t>(offset), SEEK_SET) < 0)
        throw EngineError(errDeviceUnavailable);
    return ReadUpTo(file, maxBytes);
}

LineReader::LineReader(const std::string& path, size_t lineLimit)
    : file_(OpenRegularFile(path)), lineLimit_(lineLimit) {}

LineReader::~LineReader() = default;

bool LineReader::Fill() {
    // The lines already handed out are dropped, so the buffer holds about one line and one block.
    buffer_.erase(0, pos_);
    pos_ = 0;
    char block[65536];
    const size_t got = ReadBlock(file_, block, sizeof block);
    buffer_.append(block, got);
    return got > 0;
}

bool LineReader::Next(std::string& line) {
    // A few bytes past the limit are kept, so that the cut finds the start of the character it falls in.
    const size_t keep = lineLimit_ > std::string::npos - 4 ? lineLimit_ : lineLimit_ + 3;
    line.clear();
    size_t length = 0;  // of the whole line, the part not kept included
    bool ended = false; // by a LF
    while (!ended) {
        const size_t lf = buffer_.find('\n', pos_);
        const size_t end = lf == std::string::npos ? buffer_.size() : lf;
        if (line.size() < keep) {
            line.append(buffer_, pos_, std::min(end - pos_, keep - line.size()));
        }
        length += end - pos_;
        ended = lf != std::string::npos;
        pos_ = ended ? lf + 1 : buffer_.size();
        if (!ended && !Fill()) {
            // The last line has no LF; an empty rest is no line.
            if (length == 0) {
                return false;
            }
            break;
        }
    }
    // A CR before the LF ends the line with it; a cut line lost its CR with the rest.
    if (ended && length == line.size() && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.size() > lineLimit_) {
        line = LeftBytes(line, lineLimit_);
    }
    return true;
}

} // namespace qv
