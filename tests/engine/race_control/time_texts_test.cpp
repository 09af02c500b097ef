/*
 * Checks the texts made from times and the race clock on the main form. The first tests feed
 * tables of values to plain conversions and to the count of active racers. The clock tests set the
 * race format, the elapsed milliseconds and the state of the race timer, call ShowRaceClock, and
 * read the caption and colour it leaves on the label.
 */
#include "race_control/time_texts.h"

#include "core/controls.h"
#include "fakes.h"
#include "program/program.h"
#include "race_control/main_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// A flag is active from its first counted lap, a count of 1 or more, whatever the lap base. With
// base -1 the first crossing only brings a flag to 0, so it does not count yet. In the mixed case
// flags 2 and 7 count, while 0 and -2 do not.
TEST(TimeTexts, CountActiveRacersCountsFlagsWithLapsAboveZero) {
    const struct {
        const char* what;
        int lapBase;
        std::vector<std::pair<int, int>> laps; // flag, LapCount
        int expected;
    } cases[] = {
        {"no flag crossed, base 0", 0, {}, 0},
        {"base -1, three flags at 0", -1, {{1, 0}, {5, 0}, {14, 0}}, 0},
        {"base -1, three flags at 1", -1, {{1, 1}, {5, 1}, {14, 1}}, 3},
        {"base -1, untouched flags at -1", -1, {{1, -1}, {2, -1}, {3, 2}}, 1},
        {"base 0, mixed", 0, {{2, 12}, {3, 0}, {7, 1}, {9, -2}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestBench bench;
        Program& program = *bench.program;
        program.Settings.LapBase = static_cast<int16_t>(c.lapBase);
        for (const auto& [flag, count] : c.laps)
            program.Race.LapCount[flag] = static_cast<int16_t>(count);
        EXPECT_EQ(CountActiveRacers(program), c.expected);
    }

    test::TestBench bench;
    // All flags have laps, the last one at a high count, so a loop that stopped one flag short
    // would give 13.
    for (int f = 1; f <= FlagCount; ++f)
        bench.program->Race.LapCount[f] = static_cast<int16_t>(f == 14 ? 3000 : 1);
    EXPECT_EQ(CountActiveRacers(*bench.program), 14);
}

// The leading field has no zero in front and the later ones have two digits. Hours appear from
// 3600 s: 3599 gives "59:59", and 3725 = 3600 + 2 x 60 + 5 gives "1:02:05".
TEST(TimeTexts, FormatSecondsShowsMinutesThenHours) {
    const struct {
        int seconds;
        const char* expected;
    } cases[] = {
        {0, "0:00"},     {5, "0:05"},       {59, "0:59"},      {60, "1:00"},        {600, "10:00"},
        {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {36000, "10:00:00"}, {86399, "23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FormatSeconds(c.seconds), c.expected);
    }
}

// Unlike FormatSeconds, this form pads the minutes to two digits and has no hours: 5999 = 99 x 60
// + 59 is "99:59". Each text must also read back as the seconds it came from.
TEST(TimeTexts, SecondsToMinSecAndBack) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},   {9, "00:09"},   {90, "01:30"},   {330, "05:30"},
        {599, "09:59"}, {600, "10:00"}, {5999, "99:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(SecondsToMinSec(c.seconds), c.text);
        EXPECT_EQ(MinSecToSeconds(c.text), c.seconds);
    }
    // Minutes are not limited to two digits when writing.
    EXPECT_EQ(SecondsToMinSec(6000), "100:00");
    EXPECT_EQ(SecondsToMinSec(60000), "1000:00");
}

class TimeTextsRaceClock : public ::testing::Test {
protected:
    // The bench must stay declared before the reference below, which is bound to the program it
    // owns.
    test::TestBench bench;
    Program& program = *bench.program;
    Label& clock() { return program.MainForm().lblClock; }
};

TEST_F(TimeTextsRaceClock, TimedRaceBeforeTheStartShowsTheFullTimeInRed) {
    // Pointers to members let one body set either of the two formats that run against a time.
    for (int16_t RaceFormat::*kind : {&RaceFormat::IsTimedRace, &RaceFormat::IsQualifyMinutes}) {
        SCOPED_TRACE(kind == &RaceFormat::IsTimedRace ? "timed race" : "qualifying minutes");
        // A fresh format clears the flag the previous round set, so just one kind is on.
        program.Format = RaceFormat{};
        program.Format.*kind = -1;
        program.Format.RaceMinutes = 5;
        // A colour other than the expected one, so that red can only come from the call.
        clock().ForeColor = kGreen;
        ShowRaceClock(program);
        EXPECT_EQ(clock().Caption, "5:00");
        EXPECT_EQ(clock().ForeColor, kRed);
    }
}

TEST_F(TimeTextsRaceClock, RunningTimedRaceShowsTheTimeLeftAndKeepsTheColour) {
    program.Format.IsTimedRace = -1;
    program.Format.RaceMinutes = 5;
    // 61 s of 5 x 60 = 300 s are gone, which leaves 239 s, shown as "3:59".
    program.Race.RaceClockMs = 61000;
    // The enabled timer is what marks the race as running; without it the clock would be turned
    // red as before the start.
    bench.raceTimer.SetEnabled(true);
    clock().ForeColor = kGreen;
    ShowRaceClock(program);
    EXPECT_EQ(clock().Caption, "3:59");
    EXPECT_EQ(clock().ForeColor, kGreen);
}

TEST_F(TimeTextsRaceClock, TimedRaceLongerThanAnHourShowsHours) {
    program.Format.IsTimedRace = -1;
    program.Format.RaceMinutes = 90;
    ShowRaceClock(program);
    EXPECT_EQ(clock().Caption, "1:30:00");
}

TEST_F(TimeTextsRaceClock, ClockPastTheRaceTimeShowsZero) {
    program.Format.IsTimedRace = -1;
    program.Format.RaceMinutes = 5;
    // The end itself, 1 ms and 1 s past it, and far past it: the time left stops at zero and does
    // not turn negative.
    for (int clockMs : {300000, 300001, 301000, 900000}) {
        SCOPED_TRACE(clockMs);
        program.Race.RaceClockMs = clockMs;
        // A marker text, so that a call that writes nothing cannot pass on the caption of the
        // round before.
        clock().Caption = "x";
        ShowRaceClock(program);
        EXPECT_EQ(clock().Caption, "0:00");
    }
}

TEST_F(TimeTextsRaceClock, LapRacesAndPracticeShowZerosInWhite) {
    const struct {
        const char* what;
        int16_t RaceFormat::*kind;
    } cases[] = {
        {"lap race", &RaceFormat::IsLapRace},
        {"practice", &RaceFormat::IsPractice},
        {"qualifying laps", &RaceFormat::IsQualifyLaps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        program.Format = RaceFormat{};
        program.Format.*c.kind = -1;
        // Race minutes and elapsed time are both set to show that these formats use neither: the
        // clock reads "00:00", with two minute digits, not the "5:00" or "4:48" of a timed race.
        program.Format.RaceMinutes = 5;
        program.Format.RaceLaps = 10;
        program.Race.RaceClockMs = 12000;
        clock().Caption = "x";
        clock().ForeColor = kRed;
        ShowRaceClock(program);
        EXPECT_EQ(clock().Caption, "00:00");
        EXPECT_EQ(clock().ForeColor, kWhite);
    }
}

} // namespace
} // namespace qv
