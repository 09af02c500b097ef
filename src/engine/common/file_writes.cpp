// The file writers: a file is replaced through a temporary file, overwritten from its start or appended to,
// and only ever where a regular file is or nothing is yet.
#include "common/errors.h"
#include "common/file_errors.h"
#include "common/file_layer.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

namespace fs = std::filesystem;

using file_errors::ThrowOpenError;
using file_errors::ThrowWriteError;

// Opens the target for writing: the regular file that was looked at, or a new file where nothing was (LookAt
// refused a folder, a named pipe, a device or a socket, also behind a link, before anything was opened).
// `info` gets what the file is.
FileDescriptor OpenForWriting(const LookedAtFile& target, const std::string& path, int flags,
                              struct stat& info) {
    const int create = target.exists ? 0 : O_CREAT | O_EXCL;
    return OpenLookedAt(target, path, flags | create | O_WRONLY, true, info);
}

// Writes all bytes at the file's position; a disk that fills (or a file-size limit) fails it.
void WriteWhole(const FileDescriptor& file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ThrowWriteError(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
}

// Closes the file; a close that fails fails the write.
void CloseWritten(FileDescriptor& file) {
    if (const int error = file.Close())
        ThrowWriteError(error);
}

// Flushes the file to the disk and closes it; either failing fails the write.
void SyncAndClose(FileDescriptor& file) {
    const int synced = ::fsync(file.Get()) == 0 ? 0 : errno;
    const int closed = file.Close();
    if (synced != 0 || closed != 0)
        ThrowWriteError(synced != 0 ? synced : closed);
}

// The temporary file that becomes a replaced file: removed on every way out unless it was renamed.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        file_.Close();
        if (!path_.empty())
            ::unlink(path_.c_str());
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
            FileDescriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (file.IsOpen()) {
                file_ = std::move(file);
                path_ = name.string();
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }
    int Fd() const { return file_.Get(); }
    const std::string& Path() const { return path_; }
    void Write(const std::string& bytes) { WriteWhole(file_, bytes); }
    // Flushes to the disk and closes: only then may the file take the place of the old one.
    void Finish() { SyncAndClose(file_); }
    // The file now has its target's name; nothing is left to remove.
    void Renamed() { path_.clear(); }

private:
    FileDescriptor file_;
    std::string path_;
};

// The rename is on the disk too once the folder is flushed; a folder that cannot be flushed still holds
// the new file, so this is best effort.
void FlushFolder(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.IsOpen())
        ::fsync(handle.Get());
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
void WriteInPlace(const LookedAtFile& target, const std::string& path, const std::string& bytes) {
    struct stat info {};
    FileDescriptor file = OpenForWriting(target, path, 0, info);
    WriteWhole(file, bytes);
    if (::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0)
        ThrowWriteError(errno);
    SyncAndClose(file);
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
    const LookedAtFile target = LookAt(path, true);
    // A file that could not be opened for writing is not replaced either.
    if (target.exists && ::access(target.path.c_str(), W_OK) != 0)
        ThrowOpenError(errno, path, true);
    TempFile temp;
    if (const int error = temp.Create(target.path)) {
        if (target.exists && FolderRefused(error)) {
            WriteInPlace(target, path, bytes);
            return;
        }
        ThrowOpenError(error, path, true);
    }
    if (target.exists)
        KeepOwnerAndMode(temp.Fd(), target.info);
    temp.Write(bytes);
    temp.Finish();
    if (std::rename(temp.Path().c_str(), target.path.c_str()) != 0) {
        const int error = errno;
        if (FolderRefused(error)) {
            WriteInPlace(target, path, bytes);
            return;
        }
        ThrowOpenError(error, path, true);
    }
    temp.Renamed();
    FlushFolder(target.path);
}

// Appends and, when the write fails part way (a full disk), cuts the file back to its old length, so that
// no fragment is left for the next append to run on from. A file the append created is removed again.
void AppendFile(const std::string& path, const std::string& bytes) {
    const LookedAtFile target = LookAt(path, true);
    struct stat before {};
    const bool created = !target.exists;
    FileDescriptor file = OpenForWriting(target, path, O_APPEND, before);
    try {
        WriteWhole(file, bytes);
    } catch (...) {
        [[maybe_unused]] const int cut = ::ftruncate(file.Get(), before.st_size);
        file.Close();
        if (created)
            ::unlink(target.path.c_str());
        throw;
    }
    CloseWritten(file);
}

} // namespace

void WriteFileBytes(const std::string& path, const std::string& bytes, bool append) {
    if (append)
        AppendFile(path, bytes);
    else
        ReplaceFile(path, bytes);
}

void OverwriteFileStart(const std::string& path, const std::string& bytes) {
    const LookedAtFile target = LookAt(path, true);
    // The old length is kept; only a missing file is created.
    struct stat info {};
    FileDescriptor file = OpenForWriting(target, path, 0, info);
    WriteWhole(file, bytes);
    CloseWritten(file);
}

} // namespace qv
