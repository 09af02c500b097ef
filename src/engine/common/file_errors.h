// The errors the file readers and writers fail with: the classic error for each system error number.
#pragma once

#include <string>

namespace qv::file_errors {

// A full disk, a quota or a file-size limit: the write wants room the file may not have.
bool NoRoom(int error);

// The classic error of a failed open (or look at a path) for reading or for writing.
[[noreturn]] void ThrowOpenError(int error, const std::string& path, bool writing);

// A write that fails for want of room says "Disk full"; any other fault is told as an unavailable device.
[[noreturn]] void ThrowWriteError(int error);

// What is there is no regular file: a folder is no file to read and may not be written over; a named pipe,
// a device or a socket is never waited on, read or written.
[[noreturn]] void ThrowNotRegular(unsigned mode, bool writing);

} // namespace qv::file_errors
