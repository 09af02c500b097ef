// The race screen painted tick after tick: every paint shows the texts of the numbers as they are then, in
// the race formats and in practice, whatever an earlier paint showed.
#include "race_fixture.h"

#include "race_control/race_screen.h"

namespace qv::test {
namespace {

class RaceScreen : public RaceTest {
protected:
    void Race() {
        program.Format = RaceFormat{};
        program.Format.IsLapRace = -1;
        program.Format.RaceLaps = 50;
        StartRace(0);
    }
    void Practice() {
        program.Format = RaceFormat{};
        program.Format.IsPractice = -1;
        StartRace(0);
    }
    void Paint() {
        if (program.Format.IsPractice != 0)
            UpdatePracticeScreen(program);
        else
            UpdateRaceScreen(program);
    }
    // The row flag 3 is painted on: its position in a race, row 3 in practice.
    int Row() const { return program.Format.IsPractice != 0 ? 3 : race.RowOfRacer[3]; }
};

// One paint after another with the numbers of flag 3 changed in between; each paint shows the texts of
// the numbers of that moment.
TEST_F(RaceScreen, EveryPaintShowsTheTextsOfTheNumbersThen) {
    struct Step {
        int32_t lastLapMs, bestLapMs;
        double multiplier;
        const char *lapTime, *best, *mph;
    };
    const Step steps[] = {
        {12345, 12345, 681.8182, "12.35", "12.35 ", "55.2 "},
        {12345, 12345, 681.8182, "12.35", "12.35 ", "55.2 "}, // nothing changed
        {59999, 12345, 681.8182, "60.00", "12.35 ", "11.4 "}, // a slower lap
        {10000, 10000, 681.8182, "10.00", "10.00 ", "68.2 "}, // a new best
        {10000, 10000, 340.9091, "10.00", "10.00 ", "34.1 "}, // the track length changed in the settings
        {75456, 10000, 340.9091, "75", "10.00 ", "4.5 "},
        {10000, NoBestLap, 340.9091, "10.00", "", "34.1 "}, // the best lap cleared
        {0, NoBestLap, 340.9091, "0.00", "", ""},           // laps added by hand
    };
    for (bool practice : {false, true}) {
        practice ? Practice() : Race();
        race.LapCount[3] = 4;
        for (const char* mode : {"Best Lap", "MPH"}) {
            program.MainForm().lblBestLap.Caption = mode;
            int n = 0;
            for (const Step& step : steps) {
                SCOPED_TRACE(std::string(practice ? "practice, " : "race, ") + mode + ", step " +
                             std::to_string(n++));
                race.LastLapMs[3] = step.lastLapMs;
                race.BestLapMs[3] = step.bestLapMs;
                program.SpeedMultiplier = step.multiplier;
                Paint();
                const frmKv40Timer& main = program.MainForm();
                EXPECT_EQ(main.lblLapTime[Row()].Caption, step.lapTime);
                EXPECT_EQ(main.lblBest[Row()].Caption, std::string(mode) == "MPH" ? step.mph : step.best);
            }
        }
    }
}

// The texts belong to the flag: a flag moving to another row takes its own texts there, and a flag with
// the same numbers as another shows the same texts.
TEST_F(RaceScreen, TextsFollowTheirFlagToItsRow) {
    Race();
    for (int f = 1; f <= FlagCount; ++f) {
        race.LapCount[f] = 2;
        race.RaceTimeMs[f] = 30000 + 100 * f;
        race.LastLapMs[f] = race.BestLapMs[f] = 15000 + 10 * f;
    }
    Paint();
    EXPECT_EQ(race.RowOfRacer[1], 1);
    EXPECT_EQ(program.MainForm().lblLapTime[1].Caption, "15.01");
    // Flag 14 laps once more and leads; flag 1 keeps its numbers on row 2.
    race.LapCount[14] = 3;
    race.RaceTimeMs[14] = 45000;
    race.LastLapMs[14] = 14990;
    Paint();
    const frmKv40Timer& main = program.MainForm();
    EXPECT_EQ(race.RowOfRacer[14], 1);
    EXPECT_EQ(main.lblID[1].Caption, "14");
    EXPECT_EQ(main.lblLapTime[1].Caption, "14.99");
    EXPECT_EQ(main.lblBest[1].Caption, "15.14 ");
    EXPECT_EQ(main.lblID[2].Caption, "1");
    EXPECT_EQ(main.lblLapTime[2].Caption, "15.01");
    EXPECT_EQ(main.lblBest[2].Caption, "15.01 ");
}

} // namespace
} // namespace qv::test
