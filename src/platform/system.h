// The date and time, the random source, and the components that arrive with later work.
#pragma once

#include "core/interfaces.h"

#include <random>

namespace qv {

class SystemClock : public Clock {
public:
    DateTime Now() override;
    int64_t MonotonicMs() override;
};

class StdRandom : public Random {
public:
    void Randomize() override;
    double Next() override;

private:
    std::mt19937 engine_{12345};
};

// Until the sound and speech outputs exist the program is silent.
class SilentSound : public SoundPlayer {
public:
    void PlayWav(const std::string&, int) override {}
};
class SilentSpeech : public Speech {
public:
    void Speak(const std::string&) override {}
};

// Until the serial adapter exists no port can be opened.
class NoSerialPort : public SerialPort {
public:
    void SetCommPort(int port) override { port_ = port; }
    int CommPort() const override { return port_; }
    void Open() override;
    void Close() override {}
    bool IsOpen() const override { return false; }
    int InBufferCount() override { return 0; }
    std::string ReadAll() override { return std::string(); }
    void DiscardInput() override {}
    void Write(const std::string&) override {}
    void SetRTS(bool) override {}

private:
    int port_ = 1;
};

// Until the printer adapter exists printing fails with a message.
class NoPrinter : public Printer {
public:
    void SetLandscape() override {}
    void SetFontSize(double) override {}
    void PrintLine(const std::vector<PrintCell>&) override {}
    void EndDoc() override;
};

} // namespace qv
