// The file layer opens what it looked at. Between its look at a path and the open, another process may put
// a link there: here a wrapped stat and lstat do it at that very moment (the test binary is linked with
// --wrap for both). A named pipe stands for the device such a link could lead to; an inotify watch on it
// tells whether anything opened it. And a chain of more links than the system follows is refused like a
// loop, every link left as it was.
#include "common/errors.h"
#include "common/file_layer.h"
#include "file_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
int __real_stat(const char* path, struct stat* info);
int __real_lstat(const char* path, struct stat* info);
int __wrap_stat(const char* path, struct stat* info);
int __wrap_lstat(const char* path, struct stat* info);
}

namespace {

// The path whose next look runs the swap, and the swap; empty when no test waits for a look.
std::string swapAt;
std::function<void()> swapAfterLook;

void AfterLook(const char* path) {
    if (swapAt.empty() || swapAt != path)
        return;
    swapAt.clear();
    const int error = errno;
    const std::function<void()> swap = std::move(swapAfterLook);
    swap();
    errno = error;
}

} // namespace

int __wrap_stat(const char* path, struct stat* info) {
    const int result = __real_stat(path, info);
    AfterLook(path);
    return result;
}

int __wrap_lstat(const char* path, struct stat* info) {
    const int result = __real_lstat(path, info);
    AfterLook(path);
    return result;
}

namespace qv {
namespace {

namespace fs = std::filesystem;

using test::ErrorNumberOf;
using Folder = test::ScratchFolder;
using test::FileBytes;

// A named pipe held open for reading (so that a writer's open would succeed at once) and watched: Opened()
// tells whether anyone else opened it since.
class WatchedPipe {
public:
    explicit WatchedPipe(std::string path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0)
            return;
        reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch_ >= 0 && ::inotify_add_watch(watch_, path_.c_str(), IN_OPEN) < 0) {
            ::close(watch_);
            watch_ = -1;
        }
    }
    ~WatchedPipe() {
        if (reader_ >= 0)
            ::close(reader_);
        if (watch_ >= 0)
            ::close(watch_);
    }
    WatchedPipe(const WatchedPipe&) = delete;
    WatchedPipe& operator=(const WatchedPipe&) = delete;
    bool Ready() const { return reader_ >= 0 && watch_ >= 0; }
    // The kernel queues the event during the open itself, so it is there once the open returned.
    bool Opened() const {
        char events[4096];
        return ::read(watch_, events, sizeof events) > 0;
    }
    bool StillAPipe() const { return fs::symlink_status(path_).type() == fs::file_type::fifo; }

private:
    std::string path_;
    int reader_ = -1;
    int watch_ = -1;
};

// Every way the file layer opens a path, each with what it gives when the path is swapped under it.
struct Opener {
    const char* what;
    bool fileThere; // the look finds a regular file; else nothing is there yet
    std::function<void(const std::string& path)> open;
    int error; // when a link was swapped in
};

std::vector<Opener> Openers() {
    return {
        {"read part", true, [](const std::string& path) { ReadFilePart(path, 0, 100); },
         errDeviceUnavailable},
        {"read lines", true,
         [](const std::string& path) {
             LineReader lines(path);
             std::string line;
             lines.Next(line);
         },
         errDeviceUnavailable},
        {"append", true, [](const std::string& path) { WriteFileBytes(path, "line\r\n", true); },
         errDeviceUnavailable},
        {"append to a new file", false,
         [](const std::string& path) { WriteFileBytes(path, "line\r\n", true); }, errDeviceUnavailable},
        {"overwrite the start", true, [](const std::string& path) { OverwriteFileStart(path, "rec"); },
         errDeviceUnavailable},
        {"overwrite the start of a new file", false,
         [](const std::string& path) { OverwriteFileStart(path, "rec"); }, errDeviceUnavailable},
        // A replace opens only its temporary file and renames it over whatever is there: the link goes, its
        // target is never touched.
        {"replace", true, [](const std::string& path) { WriteFileBytes(path, "new\r\n"); }, 0},
    };
}

TEST(FileLayer, ALinkSwappedInAfterTheLookIsNotFollowed) {
    for (const Opener& o : Openers()) {
        SCOPED_TRACE(o.what);
        Folder folder;
        const WatchedPipe pipe(folder.File("port"));
        ASSERT_TRUE(pipe.Ready()) << std::strerror(errno);
        const std::string path = folder.File("Racers_all.txt");
        if (o.fileThere)
            std::ofstream(path, std::ios::binary) << "1000001 Anna\r\n";
        swapAt = path;
        swapAfterLook = [&] {
            const std::string link = folder.File("swap");
            ASSERT_EQ(::symlink(folder.File("port").c_str(), link.c_str()), 0);
            ASSERT_EQ(::rename(link.c_str(), path.c_str()), 0);
        };

        const int error = ErrorNumberOf([&] { o.open(path); });

        EXPECT_TRUE(swapAt.empty()) << "the path was not looked at";
        swapAt.clear();
        EXPECT_FALSE(pipe.Opened()) << "the pipe behind the swapped-in link was opened";
        EXPECT_TRUE(pipe.StillAPipe());
        EXPECT_EQ(error, o.error);
    }
}

// link45 -> link44 -> ... -> link1 -> real.txt: the system follows 40 links of a path, and so does the file
// layer; a longer chain is a loop to both, and nothing in it is read, written or replaced.
TEST(FileLayer, AChainOfMoreThanFortyLinksIsRefusedAndLeftAsItWas) {
    const std::function<void(const std::string&)> uses[] = {
        [](const std::string& path) { WriteFileBytes(path, "new\r\n"); },
        [](const std::string& path) { WriteFileBytes(path, "line\r\n", true); },
        [](const std::string& path) { OverwriteFileStart(path, "rec"); },
        [](const std::string& path) { ReadFilePart(path, 0, 100); },
        [](const std::string& path) { LineReader lines(path); },
    };
    const char* const names[] = {"replace", "append", "overwrite the start", "read part", "read lines"};
    for (size_t u = 0; u < std::size(uses); ++u) {
        SCOPED_TRACE(names[u]);
        Folder folder;
        std::ofstream(folder.File("real.txt"), std::ios::binary) << "old\r\n";
        std::string previous = "real.txt";
        for (int i = 1; i <= 45; ++i) {
            const std::string name = "link" + std::to_string(i);
            fs::create_symlink(previous, folder.File(name));
            previous = name;
        }

        EXPECT_EQ(ErrorNumberOf([&] { uses[u](folder.File("link45")); }), errDeviceUnavailable);
        EXPECT_EQ(FileBytes(folder.File("real.txt")), "old\r\n");
        EXPECT_EQ(ErrorNumberOf([&] { uses[u](folder.File("link40")); }), 0) << "forty links are followed";

        previous = "real.txt";
        for (int i = 1; i <= 45; ++i) {
            const std::string name = folder.File("link" + std::to_string(i));
            ASSERT_TRUE(fs::is_symlink(name)) << name;
            EXPECT_EQ(fs::read_symlink(name), previous) << name;
            previous = "link" + std::to_string(i);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("")), fs::directory_iterator()), 46)
            << "no file made beside the chain";
    }
}

} // namespace
} // namespace qv
