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

// Hands every line of the buffer (each up to and including its LF) to the decoder, in order. The buffer
// ends with LF, so every piece is a whole line. An SOH inside a line starts a new record: what stands
// before it is a record cut short or line noise, and would otherwise swallow the record after it, or
// glue onto it into a passing nobody made. A line without SOH goes whole.
void DecodeLines(Program& program, const std::string& buffer) {
    const std::string_view all(buffer);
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

void TakeSerialInput(Program& program) {
    SerialPort& port = program.serial();
    std::string& buffer = program.Timing.SerialLineBuffer;
    while (port.InBufferCount() > 0) {
        buffer += port.ReadAll();
        // Input that does not end a line yet waits for the read that brings its LF.
        if (!buffer.empty() && buffer.back() == '\n') {
            std::string lines;
            lines.swap(buffer);
            DecodeLines(program, lines);
        }
    }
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
