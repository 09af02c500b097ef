#include "../race_control/race_fixture.h"
#include "timing_helpers.h"

#include "race_control/race_tick.h"
#include "race_results/lap_statistics.h"
#include "race_setup/race_format_form.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::test {
namespace {

class DemoGenerator : public RaceTest {
protected:
    DemoGenerator() {
        program.Settings.DemoMode = -1;
        program.Settings.MinLapTime = 2;
        StartRace(-1);
        SetMinimumLapText("2");
    }
    void LoadCars(const std::vector<std::string>& lines) { LoadRosterLines(program, bench.folder, lines); }
    void StepAt(int32_t clock) {
        race.RaceClockMs = clock;
        RunDemoStep(program);
    }
};

TEST_F(DemoGenerator, InitDemoDrawsFirstPassingBaseLapAndSpread) {
    bench.random.values = {0.5, 0.25, 0.2, 0.0, 0.999, 0.9};
    InitDemo(program);
    const DemoRacerEntry& first = program.Timing.DemoRacer[1];
    EXPECT_EQ(first.NextHitMs, 500);
    EXPECT_EQ(first.BaseLapMs, 2450);
    EXPECT_EQ(first.SpreadMs, 300);
    const DemoRacerEntry& second = program.Timing.DemoRacer[2];
    EXPECT_EQ(second.NextHitMs, 100);
    EXPECT_EQ(second.BaseLapMs, 2899);
    EXPECT_EQ(second.SpreadMs, 650);
    EXPECT_EQ(program.Timing.DemoRacer[14].BaseLapMs, 2600); // the rest drew 0.5
}

TEST_F(DemoGenerator, LongMinimumLapTimesDoNotStopTheStart) {
    struct Case {
        float minimum;
        int32_t base; // with every draw 0.5
    };
    const Case cases[] = {{60, 60600},
                          {1e30f, std::numeric_limits<int32_t>::max()},
                          {-1e30f, std::numeric_limits<int32_t>::min()},
                          {std::nanf(""), 0}};
    for (const Case& c : cases) {
        program.Settings.MinLapTime = c.minimum;
        EXPECT_NO_THROW(InitDemo(program));
        EXPECT_EQ(program.Timing.DemoRacer[7].BaseLapMs, c.base) << c.minimum;
    }
}

TEST_F(DemoGenerator, PassingLineCarriesThePlannedTimeWithTwoDecimals) {
    EXPECT_EQ(DemoPassingLine("1000001", 1235), " @\t202\t0\t1000001\t1.24\t10\r\n");
    EXPECT_EQ(DemoPassingLine("1000001", 61005), " @\t202\t0\t1000001\t61.01\t10\r\n");
    EXPECT_EQ(DemoPassingLine("1000002", 0), " @\t202\t0\t1000002\t0.00\t10\r\n");
}

TEST_F(DemoGenerator, PassingIsDueOnlyAfterItsTimeAndPlansTheNext) {
    LoadCars({"1000001 Ann"});
    InitDemo(program); // every draw 0.5: first passing at 500 ms, base 2600, spread 450
    StepAt(500);
    EXPECT_EQ(race.LapCount[1], -1);
    StepAt(510);
    EXPECT_EQ(race.LapCount[1], 0);
    EXPECT_EQ(race.RaceTimeMs[1], 500); // the planned time, not the tick's
    EXPECT_EQ(program.Timing.DemoRacer[1].NextHitMs, 510 + 2600 + 225);
    EXPECT_EQ(program.Racers.RacerName[1], "Ann");
    // Every demo passing has 10 hits.
    EXPECT_EQ(program.HitStats.LastHits[1], 10);
    EXPECT_EQ(program.HitStats.MinHits[1], 10);
    EXPECT_EQ(program.HitStats.MaxHits[1], 10);
    EXPECT_EQ(program.HitStats.OneHitCount[1] + program.HitStats.TwoHitCount[1] +
                  program.HitStats.ThreeHitCount[1],
              0);
}

TEST_F(DemoGenerator, CarsAreTheFirstFourteenRosterEntriesWithAnId) {
    LoadCars({"1000001 Ann", "", "1000003 Cy", "1000004 Di"});
    InitDemo(program);
    StepAt(1000);
    // Position 2 makes nothing; the cars after the blank line are unknown to the lookup, so they take the
    // lowest free flags and show their IDs.
    EXPECT_EQ(race.LapCount[1], 0);
    EXPECT_EQ(program.FlagID[2], "1000003");
    EXPECT_EQ(program.Racers.RacerName[2], "1000003");
    EXPECT_EQ(program.FlagID[3], "1000004");
    for (int f = 4; f <= FlagCount; ++f)
        EXPECT_EQ(race.LapCount[f], -1) << f;

    std::vector<std::string> many;
    for (int n = 1; n <= 20; ++n)
        many.push_back(std::to_string(2000000 + n) + " Car");
    LoadCars(many);
    StartReset(program);
    for (std::string& ID : program.FlagID)
        ID.clear();
    InitDemo(program);
    StepAt(1000);
    for (int f = 1; f <= FlagCount; ++f)
        EXPECT_EQ(program.FlagID[f], std::to_string(2000000 + f));
}

// A whole demo lap race of fourteen cars. With scripted draws every car laps at a steady pace: car i
// first passes at 100 + 10(i-1) ms, and each lap takes its base lap (2300 + 40(i-1) ms), half its spread of
// 300 ms, and the 10 ms until the tick that finds the passing due.
TEST_F(DemoGenerator, FourteenCarLapRaceRunsFromStartToRaceOver) {
    constexpr int Laps = 15;
    WriteLapRaceFormat(bench.folder, Laps);
    program.RaceFormatForm();
    ASSERT_EQ(program.Format.RaceLaps, Laps);
    std::vector<std::string> roster;
    for (int i = 1; i <= FlagCount; ++i)
        roster.push_back(std::to_string(1000000 + i) + " Racer" + std::to_string(i));
    LoadCars(roster);
    for (int i = 1; i <= FlagCount; ++i) {
        bench.random.values.push_back((i - 1) / 80.0);
        bench.random.values.push_back((i - 1) / 15.0);
        bench.random.values.push_back(0.2);
    }

    struct Expected {
        int32_t first, lap, laps, finishMs;
    };
    std::vector<Expected> cars(FlagCount + 1);
    for (int i = 1; i <= FlagCount; ++i)
        cars[i] = {100 + 10 * (i - 1), 2300 + 40 * (i - 1) + 150 + 10, 0, 0};
    // Car 1 completes the laps first; the checkered flag goes out at the next tick, and every other car
    // crosses once more.
    const int32_t checkered = cars[1].first + Laps * cars[1].lap;
    for (int i = 1; i <= FlagCount; ++i) {
        Expected& c = cars[i];
        c.laps = i == 1 ? Laps : (checkered - c.first) / c.lap + 1;
        c.finishMs = c.first + c.laps * c.lap;
    }
    std::vector<int> order;
    for (int i = 1; i <= FlagCount; ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return cars[a].laps != cars[b].laps ? cars[a].laps > cars[b].laps
                                            : cars[a].finishMs < cars[b].finishMs;
    });
    ASSERT_LT(cars[FlagCount].laps, Laps - 1); // the slowest cars are lapped

    bench.raceTimer.SetHandler([this](int32_t ms) { Timer1_Timer(program, ms); });
    StartRaceNow(program);
    while (bench.raceTimer.Enabled() && race.RaceClockMs < 120000)
        bench.raceTimer.Tick(10);

    ASSERT_EQ(race.RaceOver, 1);
    int32_t lastFinish = 0;
    for (int i = 1; i <= FlagCount; ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        ASSERT_EQ(program.FlagID[i], std::to_string(1000000 + i));
        EXPECT_EQ(program.Racers.RacerName[i], "Racer" + std::to_string(i));
        EXPECT_EQ(race.LapCount[i], cars[i].laps);
        EXPECT_EQ(race.RaceTimeMs[i], cars[i].finishMs);
        EXPECT_EQ(race.BestLapMs[i], cars[i].lap);
        for (int lap = 1; lap <= cars[i].laps; ++lap)
            EXPECT_FLOAT_EQ(race.LapTimesArray[i][lap], cars[i].lap / 1000.0f) << "lap " << lap;
        lastFinish = std::max(lastFinish, cars[i].finishMs);
    }
    for (int k = 1; k <= FlagCount; ++k)
        EXPECT_EQ(race.RacerAtRow[k], order[k - 1]) << "position " << k;
    // The race ends at the check after the last car's final crossing.
    EXPECT_EQ(race.RaceClockMs, lastFinish + 20);
    EXPECT_EQ(program.MainForm().cmdStart.Caption, "Reset");

    // A late timer event after race over makes no passing, although passings are still planned.
    const RaceState over = race;
    for (int n = 0; n < 500; ++n)
        Timer1_Timer(program, 10);
    for (int i = 1; i <= FlagCount; ++i)
        EXPECT_EQ(race.LapCount[i], over.LapCount[i]);
}

} // namespace
} // namespace qv::test
