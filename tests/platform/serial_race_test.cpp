#include "serial_fixture.h"

#include "../engine/timing_input/timing_helpers.h"

#include "race_control/main_form.h"
#include "race_control/race_tick.h"
#include "race_setup/race_format_form.h"

namespace qv::test {
namespace {

// What the interface sends, and when (race clock, ms): it is written just before the tick that passes
// that time.
struct Sent {
    int32_t atMs;
    std::string bytes;
};

class SerialRace : public SerialFixture {};

// A five-lap race fed through a real pty by a scripted interface: passings one at a time, two in one
// write, one split over two writes, a car that has finished crossing again, and a car that crosses once.
TEST_F(SerialRace, FiveLapRaceFromStartToRaceOver) {
    auto interface = Connect(2);
    ASSERT_TRUE(interface);
    WriteLapRaceFormat(bench.folder, 5);
    program->RaceFormatForm();
    ASSERT_EQ(program->Format.RaceLaps, 5);
    LoadRosterLines(*program, bench.folder, {"1000001 Anna", "1000002 Ben", "1000003 Cy;5"});
    int16_t port = 2;
    ASSERT_TRUE(OpenComPort(*program, port));
    program->Settings.LapBase = -1;
    SetMinimumLapText("5");

    const std::string ann = "1000001", ben = "1000002", cy = "1000003", stranger = "1000009";
    const std::string split = PassingLine(ann, "20.50");
    const std::vector<Sent> script = {
        {1000, PassingLine(ann, "1.00")},
        {1200, " #\t5\r\n"}, // the interface is alive
        {1500, PassingLine(ben, "1.50") + PassingLine(cy, "2.00", "2")},
        {5000, PassingLine(stranger, "5.00", "1")},
        {11000, PassingLine(ann, "11.00")},
        {11700, PassingLine(ben, "11.70")},
        {14000, PassingLine(cy, "14.00", "3")},
        {20500, split.substr(0, 17)},
        {20600, split.substr(17)},
        {21800, PassingLine(ben, "21.80")},
        {26500, PassingLine(cy, "26.50")},
        {30300, PassingLine(ann, "30.30")},
        {31700, PassingLine(ben, "31.70")},
        {38300, PassingLine(cy, "38.30")},
        {39900, PassingLine(ann, "39.90")},
        {42000, PassingLine(ben, "42.00")},
        {49600, PassingLine(ann, "49.60")}, // Anna completes the five laps: checkered flag
        {50400, PassingLine(cy, "50.40")},
        {51000, PassingLine(ann, "51.00")}, // after her finish: not counted
        {52000, PassingLine(ben, "52.00")},
    };

    bench.raceTimer.SetHandler([this](int32_t ms) { Timer1_Timer(*program, ms); });
    StartRaceNow(*program);
    EXPECT_EQ(interface->ReadUntil("?,232,0,14,1,0,\r\n"), std::string("\x01?,232,0,14,0,1,\r\n") +
                                                               "\x01?,232,0,24,0,\r\n\x01?,232,0,9,0,\r\n" +
                                                               "\x01?,232,0,14,1,0,\r\n");
    size_t next = 0;
    while (bench.raceTimer.Enabled() && program->Race.RaceClockMs < 120000) {
        int unread = 0;
        for (; next < script.size() && script[next].atMs <= program->Race.RaceClockMs; ++next) {
            interface->Write(script[next].bytes);
            unread += static_cast<int>(script[next].bytes.size());
        }
        if (unread > 0) {
            ASSERT_TRUE(WaitForInput(unread)) << "at " << program->Race.RaceClockMs;
        }
        bench.raceTimer.Tick(10);
    }

    const RaceState& race = program->Race;
    ASSERT_EQ(race.RaceOver, 1);
    // The stranger crossed once and never again, so the race ends when the grace time after the checkered
    // flag has run out: 1.5 x Anna's best lap after the check that gave it.
    EXPECT_EQ(race.RaceClockMs, 49620 + 14250 + 10);

    struct Expected {
        int flag;
        std::string name;
        int laps;
        int32_t bestMs, lastPassMs;
    };
    const Expected standings[] = {
        {1, "Anna", 5, 9500, 49600},
        {2, "Ben", 5, 9900, 52000},
        {5, "Cy", 4, 11800, 50400}, // its preferred flag
        {3, "1000009", 0, NoBestLap, 5000},
    };
    int position = 1;
    for (const Expected& e : standings) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(race.RacerAtRow[position++], e.flag);
        EXPECT_EQ(program->Racers.RacerName[e.flag], e.name);
        EXPECT_EQ(race.LapCount[e.flag], e.laps);
        EXPECT_EQ(race.BestLapMs[e.flag], e.bestMs);
        EXPECT_EQ(race.RaceTimeMs[e.flag], e.lastPassMs);
    }
    EXPECT_FLOAT_EQ(race.LapTimesArray[1][3], 9.8f);
    EXPECT_EQ(program->HitStats.TwoHitCount[5], 1);
    EXPECT_EQ(program->HitStats.ThreeHitCount[5], 1);
    EXPECT_EQ(program->HitStats.OneHitCount[3], 1);
    EXPECT_EQ(program->MainForm().cmdStart.Caption, "Reset");
    for (const ShownMessage& m : bench.ui.messages)
        EXPECT_NE(m.title, ProblemCommunicatingTitle);
}

} // namespace
} // namespace qv::test
