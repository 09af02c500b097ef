/*
 * Turns system error numbers and file modes into the EngineError codes that failed file reads and
 * writes end in. Failed opens and writes both ask NoRoom first, so a lack of room gives the same
 * error in either. Only a missing file on reading needs a second look at the disk.
 */
#include "common/file_errors.h"

#include "common/errors.h"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

namespace qv::file_errors {

namespace {

// Whether the folder a file would be in exists; it tells "File not found" from "Path not found".
bool ParentFolderExists(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A bare name such as "a.dat" has an empty parent and counts as having its folder. With `ec`,
    // a failed look gives false instead of throwing.
    return parent.empty() || std::filesystem::is_directory(parent, ec);
}

} // namespace

bool NoRoom(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

void ThrowOpenError(int error, const std::string& path, bool writing) {
    if (NoRoom(error))
        throw EngineError(errDiskFull);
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
        // For writing, the folder is blamed without a look, as a missing file alone would be
        // created.
        throw EngineError(writing || !ParentFolderExists(path) ? errPathNotFound : errFileNotFound);
    // Too many links (ELOOP) also ends here.
    default:
        throw EngineError(errDeviceUnavailable);
    }
}

void ThrowWriteError(int error) {
    if (NoRoom(error))
        throw EngineError(errDiskFull);
    throw EngineError(errDeviceUnavailable);
}

void ThrowNotRegular(unsigned mode, bool writing) {
    if (S_ISDIR(mode))
        throw EngineError(writing ? errPermissionDenied : errFileNotFound);
    throw EngineError(errDeviceUnavailable);
}

} // namespace qv::file_errors
