// Test doubles of the engine's outside components, and a Program on a fresh temporary program folder.
#pragma once

#include "common/errors.h"
#include "core/form.h"
#include "core/interfaces.h"
#include "program/program.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qv::test {

struct ShownMessage {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string title;
};

// Records message boxes and answers them from a script (OK / the first button when the script is empty).
class FakeUi : public Ui {
public:
    MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                     const std::string& title) override;
    void ShowModal(Form& form) override;
    void ShowModeless(Form& form) override;
    void SetMousePointer(MousePointer pointer) override { pointer_ = pointer; }
    void DoEvents() override;
    void Beep() override { ++beeps; }
    int beeps = 0;
    void ShowNotice(const std::string& text, const std::string& title) override {
        notices.push_back(ShownMessage{text, MsgButtons::OK, MsgIcon::None, title});
    }
    std::vector<ShownMessage> notices;
    // File and colour dialogs: each call takes the next scripted answer (none left, or nullopt: cancel)
    // and records the dialog's settings as they were when it opened.
    bool ShowOpenDialog(const CommonDialog& dialog, std::string& chosen) override;
    bool ShowColorDialog(const CommonDialog& dialog, int32_t& chosen) override;
    bool ShowSaveDialog(const CommonDialog& dialog, std::string& chosen) override;
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<CommonDialog> saveDialogs;
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<int32_t>> colorAnswers;
    std::vector<CommonDialog> openDialogs, colorDialogs;

    std::vector<ShownMessage> messages;
    std::deque<MsgResult> answers;
    // Runs while the box is open (recorded, not yet answered): what the program has done before it asks.
    std::function<void(const ShownMessage&)> onMessage;
    // Runs inside ShowModal with the form shown (the test drives the window there); then returns.
    std::function<void(Form&)> onModal;
    std::function<void()> onDoEvents;
    std::vector<Form*> modeless;
    MousePointer pointer_ = MousePointer::Default;
};

// Window timers under the test's control: Advance(ms) fires every enabled timer whose interval elapsed.
class FakeTimers : public TimerHost {
public:
    void TimerChanged(WindowTimer& timer) override;
    void TimerDestroyed(WindowTimer& timer) override;
    void Advance(int ms);

private:
    std::map<WindowTimer*, int> due_; // ms until the next event, per enabled timer
};

class FakeRaceTimer : public RaceTimer {
public:
    void SetHandler(std::function<void(int32_t)> handler) override { handler_ = std::move(handler); }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    // One timer event, when enabled.
    void Tick(int32_t ms) {
        if (enabled_ && handler_)
            handler_(ms);
    }

private:
    std::function<void(int32_t)> handler_;
    bool enabled_ = false;
};

class FakeSound : public SoundPlayer {
public:
    void PlayWav(const std::string& file, int) override {
        if (failing)
            throw EngineError(errFileNotFound);
        played.push_back(file);
        if (onPlay)
            onPlay(file);
    }
    std::vector<std::string> played;
    bool failing = false; // every sound fails as a missing file does
    // Runs inside the play call: a sound whose message box waits while the race goes on.
    std::function<void(const std::string&)> onPlay;
};

class FakeSpeech : public Speech {
public:
    void Speak(const std::string& text) override { spoken.push_back(text); }
    std::vector<std::string> spoken;
};

class FakeSerial : public SerialPort {
public:
    void SetCommPort(int port) override { port_ = port; }
    int CommPort() const override { return port_; }
    void Open() override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int InBufferCount() override { return static_cast<int>(input.size()); }
    std::string ReadAll() override {
        std::string all;
        all.swap(input);
        return all;
    }
    void DiscardInput() override { input.clear(); }
    void Write(const std::string& bytes) override { written += bytes; }
    void SetRTS(bool on) override { rts = on; }

    std::string input;
    std::string written;
    bool rts = false;
    std::vector<int> availablePorts; // ports that open
private:
    int port_ = 1;
    bool open_ = false;
};

// One line of a fake printout: the texts placed at their character columns, and the font size the
// line's first text (or its end, for an empty line) was printed at.
struct PrintedLine {
    double fontSize = 0;
    std::string text;
    bool operator==(const PrintedLine& other) const {
        return fontSize == other.fontSize && text == other.text;
    }
};
inline void PrintTo(const PrintedLine& line, std::ostream* out) {
    *out << line.fontSize << " pt \"" << line.text << "\"";
}

// A printer on a page of fixed-width characters: column n is text position n - 1. Records the lines of
// the open document, which starts at 10 points; `failAt` makes the n-th operation (1 = the first since the
// last EndDoc or KillDoc) throw as a missing printer does, `failOnEnd` makes EndDoc throw as a refused job
// does.
class FakePrinter : public Printer {
public:
    void SetOrientation(PageOrientation value) override;
    void SetFontSize(double points) override;
    void PrintAt(int column, const std::string& text) override;
    // Every character is one column wide here: the text is cut to the columns before `next`, less one.
    void PrintFitting(int column, const std::string& text, int next) override;
    void EndLine() override;
    void EndDoc() override;
    void KillDoc() override;

    PageOrientation orientation = PageOrientation::Portrait;
    double fontSize = 10;
    int failAt = 0;
    bool failOnEnd = false;
    std::vector<PrintedLine> lines; // the lines of the open or last document, the open line included
    int documents = 0;              // documents sent
    int killed = 0;                 // documents dropped

private:
    void Operation();
    bool lineOpen_ = false;
    int operations_ = 0;
    bool fresh_ = true; // the next operation opens a new document
};

class FakeClock : public Clock {
public:
    DateTime Now() override { return now; }
    int64_t MonotonicMs() override { return monotonicMs; }
    DateTime now{2026, 12, 16, 14, 5, 7};
    int64_t monotonicMs = 0;
};

class FakeHelp : public HelpViewer {
public:
    void ShowTopic(const std::string& helpFile, const std::string& topic) override {
        shown.push_back(helpFile + "::" + topic);
    }
    std::vector<std::string> shown;
};

// Returns the scripted values in turn, then 0.5.
class FakeRandom : public Random {
public:
    void Randomize() override {}
    double Next() override;
    std::deque<double> values;
};

// A fresh temporary program folder (with Data, Names, KSSound and images), removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    std::string File(const std::string& relative) const { return path_ + "/" + relative; }
    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    std::string path_;
};

// Everything a test needs: fakes, a temporary folder and a Program using both.
struct TestBench {
    TestBench();
    TempFolder folder;
    FakeUi ui;
    FakeTimers timers;
    FakeRaceTimer raceTimer;
    FakeSound sound;
    FakeSpeech speech;
    FakeSerial serial;
    FakePrinter printer;
    FakeClock clock;
    FakeRandom random;
    FakeHelp help;
    std::unique_ptr<Program> program;

    Platform MakePlatform();
};

// Writes the sound dialog's options file with every sound off, for tests whose races must stay silent.
void WriteSilentSoundOptions(const TempFolder& folder);

// Makes the options dialog's minimum lap list show this one text, selected (a test may put any text there).
void SetMinimumLapText(Program& program, const std::string& text);

// Stores laps at indices first, first+1, ... of both lap tables and sets the flag's lap count to the last.
void SetLaps(RaceState& race, int flag, int first, const std::vector<float>& laps);

// Three racers in positions 1..3 (flags 3, 1, 2) of a race with lap base 0, as the summary shows them:
// laps, race times, best laps (flag 2 has none), gaps and medians; the other flags never crossed. The
// names are the caller's.
void PutThreeRacerRace(Program& program);

// The bytes this process has read from files so far (Linux's count in /proc/self/io), or -1 when the
// system does not keep it. Tests of readers that must stop early compare it before and after a read.
long long BytesReadSoFar();

} // namespace qv::test
