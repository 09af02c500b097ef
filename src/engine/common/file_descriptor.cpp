#include "common/file_descriptor.h"

#include "common/errors.h"
#include "common/file_errors.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace qv {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int FileDescriptor::Close() {
    const int fd = std::exchange(fd_, -1);
    if (fd < 0)
        return 0;
    return ::close(fd) == 0 ? 0 : errno;
}

namespace {

// As many links as the system follows in one path.
constexpr int kMostLinks = 40;

} // namespace

LookedAtFile LookAt(const std::string& path, bool writing) {
    namespace fs = std::filesystem;
    if (path.empty())
        throw EngineError(errBadFileName);
    LookedAtFile target;
    fs::path at = path;
    // Each name is looked at without following it, so that the last look is the one at the name that is
    // opened; the links on the way are read one at a time.
    for (int links = 0;; ++links) {
        if (::lstat(at.c_str(), &target.info) != 0) {
            if (errno != ENOENT)
                file_errors::ThrowOpenError(errno, path, writing);
            break;
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.exists = true;
            break;
        }
        if (links == kMostLinks)
            file_errors::ThrowOpenError(ELOOP, path, writing);
        std::error_code ec;
        const fs::path named = fs::read_symlink(at, ec);
        if (ec)
            file_errors::ThrowOpenError(ec.value(), path, writing);
        at = named.is_absolute() ? named : at.parent_path() / named;
    }
    target.path = at.string();
    if (target.exists && !S_ISREG(target.info.st_mode))
        file_errors::ThrowNotRegular(target.info.st_mode, writing);
    return target;
}

FileDescriptor OpenLookedAt(const LookedAtFile& target, const std::string& path, int flags, bool writing,
                            struct stat& info) {
    // Not waiting: a named pipe put there would otherwise hold the open for a partner that never comes.
    FileDescriptor file(
        ::open(target.path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.IsOpen())
        file_errors::ThrowOpenError(errno, path, writing);
    if (::fstat(file.Get(), &info) != 0)
        throw EngineError(errDeviceUnavailable);
    if (!S_ISREG(info.st_mode))
        file_errors::ThrowNotRegular(info.st_mode, writing);
    return file;
}

} // namespace qv
