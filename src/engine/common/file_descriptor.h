// The one owner of an open file descriptor, and the errors the file readers and writers fail with.
#pragma once

#include <string>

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

namespace file_errors {

// A full disk, a quota or a file-size limit: the write wants room the file may not have.
bool NoRoom(int error);

// The classic error of a failed open (or look at a path) for reading or for writing.
[[noreturn]] void ThrowOpenError(int error, const std::string& path, bool writing);

// A write that fails for want of room says "Disk full"; any other fault is told as an unavailable device.
[[noreturn]] void ThrowWriteError(int error);

// What is there is no regular file: a folder is no file to read and may not be written over; a named pipe,
// a device or a socket is never waited on, read or written.
[[noreturn]] void ThrowNotRegular(unsigned mode, bool writing);

} // namespace file_errors

} // namespace qv
