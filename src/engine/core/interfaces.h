// The outside components the engine talks to, each behind a small interface (adapters in platform/).
#pragma once

#include "common/dates.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

class Form;
struct CommonDialog;

// YesNoDefaultNo: Yes and No with No as the default button (a question whose Yes destroys something).
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, YesNoDefaultNo };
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
    // The system beep.
    virtual void Beep() = 0;
    // A message that waits for nobody: shown modeless, and the program goes on at once.
    virtual void ShowNotice(const std::string& text, const std::string& title) = 0;
    // The open and colour dialogs of a common dialog control (CommonDialog runs them): true with the
    // choice in `chosen`, false when the user cancelled.
    virtual bool ShowOpenDialog(const CommonDialog& dialog, std::string& chosen) = 0;
    virtual bool ShowColorDialog(const CommonDialog& dialog, int32_t& chosen) = 0;
    // The save dialog of a common dialog control: true with the chosen path, false when cancelled.
    virtual bool ShowSaveDialog(const CommonDialog& dialog, std::string& chosen) = 0;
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

// The sound device under the sound player's pool: numbered channels, each holding one sound read whole
// from a wave file, all mixed together. Volume in hundredths of a decibel (0 = full, -10000 = silent), pan
// -10000 (left) .. 10000 (right), 0 = centre.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Opens the default sound device; throws EngineError when there is none.
    virtual void Open() = 0;
    // True when no sound device opened and a silent stand-in plays the sounds instead.
    virtual bool Silent() const = 0;
    // Channels 0..count-1, each without a sound; sounds held before are dropped.
    virtual void SetChannels(int count) = 0;
    // Puts the wave file's sound into the channel (full volume, centred), replacing its sound; a file changed
    // on disk since it was last read is read again. Throws EngineError when the file cannot be read as a
    // wave file, and errDeviceUnavailable when there is no device or it cannot be had at the moment; the
    // channel keeps its sound.
    virtual void Load(int channel, const std::string& path) = 0;
    virtual bool IsPlaying(int channel) = 0;
    virtual void SetVolume(int channel, int hundredthsOfDb) = 0;
    virtual void SetPan(int channel, int pan) = 0;
    // Starts the channel's sound from its beginning, once; returns at once. A channel without sound stays
    // silent.
    virtual void Play(int channel) = 0;
    // Lets time pass while the pool waits for a channel to end.
    virtual void WaitMs(int ms) = 0;
};

// Speaks a text; returns at once; texts are spoken one after another in the order given.
class Speech {
public:
    virtual ~Speech() = default;
    virtual void Speak(const std::string& text) = 0;
};

// Ports 1..SerialPortCount are the ones the program can open, list and search.
constexpr int SerialPortCount = 16;

// The one serial port to the timing interface: 9600 baud, 8 data bits, no parity, 1 stop bit, polled.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual void SetCommPort(int port) = 0; // 1..SerialPortCount
    virtual int CommPort() const = 0;
    // Opens the chosen port; throws EngineError when it is missing or in use.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual int InBufferCount() = 0;   // bytes waiting
    virtual std::string ReadAll() = 0; // every byte received since the last read, in order, once
    virtual void DiscardInput() = 0;
    virtual void Write(const std::string& bytes) = 0;
    virtual void SetRTS(bool on) = 0; // best effort
};

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// The system's default printer, used the way a page is composed line by line. The first operation opens a
// document; EndDoc hands it to the print system without waiting for the paper. Columns are character
// columns of the current font (the font's average character width), column 1 being the left edge. Every
// operation throws EngineError when there is no printer or it fails; the document then stays open until
// EndDoc or KillDoc.
class Printer {
public:
    virtual ~Printer() = default;
    virtual void SetOrientation(PageOrientation orientation) = 0;
    // The printer's own font face at this size.
    virtual void SetFontSize(double points) = 0;
    // Prints the text from the column on; when the print position is already past the column, from that
    // column of the next line. The position then stands right after the text.
    virtual void PrintAt(int column, const std::string& text) = 0;
    // As PrintAt, but only as much of the text as fits before column `next` with a blank to spare, so that
    // a text printed at `next` stays on this line and apart from it. The cut falls between characters.
    virtual void PrintFitting(int column, const std::string& text, int next) = 0;
    // Ends the current line: on a line with nothing printed, that is an empty line.
    virtual void EndLine() = 0;
    // Sends the document's pages to the printer (a table longer than a page runs on to the next pages).
    virtual void EndDoc() = 0;
    // Drops the open document unprinted; nothing happens without one. Never throws.
    virtual void KillDoc() = 0;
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

// Shows a topic of a compiled help file; reports a missing file itself.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void ShowTopic(const std::string& helpFile, const std::string& topic) = 0;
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
    HelpViewer* help = nullptr;
    // The sound device; when set and `sound` is not, the program plays through its own buffer pool on it.
    AudioOutput* audio = nullptr;
};

} // namespace qv
