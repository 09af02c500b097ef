// The one owner of an open file descriptor, and the one way the file layer looks at a path and opens it.
#pragma once

#include <string>

#include <sys/stat.h>

namespace qv {

// Owns an open descriptor and closes it on every way out; Close() closes it early and tells a failed close
// (which may be a failed write of data still on its way to the disk).
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // 0, or the error number of the failed close. The descriptor is given up either way.
    int Close();

private:
    int fd_ = -1;
};

// Where a path leads: the name its chain of links ends at (the path itself when it is no link), and what
// is there, looked at without following a link.
struct LookedAtFile {
    std::string path;
    bool exists = false; // else nothing is there yet (also at the end of a link that names nothing)
    struct stat info {};
};

// Looks at a path as the system would follow it, at most 40 links deep; a longer chain is refused like a
// loop. Anything that is there but is no regular file is refused (a folder, a named pipe, a device, a
// socket): it is looked at, never opened. `writing` chooses the errors (file_errors).
LookedAtFile LookAt(const std::string& path, bool writing);

// Opens what LookAt found, and only that: a link put there since is not followed, and nothing is waited on.
// Whatever was opened is looked at once more, and anything but a regular file is closed again unused.
// `flags` are O_RDONLY or O_WRONLY and their companions (O_CREAT with O_EXCL where nothing was there, so
// that only a new file is made); `info` gets what the open file is. Errors are told against `path`, the
// name the caller was given.
FileDescriptor OpenLookedAt(const LookedAtFile& target, const std::string& path, int flags, bool writing,
                            struct stat& info);

} // namespace qv
