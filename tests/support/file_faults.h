// Real write failures for tests of the file writers: a file size limit and a small, full file system.
#pragma once

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Takes every free block of the file system a new file `path` is on, so that the next write that needs a
// block fails there.
inline void FillUp(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::setvbuf(file, nullptr, _IONBF, 0);
    const std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
    }
    while (std::fwrite(block.data(), 1, 1, file) == 1) {
    }
    std::fclose(file);
}

// The names in a folder, sorted: a writer must leave no temporary file behind.
inline std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `action` in a child process that has become another user (user and group ids, and the groups it is a
// member of), as a user of a shared program folder is; returns the text the action returned. Needs root:
// otherwise, or when the child fails, the text begins with "not run: ".
inline std::string AsOtherUser(uid_t uid, gid_t gid, std::vector<gid_t> groups,
                               const std::function<std::string()>& action) {
    if (geteuid() != 0)
        return "not run: only root may act as another user";
    int channel[2];
    if (pipe(channel) != 0)
        return "not run: no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string result;
        if (setgroups(groups.size(), groups.data()) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
            result = "not run: the child could not change its user";
        } else {
            try {
                result = action();
            } catch (const std::exception& e) {
                result = std::string("threw: ") + e.what();
            }
        }
        const ssize_t written = write(channel[1], result.data(), result.size());
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string result;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "not run: the child failed";
    return result;
}

} // namespace qv::test
