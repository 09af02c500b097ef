#include "common/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace qv {

namespace {

namespace fs = std::filesystem;

std::string JoinPart(const std::string& base, const std::string& part) {
    if (base.empty()) {
        return part;
    }
    return base.back() == '/' ? base + part : base + "/" + part;
}

// The entry of `folder` to use for `part`: the exact name when it exists, else the first name (in byte
// order, so the choice does not depend on the directory's listing order) equal without regard to case.
// Empty when neither exists.
std::string MatchEntry(const std::string& folder, const std::string& part) {
    const std::string listed = folder.empty() ? "." : folder;
    if (EntryExists((fs::path(listed) / part).string())) {
        return part;
    }
    std::error_code ec;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(listed, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (EqualsNoCase(name, part)) {
            matches.push_back(std::move(name));
        }
    }
    if (matches.empty()) {
        return std::string();
    }
    return *std::min_element(matches.begin(), matches.end());
}

// Walks `name` part by part from `base`; once a part is missing, the rest keep their spelling since there
// is nothing left to match them against.
std::string Resolve(const std::string& base, const std::string& name) {
    std::string converted = name;
    std::replace(converted.begin(), converted.end(), '\\', '/');
    std::string result = base;
    bool matching = true;
    size_t start = 0;
    while (start <= converted.size()) {
        size_t end = converted.find('/', start);
        if (end == std::string::npos) {
            end = converted.size();
        }
        const std::string part = converted.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        std::string entry;
        if (matching) {
            entry = MatchEntry(result, part);
            matching = !entry.empty();
        }
        result = JoinPart(result, matching ? entry : part);
    }
    // A name given as a folder ("data\") stays one, so a file name can be appended to the result.
    if (!converted.empty() && converted.back() == '/' && !result.empty() && result.back() != '/') {
        result += '/';
    }
    return result;
}

} // namespace

bool IsFullPath(const std::string& name) {
    return (name.size() >= 2 && name[1] == ':') || (!name.empty() && name[0] == '/');
}

std::string ResolveInFolder(const std::string& folder, const std::string& name) {
    if (IsFullPath(name)) {
        return ResolvePath(name);
    }
    return Resolve(folder, name);
}

std::string ResolvePath(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') {
        // A drive letter has no meaning here: the rest is taken from the root.
        return Resolve("/", path.substr(2));
    }
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
        return Resolve("/", path);
    }
    return Resolve("", path);
}

long long FileLength(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return -1;
    }
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(size);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool EntryExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace qv
