/*
 * Runs a socat child process that joins two pseudo-terminals, and talks over one of them with
 * non-blocking reads and writes. SocatPair keeps the child's process id until Stop has reaped it,
 * and its constructor returns once both links exist or the start has failed. A PeerEnd opens a
 * link by its path, so the pair must have started first.
 */
#include "socat_pty.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qv::test {

namespace fs = std::filesystem;

SocatPair::SocatPair(const std::string& programEnd, const std::string& testEnd) {
    std::vector<std::string> args = {"socat", "pty,raw,echo=0,link=" + programEnd,
                                     "pty,raw,echo=0,link=" + testEnd};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // The null marks the end of the arguments; the pointers before it lead into args, which must
    // stay unchanged until the spawn.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "socat", &actions, nullptr, argv.data(), environ) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pid_ > 0 && !(fs::exists(programEnd) && fs::exists(testEnd))) {
        // After 30 seconds without both links the child is ended, so Started() then returns false.
        if (std::chrono::steady_clock::now() > deadline) {
            Stop();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

SocatPair::~SocatPair() {
    Stop();
}

void SocatPair::Stop() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting reaps the child, and the reset of pid_ makes a later Stop, such as the destructor's,
    // return at once.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

PeerEnd::PeerEnd(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
}

PeerEnd::~PeerEnd() {
    if (fd_ >= 0)
        close(fd_);
}

void PeerEnd::Write(const std::string& bytes) {
    size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
        // A full terminal buffer gives -1 on this non-blocking descriptor; done stays put and the
        // same bytes are tried again.
        if (n > 0)
            done += static_cast<size_t>(n);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string PeerEnd::ReadAvailable() {
    std::string got;
    char buffer[512];
    ssize_t n = 0;
    while (fd_ >= 0 && (n = read(fd_, buffer, sizeof buffer)) > 0)
        got.append(buffer, static_cast<size_t>(n));
    return got;
}

std::string PeerEnd::ReadUntil(const std::string& ending, int timeoutMs) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        got += ReadAvailable();
        // The ending may arrive in pieces, since the whole text gathered by this call is compared.
        if (got.size() >= ending.size() &&
            got.compare(got.size() - ending.size(), ending.size(), ending) == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
}

} // namespace qv::test
