#include "common/text_files.h"

#include "common/characters.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

// Flushing a file to the disk and creating a file only when it is new have no standard C++ form.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

namespace fs = std::filesystem;

// Whether the folder a file would be in exists; it tells "File not found" from "Path not found".
bool ParentFolderExists(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    return parent.empty() || fs::is_directory(parent, ec);
}

// A full disk, a quota or a file-size limit: the write wants room the file may not have.
bool NoRoom(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

[[noreturn]] void ThrowOpenError(int error, const std::string& path, bool writing) {
    if (NoRoom(error)) {
        throw EngineError(errDiskFull);
    }
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        throw EngineError(errPermissionDenied);
    case EISDIR:
        throw EngineError(writing ? errPermissionDenied : errFileNotFound);
    case ENAMETOOLONG:
        throw EngineError(errBadFileName);
    case ENOTDIR:
        throw EngineError(errPathNotFound);
    case ENOENT:
        throw EngineError(writing || !ParentFolderExists(path) ? errPathNotFound : errFileNotFound);
    default:
        throw EngineError(errDeviceUnavailable);
    }
}

// A write that fails for want of room (a full disk, a quota, a file-size limit) says so; any other fault
// of the device is told as such.
[[noreturn]] void ThrowWriteError(int error) {
    if (NoRoom(error)) {
        throw EngineError(errDiskFull);
    }
    throw EngineError(errDeviceUnavailable);
}

// Closes the file on every way out; an explicit Close() reports a failed flush.
class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    // 0, or the error number of the failed open.
    int TryOpen(const std::string& path, const char* mode) {
        errno = 0;
        file_ = std::fopen(path.c_str(), mode);
        if (file_ != nullptr) {
            return 0;
        }
        return errno != 0 ? errno : ENOENT;
    }
    void Open(const std::string& path, const char* mode, bool writing) {
        if (path.empty()) {
            throw EngineError(errBadFileName);
        }
        if (const int error = TryOpen(path, mode)) {
            ThrowOpenError(error, path, writing);
        }
    }
    std::FILE* Get() const { return file_; }
    // Takes over a file opened elsewhere.
    void Adopt(std::FILE* f) { file_ = f; }
    // Hands the open file over to a caller that closes it itself.
    std::FILE* Release() {
        std::FILE* f = file_;
        file_ = nullptr;
        return f;
    }
    void Close() {
        std::FILE* f = file_;
        file_ = nullptr;
        if (std::fclose(f) != 0) {
            ThrowWriteError(errno);
        }
    }

private:
    std::FILE* file_ = nullptr;
};

void WriteAll(File& file, const std::string& bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.Get()) != bytes.size()) {
        ThrowWriteError(errno);
    }
    file.Close();
}

// Writes all bytes at the file's position; a disk that fills (or a file-size limit) fails it.
void WriteWhole(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ThrowWriteError(n < 0 ? errno : ENOSPC);
        }
        done += static_cast<size_t>(n);
    }
}

// Flushes the file to the disk and closes it; either failing fails the write.
void SyncAndClose(int fd) {
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced != 0 || closed != 0) {
        ThrowWriteError(synced != 0 ? synced : closed);
    }
}

// The temporary file that becomes a replaced file: removed on every way out unless it was renamed.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    // A new file beside `target`, named after it, hidden, and not taken by any other file. 0 or the
    // error number.
    int Create(const fs::path& target) {
        // Kept short, so that a target whose name is near the longest allowed still has a temporary file.
        const std::string stem = target.filename().string().substr(0, 64);
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path name = target;
            name.replace_filename("." + stem + "." + std::to_string(::getpid()) + "-" +
                                  std::to_string(attempt) + ".tmp");
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                fd_ = fd;
                path_ = name.string();
                return 0;
            }
            if (errno != EEXIST) {
                return errno;
            }
        }
        return EEXIST;
    }
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    void Write(const std::string& bytes) { WriteWhole(fd_, bytes); }
    // Flushes to the disk and closes: only then may the file take the place of the old one.
    void Finish() {
        const int fd = fd_;
        fd_ = -1;
        SyncAndClose(fd);
    }
    // The file now has its target's name; nothing is left to remove.
    void Renamed() { path_.clear(); }

private:
    int fd_ = -1;
    std::string path_;
};

// The rename is on the disk too once the folder is flushed; a folder that cannot be flushed still holds
// the new file, so this is best effort.
void FlushFolder(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The folder refuses the temporary file (or the rename) while the file itself may be written: a program
// folder that is read-only for its user.
bool FolderRefused(int error) {
    return error == EACCES || error == EPERM;
}

// What a folder that allows no temporary file leaves: the file written over in place. It is overwritten
// before it is cut to its new length, so a record of a fixed size goes into the room it already has and a
// full disk cannot cut it short; a longer file that fails half way is still damaged, but nothing else can
// store the file there.
void WriteInPlace(const fs::path& target, const std::string& path, const std::string& bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        ThrowOpenError(errno, path, true);
    }
    try {
        WriteWhole(fd, bytes);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowWriteError(error);
    }
    SyncAndClose(fd);
}

// The new file takes the old one's owner, group and permissions, so that a file shared through its group
// stays shared whoever saved it last. Only a privileged user may give a file to another owner; the group
// can still be kept by a member of it. Best effort: a file that cannot keep them is still saved. The mode
// comes last, as a change of owner clears the set-id bits.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int group = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    [[maybe_unused]] const int kept = ::fchmod(fd, old.st_mode & 07777);
}

void ReplaceFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) {
        throw EngineError(errBadFileName);
    }
    fs::path target(path);
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path linked = fs::weakly_canonical(target, ec);
        if (!ec) {
            target = linked;
        }
    }
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) {
        throw EngineError(errPermissionDenied);
    }
    // A file that could not be opened for writing is not replaced either.
    if (existed && ::access(target.c_str(), W_OK) != 0) {
        ThrowOpenError(errno, path, true);
    }
    TempFile temp;
    if (const int error = temp.Create(target)) {
        if (existed && FolderRefused(error)) {
            WriteInPlace(target, path, bytes);
            return;
        }
        ThrowOpenError(error, path, true);
    }
    if (existed) {
        KeepOwnerAndMode(temp.Fd(), old);
    }
    temp.Write(bytes);
    temp.Finish();
    if (std::rename(temp.Path().c_str(), target.c_str()) != 0) {
        const int error = errno;
        if (FolderRefused(error)) {
            WriteInPlace(target, path, bytes);
            return;
        }
        ThrowOpenError(error, path, true);
    }
    temp.Renamed();
    FlushFolder(target);
}

// Appends and, when the write fails part way (a full disk), cuts the file back to its old length, so that
// no fragment is left for the next append to run on from. A file the append created is removed again.
void AppendFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) {
        throw EngineError(errBadFileName);
    }
    bool created = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = fd >= 0;
    }
    if (fd < 0) {
        ThrowOpenError(errno, path, true);
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        ::close(fd);
        throw EngineError(errDeviceUnavailable);
    }
    try {
        WriteWhole(fd, bytes);
    } catch (...) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, before.st_size);
        ::close(fd);
        if (created) {
            ::unlink(path.c_str());
        }
        throw;
    }
    if (::close(fd) != 0) {
        ThrowWriteError(errno);
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool IsTrueMark(const std::string& s) {
    return EqualsNoCase(s, "#TRUE#");
}
bool IsFalseMark(const std::string& s) {
    return EqualsNoCase(s, "#FALSE#");
}

} // namespace

std::string ReadFileBytes(const std::string& path) {
    return ReadFilePart(path, 0, std::string::npos);
}

namespace {

// Up to `maxBytes` bytes from the file's position on.
std::string ReadUpTo(std::FILE* file, size_t maxBytes) {
    std::string bytes;
    char buffer[65536];
    size_t got = 0;
    while (bytes.size() < maxBytes &&
           (got = std::fread(buffer, 1, std::min(sizeof buffer, maxBytes - bytes.size()), file)) > 0) {
        bytes.append(buffer, got);
    }
    if (std::ferror(file)) {
        throw EngineError(errDeviceUnavailable);
    }
    return bytes;
}

[[noreturn]] void ThrowNotRegular(mode_t mode) {
    throw EngineError(S_ISDIR(mode) ? errFileNotFound : errDeviceUnavailable);
}

} // namespace

std::string ReadFilePart(const std::string& path, long long offset, size_t maxBytes) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        throw EngineError(errFileNotFound);
    }
    File file;
    file.Open(path, "rb", false);
    if (offset > 0 && std::fseek(file.Get(), static_cast<long>(offset), SEEK_SET) != 0) {
        throw EngineError(errDeviceUnavailable);
    }
    return ReadUpTo(file.Get(), maxBytes);
}

std::string ReadRegularFile(const std::string& path, size_t maxBytes) {
    if (path.empty()) {
        throw EngineError(errBadFileName);
    }
    // Looked at before it is opened: opening a device may already act on it (a serial port's lines).
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        ThrowOpenError(errno, path, false);
    }
    if (!S_ISREG(info.st_mode)) {
        ThrowNotRegular(info.st_mode);
    }
    // Opened without waiting and looked at again, for a file swapped for a pipe in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        ThrowOpenError(errno, path, false);
    }
    std::FILE* opened = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? ::fdopen(fd, "rb") : nullptr;
    if (opened == nullptr) {
        ::close(fd);
        ThrowNotRegular(info.st_mode);
    }
    File file;
    file.Adopt(opened);
    return ReadUpTo(file.Get(), maxBytes);
}

LineReader::LineReader(const std::string& path, size_t lineLimit) : lineLimit_(lineLimit) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        throw EngineError(errFileNotFound);
    }
    File file;
    file.Open(path, "rb", false);
    file_ = file.Release();
}

LineReader::~LineReader() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool LineReader::Fill() {
    // The lines already handed out are dropped, so the buffer holds about one line and one block.
    buffer_.erase(0, pos_);
    pos_ = 0;
    char block[65536];
    const size_t got = std::fread(block, 1, sizeof block, file_);
    if (got == 0 && std::ferror(file_)) {
        throw EngineError(errDeviceUnavailable);
    }
    buffer_.append(block, got);
    return got > 0;
}

bool LineReader::Next(std::string& line) {
    // A few bytes past the limit are kept, so that the cut finds the start of the character it falls in.
    const size_t keep = lineLimit_ > std::string::npos - 4 ? lineLimit_ : lineLimit_ + 3;
    line.clear();
    size_t length = 0; // of the whole line, the part not kept included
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

void WriteFileBytes(const std::string& path, const std::string& bytes, bool append) {
    if (!append) {
        ReplaceFile(path, bytes);
        return;
    }
    AppendFile(path, bytes);
}

void OverwriteFileStart(const std::string& path, const std::string& bytes) {
    if (path.empty()) {
        throw EngineError(errBadFileName);
    }
    // "r+b" keeps the old length; only a missing file is created with "wb".
    File file;
    const int error = file.TryOpen(path, "r+b");
    if (error == ENOENT && ParentFolderExists(path)) {
        file.Open(path, "wb", true);
    } else if (error != 0) {
        ThrowOpenError(error, path, true);
    }
    WriteAll(file, bytes);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        size_t end = lf;
        if (end > start && text[end - 1] == '\r') {
            --end;
        }
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// The reader keeps no state besides the position: the character before it tells how the previous field
// ended. After a comma, a line end closes one more (empty) field; after a line end or at the start, blank
// lines are passed over. A comma followed only by blanks up to the end of the data is no field, just as
// the classic reader then reports the end of the file.
FieldReader::FieldReader(std::string content) : content_(std::move(content)) {}

bool FieldReader::AtEnd() const {
    const size_t n = content_.size();
    size_t i = pos_;
    const bool afterComma = i > 0 && content_[i - 1] == ',';
    while (i < n && (IsBlank(content_[i]) || (!afterComma && IsLineEnd(content_[i])))) {
        ++i;
    }
    return i >= n;
}

std::string FieldReader::NextRaw(bool& quoted) {
    if (AtEnd()) {
        throw EngineError(errInputPastEnd);
    }
    const size_t n = content_.size();
    const bool afterComma = pos_ > 0 && content_[pos_ - 1] == ',';
    while (pos_ < n && (IsBlank(content_[pos_]) || (!afterComma && IsLineEnd(content_[pos_])))) {
        ++pos_;
    }
    std::string field;
    quoted = pos_ < n && content_[pos_] == '"';
    if (quoted) {
        const size_t close = content_.find('"', pos_ + 1);
        const size_t end = close == std::string::npos ? n : close;
        field = content_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end < n ? end + 1 : n;
        while (pos_ < n && content_[pos_] != ',' && !IsLineEnd(content_[pos_])) {
            ++pos_;
        }
    } else {
        const size_t start = pos_;
        while (pos_ < n && content_[pos_] != ',' && !IsLineEnd(content_[pos_])) {
            ++pos_;
        }
        size_t end = pos_;
        while (end > start && IsBlank(content_[end - 1])) {
            --end;
        }
        field = content_.substr(start, end - start);
    }
    if (pos_ < n) {
        // Consume the separator; a CR LF pair is one line end.
        if (content_[pos_] == '\r' && pos_ + 1 < n && content_[pos_ + 1] == '\n') {
            ++pos_;
        }
        ++pos_;
    }
    return field;
}

std::string FieldReader::ReadString() {
    bool quoted = false;
    return NextRaw(quoted);
}

double FieldReader::ReadNumber() {
    bool quoted = false;
    const std::string field = NextRaw(quoted);
    if (!quoted) {
        if (IsTrueMark(field)) {
            return -1;
        }
        if (IsFalseMark(field)) {
            return 0;
        }
    }
    if (field.find_first_not_of(" \t") == std::string::npos) {
        return 0;
    }
    return CDbl(field);
}

int16_t FieldReader::ReadInt16() {
    return CInt(ReadNumber());
}

int32_t FieldReader::ReadInt32() {
    return CLng(ReadNumber());
}

int16_t FieldReader::ReadBoolean() {
    return ReadNumber() != 0 ? -1 : 0;
}

FieldWriter& FieldWriter::String(const std::string& s) {
    fields_.push_back("\"" + s + "\"");
    return *this;
}

FieldWriter& FieldWriter::Number(double v) {
    fields_.push_back(NumberText(v));
    return *this;
}

FieldWriter& FieldWriter::Boolean(bool b) {
    fields_.push_back(b ? "#TRUE#" : "#FALSE#");
    return *this;
}

std::string FieldWriter::Line() const {
    std::string line;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += fields_[i];
    }
    return line + "\r\n";
}

} // namespace qv
