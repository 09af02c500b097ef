// Small helpers of the file tests: a scratch folder of a test's own, and the error number an action threw.
#pragma once

#include "common/errors.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace qv::test {

// Runs `action` and returns the error number it threw, or 0 when it threw nothing.
template <typename F> int ErrorNumberOf(F action) {
    try {
        action();
    } catch (const EngineError& e) {
        return e.Number();
    }
    return 0;
}

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "qv-files") {
        namespace fs = std::filesystem;
        // A folder of its own, whatever other test runs use at the same time.
        std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder " + pattern);
        path_ = pattern;
        // Open to the other users some tests act as.
        fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    }
    ~ScratchFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace qv::test
