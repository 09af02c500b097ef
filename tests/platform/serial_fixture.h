// A program whose serial port is the real adapter, with ports of its folder linked to socat pty pairs.
#pragma once

#include "fakes.h"
#include "socat_pty.h"

#include "platform/qt_serial.h"
#include "program/program.h"
#include "race_setup/options_form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace qv::test {

class SerialFixture : public ::testing::Test {
protected:
    TestBench bench;
    QtSerialPort serial{bench.folder.path()};
    std::unique_ptr<Program> program;
    std::vector<std::unique_ptr<SocatPair>> pairs;

    SerialFixture() {
        namespace fs = std::filesystem;
        fs::create_directories(bench.folder.File("ports"));
        // Every port names a device that does not exist until a test connects it, so the searches and
        // probes never reach the machine's own serial ports.
        for (int n = 1; n <= 16; ++n)
            fs::create_symlink("/nonexistent/qv-tty" + std::to_string(n), PortLink(n));
        Platform platform = bench.MakePlatform();
        platform.serial = &serial;
        program = std::make_unique<Program>(bench.folder.path(), platform);
        // Waiting loops take 100 ms of the program's clock per pass, and a real millisecond for the pty.
        bench.ui.onDoEvents = [this] {
            bench.clock.monotonicMs += 100;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (onDoEvents)
                onDoEvents();
        };
        // The race reads the sound dialog: every sound off.
        WriteSilentSoundOptions(bench.folder);
    }

    std::string PortLink(int n) const { return bench.folder.File("ports/COM" + std::to_string(n)); }

    // Links port n to a new pty pair and opens the test's end of it.
    std::unique_ptr<PeerEnd> Connect(int n) {
        std::filesystem::remove(PortLink(n));
        const std::string testEnd = bench.folder.File("interface" + std::to_string(n));
        pairs.push_back(std::make_unique<SocatPair>(PortLink(n), testEnd));
        if (!pairs.back()->Started())
            return nullptr;
        return std::make_unique<PeerEnd>(testEnd);
    }

    // Waits (without the event loop) until the port holds at least this many bytes.
    bool WaitForInput(int bytes, int timeoutMs = 15000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (serial.InBufferCount() < bytes) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void SetMinimumLapText(const std::string& text) { test::SetMinimumLapText(*program, text); }

    // Runs inside every DoEvents of the program.
    std::function<void()> onDoEvents;
};

} // namespace qv::test
