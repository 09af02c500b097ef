// The outside components the engine talks to, each behind a small interface (adapters in platform/).
#pragma once

#include "common/dates.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class Form;

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Abort, Retry, Ignore, Yes, No };
enum class MousePointer { Default, Hourglass, Hand };

// Message boxes, modal windows, the mouse pointer and the event loop of the window system.
class Ui {
public:
    virtual ~Ui() = default;
    // A message box; an empty title shows the program title.
    virtual MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                             const std::string& title) = 0;
    // Shows a form modal and returns when it is hidden or unloaded. Timers keep running meanwhile.
    virtual void ShowModal(Form& form) = 0;
    // Shows a form modeless (or makes an already shown one visible again).
    virtual void ShowModeless(Form& form) = 0;
    virtual void SetMousePointer(MousePointer pointer) = 0;
    // Lets pending events (timers, windows) run; used by waiting loops.
    virtual void DoEvents() = 0;
};

// A window timer of a form (interval in ms); the host calls Fire() while it is enabled.
class WindowTimer;
class TimerHost {
public:
    virtual ~TimerHost() = default;
    // Called whenever a timer's Enabled or Interval changed.
    virtual void TimerChanged(WindowTimer& timer) = 0;
    virtual void TimerDestroyed(WindowTimer& timer) = 0;
};

// The race timer: an event about every 10 ms carrying the real milliseconds since the previous event.
class RaceTimer {
public:
    virtual ~RaceTimer() = default;
    virtual void SetHandler(std::function<void(int32_t elapsedMs)> handler) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

// Plays a wave file of the sound folder (a bare name); returns at once. The lane is not used.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlayWav(const std::string& file, int lane) = 0;
};

// Speaks a text; returns at once; texts are spoken one after another in the order given.
class Speech {
public:
    virtual ~Speech() = default;
    virtual void Speak(const std::string& text) = 0;
};

// The one serial port to the timing interface: 9600 baud, 8 data bits, no parity, 1 stop bit, polled.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual void SetCommPort(int port) = 0; // 1..16
    virtual int CommPort() const = 0;
    // Opens the chosen port; throws EngineError when it is missing or in use.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual int InBufferCount() = 0;      // bytes waiting
    virtual std::string ReadAll() = 0;    // every byte received since the last read, in order, once
    virtual void DiscardInput() = 0;
    virtual void Write(const std::string& bytes) = 0;
    virtual void SetRTS(bool on) = 0;     // best effort
};

// One printed line: texts placed at tab columns (column 0 = where the line stands).
struct PrintCell {
    int column = 0;
    std::string text;
};

// The system's default printer.
class Printer {
public:
    virtual ~Printer() = default;
    virtual void SetLandscape() = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void PrintLine(const std::vector<PrintCell>& cells) = 0;
    // Ends the document and sends it to the printer; throws EngineError when printing fails.
    virtual void EndDoc() = 0;
};

// The date and time of day, and a monotonic millisecond clock for waiting loops.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() = 0;
    virtual int64_t MonotonicMs() = 0;
};

// The random source: numbers in [0, 1).
class Random {
public:
    virtual ~Random() = default;
    virtual void Randomize() = 0;
    virtual double Next() = 0;
};

// Every outside component the engine uses, handed to the Program.
struct Platform {
    Ui* ui = nullptr;
    TimerHost* timers = nullptr;
    RaceTimer* raceTimer = nullptr;
    SoundPlayer* sound = nullptr;
    Speech* speech = nullptr;
    SerialPort* serial = nullptr;
    Printer* printer = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
};

} // namespace qv
