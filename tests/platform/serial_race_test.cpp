#include "serial_fixture.h"

#include "../engine/timing_input/timing_helpers.h"

#include "file_bytes.h"
#include "race_control/main_form.h"
#include "race_control/race_tick.h"
#include "race_results/summary_files.h"
#include "race_setup/race_format_form.h"

#include <algorithm>
#include <functional>
#include <string>
#include <thread>

namespace qv::test {
namespace {

// What the interface sends, and when (race clock, ms): it is written just before the tick that passes
// that time.
struct Sent {
    int32_t atMs;
    std::string bytes;
};

class SerialRace : public SerialFixture {
protected:
    // Runs the race from an instant start until the race timer stops, writing each piece of the script just
    // before the tick that passes its time; returns the start commands the interface received. The writes
    // go from a thread of their own while this one takes the bytes in, so that a piece larger than the
    // pty's buffer gets through.
    std::string RunRace(PeerEnd& interface, const std::vector<Sent>& script) {
        bench.raceTimer.SetHandler([this](int32_t ms) { Timer1_Timer(*program, ms); });
        StartRaceNow(*program);
        std::string commands = interface.ReadUntil("?,232,0,14,1,0,\r\n");
        size_t next = 0;
        while (bench.raceTimer.Enabled() && program->Race.RaceClockMs < 120000) {
            std::string due;
            for (; next < script.size() && script[next].atMs <= program->Race.RaceClockMs; ++next)
                due += script[next].bytes;
            if (!due.empty()) {
                std::thread writer([&] { interface.Write(due); });
                const bool arrived = WaitForInput(static_cast<int>(due.size()), 30000);
                writer.join();
                if (!arrived) {
                    ADD_FAILURE() << "input lost at " << program->Race.RaceClockMs;
                    break;
                }
            }
            bench.raceTimer.Tick(10);
            if (afterTick)
                afterTick();
        }
        EXPECT_EQ(program->Race.RaceOver, 1);
        return commands;
    }
    // Runs after every tick of RunRace.
    std::function<void()> afterTick;
    // A three-lap race counted from the first crossing, with a minimum lap of 5 s, for the racers of
    // `roster`, over the port the interface is connected to.
    bool PrepareThreeLapRace(const std::vector<std::string>& roster) {
        WriteLapRaceFormat(bench.folder, 3);
        program->RaceFormatForm();
        LoadRosterLines(*program, bench.folder, roster);
        int16_t port = 2;
        if (!OpenComPort(*program, port))
            return false;
        program->Settings.LapBase = 0;
        SetMinimumLapText("5");
        return true;
    }
    // The flag a racer of this name holds, 0 when none.
    int FlagOf(const std::string& name) const {
        for (int f = 1; f <= FlagCount; ++f)
            if (program->Racers.RacerName[f] == name)
                return f;
        return 0;
    }
};

// A record as the interface sends it: SOH first.
std::string Record(const std::string& line) {
    return "\x01" + line.substr(1);
}

// Line noise: bytes from a fixed sequence, anything but LF and SOH.
std::string Noise(size_t size, uint32_t& seed) {
    std::string noise(size, ' ');
    for (char& c : noise) {
        do {
            seed = seed * 1103515245u + 12345u;
        } while (((seed >> 16) & 0xff) == '\n' || ((seed >> 16) & 0xff) == 1);
        c = static_cast<char>((seed >> 16) & 0xff);
    }
    return noise;
}

// What a noisy line brings from `fromMs` to `toMs` at the port's 9600 baud: 96 bytes every 100 ms, with an
// SOH every `sohEvery` bytes (0: none). A record due in a piece's time stands inside it, noise on both sides.
std::vector<Sent> NoisyLine(int32_t fromMs, int32_t toMs, size_t sohEvery, std::vector<Sent> records) {
    std::vector<Sent> script;
    uint32_t seed = 777;
    size_t sent = 0;
    for (int32_t at = fromMs; at < toMs; at += 100) {
        std::string piece = Noise(96, seed);
        for (char& c : piece) {
            if (sohEvery != 0 && ++sent % sohEvery == 0)
                c = '\x01';
        }
        for (const Sent& r : records) {
            if (r.atMs >= at && r.atMs < at + 100)
                piece.insert(48, r.bytes);
        }
        script.push_back({at, piece});
    }
    return script;
}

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

    EXPECT_EQ(RunRace(*interface, script), std::string("\x01?,232,0,14,0,1,\r\n") +
                                               "\x01?,232,0,24,0,\r\n\x01?,232,0,9,0,\r\n" +
                                               "\x01?,232,0,14,1,0,\r\n");
    const RaceState& race = program->Race;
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

// The race is over while the race-end box waits for its OK; the cars go on crossing the line meanwhile (a
// lapped car's cool-down lap, a car that had not crossed again before the grace time ran out, a car that
// never raced). None of it changes the race: the day's summary, written at Reset, holds the race as the
// race-end summary file does, and the car seen only now takes no flag.
TEST_F(SerialRace, PassingsWhileTheRaceEndBoxWaitsChangeNothing) {
    auto interface = Connect(2);
    ASSERT_TRUE(interface);
    ASSERT_TRUE(PrepareThreeLapRace({"1000001 Anna", "1000002 Ben", "1000003 Cy", "1000004 Dora"}));
    program->Settings.AutoSave = 1;

    const std::string ann = "1000001", ben = "1000002", cy = "1000003";
    const std::vector<Sent> script = {
        {1200, Record(" #\t5\r\n")},
        {10000, Record(PassingLine(ann, "10.00"))},
        {12000, Record(PassingLine(ben, "12.00"))},
        {14000, Record(PassingLine(cy, "14.00"))},
        {20000, Record(PassingLine(ann, "20.00"))},
        {26000, Record(PassingLine(cy, "26.00"))},
        {30000, Record(PassingLine(ann, "30.00"))}, // the checkered flag; the grace time runs out at 45010
        {35000, Record(PassingLine(ben, "35.00"))}, // Ben's finish, a lap down
    };
    const std::string whileTheBoxWaits =
        Record(PassingLine(ben, "47.00", "3")) + Record(PassingLine(cy, "48.00", "3")) +
        Record(PassingLine(ann, "49.00", "3")) + Record(PassingLine("1000004", "49.50", "3"));
    std::unique_ptr<RaceState> atRaceOver;
    int boxes = 0;
    bench.ui.onMessage = [&](const ShownMessage& box) {
        if (box.title != "File Saved" || boxes++ > 0)
            return;
        atRaceOver = std::make_unique<RaceState>(program->Race);
        interface->Write(whileTheBoxWaits);
        EXPECT_TRUE(WaitForInput(static_cast<int>(whileTheBoxWaits.size())));
    };
    RunRace(*interface, script);
    ASSERT_TRUE(atRaceOver) << "no File Saved box at race end";

    const RaceState& race = program->Race;
    EXPECT_EQ(serial.InBufferCount(), 0) << "the input is still read";
    EXPECT_TRUE(program->Timing.SerialLineBuffer.empty());
    const int anna = FlagOf("Anna"), benFlag = FlagOf("Ben"), cyFlag = FlagOf("Cy");
    EXPECT_EQ(program->HitStats.ThreeHitCount[cyFlag], 1) << "the passing reached the decoder";
    for (int f : {anna, benFlag, cyFlag}) {
        SCOPED_TRACE(program->Racers.RacerName[f]);
        EXPECT_EQ(race.LapCount[f], atRaceOver->LapCount[f]);
        EXPECT_EQ(race.RaceTimeMs[f], atRaceOver->RaceTimeMs[f]);
        EXPECT_EQ(race.BestLapMs[f], atRaceOver->BestLapMs[f]);
        EXPECT_TRUE(race.LapTimesArray[f] == atRaceOver->LapTimesArray[f]);
    }
    EXPECT_EQ(race.LapCount[benFlag], 2);
    EXPECT_EQ(race.LapCount[cyFlag], 2);
    EXPECT_EQ(FlagOf("Dora"), 0) << "a flag given after race over";
    for (int f = 1; f <= FlagCount; ++f) {
        EXPECT_NE(program->FlagID[f], "1000004") << "flag " << f;
        EXPECT_NE(program->MainForm().lblName[f].Caption, "Dora") << "race-screen row " << f;
    }

    const std::string raceEnd =
        FileBytes(program->Path("\\data\\Sum-" + program->RaceTitle + race.RaceStamp + ".txt"));
    ASSERT_NE(raceEnd.find("Ben"), std::string::npos);
    frmKv40Timer& main = program->MainForm();
    ASSERT_EQ(main.cmdStart.Caption, "Reset");
    main.cmdStart_Click();
    ASSERT_EQ(main.cmdStart.Caption, "Start");
    EXPECT_EQ(FileBytes(DailySummaryPath(*program)), raceEnd);
}

// Line noise with no line end, and a record cut short, each followed at once by good records: the good
// ones count, and no car is made up of the pieces.
TEST_F(SerialRace, NoiseAndCutRecordsLoseNoPassing) {
    auto interface = Connect(2);
    ASSERT_TRUE(interface);
    ASSERT_TRUE(PrepareThreeLapRace({"1000001 Anna", "1000002 Ben"}));

    uint32_t seed = 12345;
    std::string noise = Noise(100000, seed);
    noise[1] = '~'; // nothing the decoder would read as a record by itself

    const std::string ann = "1000001", ben = "1000002";
    const std::vector<Sent> script = {
        {1200, Record(" #\t5\r\n")},
        {2000, Record(PassingLine(ann, "2.00"))},
        {2500, Record(PassingLine(ben, "2.50"))},
        {12000, noise + Record(PassingLine(ann, "12.00")) + Record(PassingLine(ben, "12.50"))},
        // Cut inside the transponder's ID.
        {22000, Record(PassingLine(ann, "21.90")).substr(0, 14) + Record(PassingLine(ann, "22.00")) +
                    Record(PassingLine(ben, "22.50"))},
    };
    RunRace(*interface, script);

    const RaceState& race = program->Race;
    const int anna = FlagOf("Anna"), benFlag = FlagOf("Ben");
    ASSERT_NE(anna, 0);
    ASSERT_NE(benFlag, 0);
    EXPECT_EQ(race.RacerAtRow[1], anna);
    EXPECT_EQ(race.RacerAtRow[2], benFlag);
    EXPECT_EQ(race.LapCount[anna], 3);
    EXPECT_EQ(race.RaceTimeMs[anna], 22000);
    EXPECT_EQ(race.LapCount[benFlag], 3);
    EXPECT_EQ(race.RaceTimeMs[benFlag], 22500);
    for (int f = 1; f <= FlagCount; ++f) {
        if (f != anna && f != benFlag) {
            EXPECT_EQ(race.LapCount[f], 0) << "a car nobody drove: " << program->Racers.RacerName[f];
        }
    }
}

// The leader and the second car complete the race laps in one read of the line: in the lap race both have
// finished (no crossing beyond the race laps counts there), and the race ends at the next tick.
TEST_F(SerialRace, TwoCarsFinishingInOneReadEndTheRaceAtOnce) {
    auto interface = Connect(2);
    ASSERT_TRUE(interface);
    ASSERT_TRUE(PrepareThreeLapRace({"1000001 Anna", "1000002 Ben"}));
    const std::string ann = "1000001", ben = "1000002";
    const std::vector<Sent> script = {
        {1200, Record(" #\t5\r\n")},
        {10000, Record(PassingLine(ann, "10.00"))},
        {10500, Record(PassingLine(ben, "10.50"))},
        {20000, Record(PassingLine(ann, "20.00"))},
        {20500, Record(PassingLine(ben, "20.50"))},
        {30500, Record(PassingLine(ann, "30.00")) + Record(PassingLine(ben, "30.50"))},
    };
    RunRace(*interface, script);
    const RaceState& race = program->Race;
    // Read in the tick to 30510; the next one gives the checkered flag and finds every car done.
    EXPECT_EQ(race.RaceClockMs, 30520) << "the race waited for the grace time";
    EXPECT_EQ(race.RacerAtRow[1], FlagOf("Anna"));
    EXPECT_EQ(race.RacerAtRow[2], FlagOf("Ben"));
    EXPECT_EQ(race.LapCount[FlagOf("Anna")], 3);
    EXPECT_EQ(race.LapCount[FlagOf("Ben")], 3);
}

// Qualifying by laps has no lap stop: a car that already has the race laps when the best-lap holder
// completes them still finishes at its next crossing, and a better lap there takes pole position.
TEST_F(SerialRace, InQualifyingByLapsACarWithTheRaceLapsStillFinishesAtItsNextCrossing) {
    auto interface = Connect(2);
    ASSERT_TRUE(interface);
    ASSERT_TRUE(PrepareThreeLapRace({"1000001 Anna", "1000002 Ben"}));
    bench.folder.Write("Kv40RaceFormatSettings.dat", "0,0,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,#TRUE#,0,0\r\n");
    program->RaceFormatForm().Unload();
    program->RaceFormatForm();
    ASSERT_NE(program->Format.IsQualifyLaps, 0);
    ASSERT_EQ(program->Format.RaceLaps, 3);
    SetMinimumLapText("5");
    const std::string ann = "1000001", ben = "1000002";
    const std::vector<Sent> script = {
        {1200, Record(" #\t5\r\n")},
        {5000, Record(PassingLine(ben, "5.00"))},
        {10000, Record(PassingLine(ann, "10.00"))},
        {14800, Record(PassingLine(ben, "14.80"))},
        {19000, Record(PassingLine(ann, "19.00"))},
        {24600, Record(PassingLine(ben, "24.60"))},
        {28000, Record(PassingLine(ann, "28.00"))}, // Anna, best 9.00, completes 3 laps: the checkered flag
        {33000, Record(PassingLine(ben, "33.00"))}, // Ben's finish, a lap of 8.40
    };
    RunRace(*interface, script);
    const RaceState& race = program->Race;
    const int anna = FlagOf("Anna"), benFlag = FlagOf("Ben");
    EXPECT_EQ(race.RaceClockMs, 33020) << "every car finished";
    EXPECT_EQ(race.RacerAtRow[1], benFlag);
    EXPECT_EQ(race.RacerAtRow[2], anna);
    EXPECT_EQ(race.LapCount[benFlag], 4);
    EXPECT_EQ(race.BestLapMs[benFlag], 8400);
    EXPECT_EQ(race.RaceTimeMs[benFlag], 33000);
    EXPECT_EQ(race.LapCount[anna], 3);
    EXPECT_EQ(race.BestLapMs[anna], 9000);
}

// Noise streams in at the line's speed, without a line end, over the finish: each passing inside it
// counts in the tick that reads it, so the last car's finish is not lost to the grace time.
TEST_F(SerialRace, APassingInsideLineNoiseCountsInItsTick) {
    auto interface = Connect(2);
    ASSERT_TRUE(interface);
    ASSERT_TRUE(PrepareThreeLapRace({"1000001 Anna", "1000002 Ben"}));

    const std::string ann = "1000001", ben = "1000002";
    std::vector<Sent> script = {
        {1200, Record(" #\t5\r\n")},
        {10000, Record(PassingLine(ann, "10.00"))},
        {11000, Record(PassingLine(ben, "11.00"))},
        {20000, Record(PassingLine(ann, "20.00"))},
        {21000, Record(PassingLine(ben, "21.00"))},
    };
    // From 25 s to 50 s the line is noisy; Anna's and Ben's finishing passings come inside the noise.
    const std::vector<Sent> noise =
        NoisyLine(25000, 50000, 0,
                  {{30050, Record(PassingLine(ann, "30.00"))}, {31050, Record(PassingLine(ben, "31.00"))}});
    script.insert(script.end(), noise.begin(), noise.end());
    int32_t annaCountedAt = 0, benCountedAt = 0;
    afterTick = [&] {
        const RaceState& race = program->Race;
        if (annaCountedAt == 0 && race.LapCount[FlagOf("Anna")] == 3)
            annaCountedAt = race.RaceClockMs;
        if (benCountedAt == 0 && race.LapCount[FlagOf("Ben")] == 3)
            benCountedAt = race.RaceClockMs;
    };
    RunRace(*interface, script);

    const RaceState& race = program->Race;
    EXPECT_EQ(annaCountedAt, 30010);
    EXPECT_EQ(benCountedAt, 31010);
    EXPECT_EQ(race.RaceTimeMs[FlagOf("Ben")], 31000);
    EXPECT_EQ(race.RaceClockMs, 31020) << "every car finished";
    for (int f = 1; f <= FlagCount; ++f) {
        if (f != FlagOf("Anna") && f != FlagOf("Ben")) {
            EXPECT_EQ(race.LapCount[f], 0) << "a car nobody drove: " << program->Racers.RacerName[f];
        }
    }
}

// A minute of noise without a line end, first without SOH, then with an SOH now and then: the line buffer
// never holds more than a record's worth, and the passings after the noise count.
TEST_F(SerialRace, AMinuteOfLineNoiseLeavesTheBufferBounded) {
    auto interface = Connect(2);
    ASSERT_TRUE(interface);
    ASSERT_TRUE(PrepareThreeLapRace({"1000001 Anna"}));

    std::vector<Sent> script = NoisyLine(1000, 31000, 0, {{1500, Record(" #\t5\r\n")}});
    const std::vector<Sent> withSoh = NoisyLine(31000, 61000, 1500, {});
    script.insert(script.end(), withSoh.begin(), withSoh.end());
    const std::string ann = "1000001";
    for (const char* at : {"62.00", "72.00", "82.00"})
        script.push_back({static_cast<int32_t>(std::stod(at) * 1000), Record(PassingLine(ann, at))});
    size_t largest = 0;
    afterTick = [&] { largest = std::max(largest, program->Timing.SerialLineBuffer.size()); };
    RunRace(*interface, script);

    EXPECT_LE(largest, LongestSerialRecord);
    const RaceState& race = program->Race;
    EXPECT_EQ(race.LapCount[FlagOf("Anna")], 3);
    EXPECT_EQ(race.RaceTimeMs[FlagOf("Anna")], 82000);
    EXPECT_EQ(race.RaceClockMs, 82020);
    for (const ShownMessage& m : bench.ui.messages)
        EXPECT_NE(m.title, ProblemCommunicatingTitle) << "the status line inside the noise was lost";
}

} // namespace
} // namespace qv::test
