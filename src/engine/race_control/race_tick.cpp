#include "race_control/race_tick.h"

#include "common/errors.h"
#include "program/program.h"
#include "race_control/finish_check.h"
#include "race_control/main_form.h"
#include "race_control/race_screen.h"
#include "race_control/time_texts.h"
#include "race_setup/race_format_form.h"
#include "timing_input/com_port.h"
#include "timing_input/decoder.h"
#include "timing_input/demo_generator.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace qv {

namespace {

// Hands every line of the text (each up to and including its LF) to the decoder, in order; the text ends
// with LF, so every piece is a whole line. An SOH inside a line starts a new record: what stands before it
// is a record cut short or line noise, and would otherwise swallow the record after it, or glue onto it
// into a passing nobody made. A line without SOH goes whole.
void DecodeLines(Program& program, std::string_view all) {
    size_t start = 0;
    while (start < all.size()) {
        const size_t lf = all.find('\n', start);
        std::string_view line = all.substr(start, lf + 1 - start);
        const size_t record = line.rfind(RecordStart);
        if (record != std::string_view::npos)
            line.remove_prefix(record);
        ParseRecord(program, std::string(line));
        start = lf + 1;
    }
}

// Takes one read into the line buffer: every whole line it completes goes to the decoder at once, even when
// line noise follows it without a line end, and only the unfinished rest waits. That rest stays short: what
// stands before its last SOH can never become a record, and a rest longer than any record is noise, thrown
// away with whatever follows it up to the next LF or SOH.
void TakeSerialText(Program& program, std::string_view text) {
    TimingInputState& timing = program.Timing;
    if (timing.SerialNoiseSkipped) {
        const size_t end = text.find_first_of(std::string_view("\n\x01", 2));
        if (end == std::string_view::npos)
            return;
        text.remove_prefix(text[end] == '\n' ? end + 1 : end);
        timing.SerialNoiseSkipped = false;
    }
    std::string& buffer = timing.SerialLineBuffer;
    buffer.append(text);
    const size_t lastLf = buffer.rfind('\n');
    if (lastLf != std::string::npos) {
        // Taken out of the buffer before decoding: a tick that runs while a passing's sound waits in a box
        // reads on from the rest.
        std::string lines = buffer.substr(0, lastLf + 1);
        buffer.erase(0, lastLf + 1);
        DecodeLines(program, lines);
    }
    const size_t record = buffer.rfind(RecordStart);
    if (record != std::string::npos && record > 0)
        buffer.erase(0, record);
    if (buffer.size() > LongestSerialRecord) {
        buffer.clear();
        timing.SerialNoiseSkipped = true;
    }
}

void TakeSerialInput(Program& program) {
    SerialPort& port = program.serial();
    while (port.InBufferCount() > 0)
        TakeSerialText(program, port.ReadAll());
}

void RunTick(Program& program, int32_t Milliseconds) {
    RaceState& race = program.Race;
    // The clock is the sum of the real elapsed times, so late or skipped ticks do not slow it. It stops
    // at its largest value rather than wrapping after some 24 days.
    const int64_t clock = static_cast<int64_t>(race.RaceClockMs) + Milliseconds;
    race.RaceClockMs = static_cast<int32_t>(
        std::min<int64_t>(std::max<int64_t>(clock, std::numeric_limits<int32_t>::min()), LargestLong));

    // The race-format dialog's buttons are read afresh at every tick: what they show is in force.
    frmKv40RaceFormat& format = program.RaceFormatForm();
    const bool countingDown = format.optTimedRace.Value || format.optQualifyMinutes.Value;
    int32_t& seconds = program.Timing.ClockSeconds;
    if (countingDown) {
        // The longest race the dialog offers (240 minutes) leaves the seconds far inside 32 bits.
        const int64_t left = static_cast<int64_t>(program.Format.RaceMinutes) * 60000 - race.RaceClockMs;
        seconds = left < 0 ? 0 : static_cast<int32_t>(left / 1000);
    } else {
        seconds = race.RaceClockMs / 1000;
    }
    frmKv40Timer& main = program.MainForm();
    std::string clockText = FormatSeconds(seconds);
    if (main.lblClock.Caption != clockText) {
        main.lblClock.Caption = std::move(clockText);
        main.Changed();
    }

    // The check may end the race here; the rest of the tick still runs.
    CheckFinish(program);

    if (InDemoMode(program.Settings)) {
        if (race.RaceOver != 0)
            return;
        RunDemoStep(program);
    } else {
        TakeSerialInput(program);
        if (race.RaceClockMs < 1000)
            race.InterfaceAlive = false;
        if (race.RaceClockMs > 6000 && !race.InterfaceAlive) {
            // Set before the box: ticks go on while it waits, and must not show it again.
            race.InterfaceAlive = true;
            program.MsgBox(ProblemCommunicatingText, MsgButtons::OK, MsgIcon::Exclamation,
                           ProblemCommunicatingTitle);
        }
    }

    if (program.Format.IsPractice != 0)
        UpdatePracticeScreen(program);
    if (program.Format.IsLapRace != 0 || program.Format.IsTimedRace != 0 ||
        program.Format.IsQualifyLaps != 0 || program.Format.IsQualifyMinutes != 0)
        UpdateRaceScreen(program);
}

} // namespace

void Timer1_Timer(Program& program, int32_t Milliseconds) {
    // A timer event must not carry a failure into the window system, where it would end the program in
    // the middle of a race: the tick that failed is given up, and the next one runs from the top.
    SkipOnError([&] { RunTick(program, Milliseconds); });
}

} // namespace qv
