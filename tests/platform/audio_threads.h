// What the tests see of SDL's audio from outside: the audio threads of this process, and waiting on the
// Qt event loop for something to happen.
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace qv::test {

// SDL runs one thread per open audio device ("SDLAudioP2" and the like); it wakes for every piece of
// samples the device takes, so its presence is what costs an idle program its sleep.
inline int SdlAudioThreads() {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return -1;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        count += name.rfind("SDLAudio", 0) == 0;
    }
    closedir(tasks);
    return count;
}

// Runs the event loop until the condition holds; false when it did not within the time given.
inline bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace qv::test
