// Real write failures for tests of the file writers: a file size limit and a small, full file system.
#pragma once

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/resource.h>

namespace qv::test {

// While it lives, a file of this process cannot grow beyond `bytes`: the kernel ends a write there and
// fails the next one (EFBIG), as a full disk does half way through a file. Old files are not touched.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Without this the process would be killed by SIGXFSZ instead of seeing the failed write.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Active() const { return active_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

// A tmpfs of `bytes` mounted over a folder (which must exist) while it lives. Needs the right to mount
// (root); Failure() tells why it could not.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, size_t bytes) : folder_(folder) {
        const std::string options = "size=" + std::to_string(bytes);
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            failure_ = std::string("mount of a tmpfs failed: ") + std::strerror(errno);
    }
    ~SmallFileSystem() {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    const std::string& Failure() const { return failure_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string failure_;
};

// The names in a folder, sorted: a writer must leave no temporary file behind.
inline std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace qv::test
