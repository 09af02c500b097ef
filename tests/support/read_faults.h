// Hostile things to read for tests of the file readers: a named pipe nobody writes to, and the memory a
// reading took at its peak.
#pragma once

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {

// A named pipe that nothing writes to: a reader that opens it waits for a writer, for ever. So that a test
// of such a reader ends rather than hangs, a watchdog opens the pipe for writing once `seconds` have passed
// and closes it again, which ends the wait with an empty read; Waited() then tells that a reader waited.
class IdlePipe {
public:
    explicit IdlePipe(std::string path, int seconds = 20) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (made_)
            watchdog_ = std::thread([this, seconds] { Watch(seconds); });
    }
    ~IdlePipe() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        if (watchdog_.joinable())
            watchdog_.join();
        ::unlink(path_.c_str());
    }
    IdlePipe(const IdlePipe&) = delete;
    IdlePipe& operator=(const IdlePipe&) = delete;
    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }
    bool Waited() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return waited_;
    }

private:
    void Watch(int seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (changed_.wait_for(lock, std::chrono::seconds(seconds), [this] { return stop_; }))
            return;
        // Opening the writing end succeeds only while a reader has the pipe open; keep trying until the
        // test is over, since a reader may come late.
        while (!stop_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                waited_ = true;
            }
            changed_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; });
        }
    }

    std::string path_;
    bool made_ = false;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    bool waited_ = false;
    std::thread watchdog_;
};

namespace detail {
// A "VmHWM:" or "VmRSS:" line of /proc/self/status, in bytes; -1 when missing.
inline long long StatusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            long long kilobytes = -1;
            status >> kilobytes;
            return kilobytes < 0 ? -1 : kilobytes * 1024;
        }
    }
    return -1;
}
} // namespace detail

// How far this process's resident memory rose at its peak while `action` ran, above where it stood before,
// in bytes; -1 where the kernel does not let the peak be reset (the caller skips its check then). Memory
// that is freed again before the action ends still counts: this is what a reader held at its worst.
inline long long PeakMemoryGrowth(const std::function<void()>& action) {
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        reset.flush();
        if (!reset)
            return -1;
    }
    const long long before = detail::StatusBytes("VmRSS:");
    const long long peakBefore = detail::StatusBytes("VmHWM:");
    // A peak not reset to the present is not what this action did.
    if (before < 0 || peakBefore < 0 || peakBefore > before + 4 * 1024 * 1024)
        return -1;
    action();
    const long long peak = detail::StatusBytes("VmHWM:");
    return peak < 0 ? -1 : peak - before;
}

} // namespace qv::test
