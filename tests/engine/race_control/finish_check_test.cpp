/*
 * Runs races against CheckFinish, from the white flag over the checkered flag to race over, and
 * checks the report files, printout and message boxes that follow. Crossings change the shared
 * race state, CheckFinish judges it against the race clock, and UpdateRaceScreen repaints the
 * rows, which the next check relies on to find the leader. A race must be set up and started
 * before crossings are counted, and the clock is moved by hand, so each flag, deadline and end
 * falls on a known millisecond. Tests that need their own printer, disk or silent sounds build a
 * separate bench.
 */
#include "race_fixture.h"

#include "file_faults.h"

#include "race_control/finish_check.h"
#include "race_control/race_screen.h"
#include "race_control/ranking.h"
#include "race_results/summary_form.h"

#include <algorithm>
#include <filesystem>

namespace qv::test {
namespace {

// The helpers work on the fixture's shared program and race; the free function is a friend because
// it is no test body and could not reach the protected members otherwise.
class FinishCheck : public RaceTest {
    friend int32_t RaceOverUnderTheCheckeredSound(FinishCheck& t, int32_t secondCrossesAt);

protected:
    // Every race sound is switched on so that Played can count flags by their sounds, and the
    // timer and serial line start active so that a test can see race over turn them off.
    void SetUp() override {
        for (int n = 0; n < RaceSoundCount; ++n)
            program.Sounds.RaceSoundOn[n] = -1;
        bench.raceTimer.SetEnabled(true);
        bench.serial.rts = true;
    }
    void LapRace(int16_t laps, int16_t lapBase = 0) {
        // Starting from an empty format makes sure that no race type of an earlier call stays set
        // beside the new one.
        program.Format = RaceFormat{};
        program.Format.IsLapRace = -1;
        program.Format.RaceLaps = laps;
        // The title is set by hand because the report files carry it in their names and first
        // line.
        program.RaceTitle = std::to_string(laps) + " Lap Race";
        StartRace(lapBase);
    }
    void TimedRace(int32_t minutes) {
        program.Format = RaceFormat{};
        program.Format.IsTimedRace = -1;
        program.Format.RaceMinutes = minutes;
        program.RaceTitle = std::to_string(minutes) + " Minute Race";
        StartRace(0);
    }
    // One race tick as the race timer runs it: clock, finish check, then the repaint.
    void Tick(int32_t ms) {
        race.RaceClockMs += ms;
        CheckFinish(program);
        UpdateRaceScreen(program);
    }
    // A two-lap race with auto save on, won by flag 1, while the report folder is missing.
    void TwoLapRaceWonWithoutADataFolder(int16_t autoPrint) {
        LapRace(2);
        program.Settings.AutoPrint = autoPrint;
        program.Settings.AutoSave = 1;
        // Removed after the start and before the finish, so the race itself runs normally and the
        // first report file has nowhere to go.
        std::filesystem::remove_all(bench.folder.File("Data"));
        Cross(1, 1000);
        Cross(1, 21000);
        Cross(1, 41000);
        race.RaceClockMs = 41000;
        // The second tick gives the check a screen that the first one has repainted.
        Tick(10);
        Tick(10);
    }
    // Flag 1 leads with `laps` laps of 20 s; flag 2 is a lap down, flag 3 two laps down; the others never
    // cross.
    void LeaderAndTwoLappedCars(int laps) {
        // With 9 laps, flag 1 crosses nine times, flag 2 eight and flag 3 seven; each crossing
        // counts as a lap, the first one too.
        for (int lap = 1; lap <= laps; ++lap) {
            Cross(1, lap * 20000);
            if (lap < laps)
                Cross(2, lap * 20000 + 500);
            if (lap < laps - 1)
                Cross(3, lap * 20000 + 900);
        }
    }
    // Counts exact file names, which lets a test prove that a flag was announced once and not
    // again at each tick.
    int Played(const std::string& file) const {
        return static_cast<int>(std::count(bench.sound.played.begin(), bench.sound.played.end(), file));
    }
    // Puts a race state straight in place: flag `leader` in front with `laps` and `bestMs`.
    void LeaderAt(int leader, int16_t laps, int32_t bestMs, int32_t clockMs) {
        race.LapCount[leader] = laps;
        race.RaceTimeMs[leader] = clockMs;
        race.BestLapMs[leader] = bestMs;
        race.RaceClockMs = clockMs;
        UpdateRaceScreen(program);
    }
};

int32_t RaceOverUnderTheCheckeredSound(FinishCheck& t, int32_t secondCrossesAt) {
    RaceState& race = t.race;
    t.LapRace(3);
    t.Cross(1, 1000);
    t.Cross(2, 1500);
    t.Cross(1, 21000);
    t.Cross(2, 22000);
    t.Cross(1, 41000);
    race.RaceClockMs = 41000;
    // Painted beforehand, so the single tick below already raises the checkered flag.
    UpdateRaceScreen(t.program);
    // Stays -1 when the sound is not played, which no caller accepts as a result.
    int32_t overAt = -1;
    // The handler runs inside the CheckFinish call that plays the sound, so the ticks in it
    // re-enter the check as they would under an open message box.
    t.bench.sound.onPlay = [&](const std::string& file) {
        // The nested ticks play the race over sound too; without this filter that would start the
        // loop again.
        if (file != "Checkered Flag.wav")
            return;
        EXPECT_EQ(race.FinishLaps[1], 3);
        EXPECT_EQ(race.FinishLaps[2], 3);
        // The flag fell at 41010 and the best lap is 20000, so one and a half laps of grace end at
        // 71010.
        EXPECT_EQ(race.FinishDeadline, 71010);
        // The upper bound on the clock keeps a race that does not end from hanging the test.
        while (race.RaceOver == 0 && race.RaceClockMs < 200000) {
            if (secondCrossesAt != 0 && race.RaceClockMs == secondCrossesAt)
                t.Cross(2, secondCrossesAt);
            t.Tick(10);
        }
        overAt = race.RaceClockMs;
    };
    t.Tick(10);
    // The handler refers to locals of this function and must not outlive the call.
    t.bench.sound.onPlay = nullptr;
    EXPECT_EQ(race.RaceOver, 1);
    // One checkered sound shows that the re-entered checks found the flag already marked as shown.
    EXPECT_EQ(t.Played("Checkered Flag.wav"), 1);
    EXPECT_EQ(t.Played("Race Over.wav"), 1);
    EXPECT_EQ(t.program.MainForm().cmdStart.Caption, "Reset");
    return overAt;
}

TEST_F(FinishCheck, TenLapRaceFromWhiteFlagToRaceOver) {
    // The picture files have to exist here; the content does not matter, as only the path in the
    // image control is compared.
    bench.folder.Write("images/whiteflagblack.bmp", "BM");
    bench.folder.Write("images/CheckeredFlagblack.bmp", "BM");
    LapRace(10);
    // Nine of ten laps done leaves one to go, which is what brings the white flag.
    LeaderAndTwoLappedCars(9);
    UpdateRaceScreen(program);
    Tick(10);
    EXPECT_TRUE(race.WhiteShown);
    EXPECT_EQ(race.FlagImage, "whiteflagblack.bmp");
    EXPECT_EQ(program.MainForm().imgFlag.Picture, bench.folder.File("images/whiteflagblack.bmp"));
    EXPECT_FALSE(race.CheckeredShown);

    Cross(1, 200000);
    race.RaceClockMs = 200000;
    Tick(10);
    ASSERT_TRUE(race.CheckeredShown);
    EXPECT_EQ(race.FlagImage, "CheckeredFlagblack.bmp");
    EXPECT_EQ(race.FinishLaps[1], 10);
    // Flag 2 has 8 laps and flag 3 has 7 when the leader finishes, so each has one more to
    // complete.
    EXPECT_EQ(race.FinishLaps[2], 9);
    EXPECT_EQ(race.FinishLaps[3], 8);
    EXPECT_EQ(race.FinishDeadline, 200010 + 30000);
    EXPECT_EQ(Played("White Flag.wav"), 1);
    EXPECT_EQ(Played("Checkered Flag.wav"), 1);

    Cross(2, 201000); // flag 2 reaches 9: finished
    Tick(10);
    EXPECT_EQ(race.RaceOver, 0) << "flag 3 has not crossed again";
    Cross(3, 202000); // flag 3 reaches 8: every car is done
    Tick(10);
    EXPECT_EQ(race.RaceOver, 1);
    EXPECT_FALSE(bench.raceTimer.Enabled());
    EXPECT_FALSE(bench.serial.rts);
    // A lap race puts an underscore between date and time, a timed race a dash.
    EXPECT_EQ(race.RaceStamp, "261216_1405");
    EXPECT_EQ(Played("Race Over.wav"), 1);
    frmKv40Timer& main = program.MainForm();
    EXPECT_TRUE(main.lblRaceOver.Visible);
    EXPECT_EQ(main.cmdStart.Caption, "Reset");
    EXPECT_TRUE(main.mnuFile.Enabled);
    // A further second of ticks must not announce anything twice.
    for (int i = 0; i < 100; ++i)
        Tick(10);
    EXPECT_EQ(Played("Race Over.wav"), 1);
    EXPECT_EQ(Played("Checkered Flag.wav"), 1);
}

// After the checkered flag each car finishes at its next crossing, and its result stands from there: later
// crossings before the race ends give it nothing, so no car passes one that was ahead of it at the flag.
// In a timed race the leader too finishes at its next crossing, as time ran out between its crossings.
TEST_F(FinishCheck, ACarGainsNoLapAfterItsFinish) {
    struct Crossing {
        int flag;
        int32_t ms;
    };
    struct Standing {
        int flag;
        int16_t laps;
        int32_t lastMs;
    };
    // In the timed case flag 1 leads at the flag, 59000 against 59500, but flag 2 completes its
    // fourth lap at 78000, before flag 1 at 79000. Their crossings at 97000 and 98000 add nothing,
    // so flag 2 stays first with 4 laps.
    const struct {
        const char* what;
        bool timed;
        int32_t flagAtMs;
        std::vector<Crossing> after; // crossings after the checkered flag; the last one ends the race
        std::vector<Standing> standings;
    } cases[] = {
        {"10-lap race: flag 3 (8 laps at the flag) finishes at 9 and crosses again before flag 2 (9) "
         "finishes at 10",
         false,
         200000,
         {{3, 201000}, {3, 215000}, {1, 219000}, {2, 221000}},
         {{1, 10, 200000}, {2, 10, 221000}, {3, 9, 201000}}},
        {"1-minute race: flags 1 and 2 on 3 laps, flag 3 on 2; flag 2 takes the lead on the finish lap and "
         "both cross twice more before flag 3 finishes",
         true,
         60000,
         {{2, 78000}, {1, 79000}, {2, 97000}, {1, 98000}, {3, 99000}},
         {{2, 4, 78000}, {1, 4, 79000}, {3, 3, 99000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one program, so the lap table is cleared before the next race fills it.
        ResetLapTimesArray(program);
        if (c.timed) {
            TimedRace(1);
            for (int lap = 1; lap <= 3; ++lap) {
                // Flag 1 crosses at 19000, 39000 and 59000, flag 2 half a second after each, flag
                // 3 at 25000 and 50000, all within the minute.
                Cross(1, lap * 20000 - 1000);
                Cross(2, lap * 20000 - 500);
                if (lap <= 2)
                    Cross(3, lap * 25000);
            }
        } else {
            LapRace(10);
            LeaderAndTwoLappedCars(10);
        }
        race.RaceClockMs = c.flagAtMs;
        UpdateRaceScreen(program);
        Tick(10);
        ASSERT_TRUE(race.CheckeredShown);
        // A copy of the whole state, so later crossings can be compared against the table as it
        // was at the flag.
        const RaceState atTheFlag = race;
        for (const Crossing& x : c.after) {
            // Checked before each crossing, so the race may end at the last one and no earlier.
            ASSERT_EQ(race.RaceOver, 0) << "at " << x.ms;
            race.RaceClockMs = x.ms;
            Cross(x.flag, x.ms);
            Tick(10);
        }
        EXPECT_EQ(race.RaceOver, 1);
        for (size_t k = 0; k < c.standings.size(); ++k) {
            const Standing& s = c.standings[k];
            SCOPED_TRACE("flag " + std::to_string(s.flag));
            // Rows count from 1, the list of standings from 0.
            EXPECT_EQ(race.RacerAtRow[k + 1], s.flag);
            EXPECT_EQ(race.LapCount[s.flag], s.laps);
            EXPECT_EQ(race.RaceTimeMs[s.flag], s.lastMs);
            // Only the finish lap went into the lap table.
            for (int n = 0; n <= s.laps + 2; ++n) {
                if (n != s.laps) {
                    EXPECT_EQ(race.LapTimesArray[s.flag][n], atTheFlag.LapTimesArray[s.flag][n]) << n;
                }
            }
        }
        // A lap put right by hand still counts.
        const int last = c.standings.back().flag;
        // The last in the standings goes from 9 to 10 laps in the first case, though its finish is
        // long past.
        AdjustLapCount(program, static_cast<int16_t>(last), 1);
        EXPECT_EQ(race.LapCount[last], c.standings.back().laps + 1);
        program.MainForm().reset();
    }
}

TEST_F(FinishCheck, GraceDeadlines) {
    struct Case {
        bool timed;
        int32_t clockMs;
        int32_t bestMs;
        int32_t deadline;
    };
    // A lap race gets 1.5 best laps of grace: 300000 + 30000 = 330000. A timed race gets 1.9 best
    // laps and 5000 ms: 300000 + 38000 + 5000 = 343000. With 12345 the sums are 318517.5 and, one
    // millisecond later, 318518.5; both round to the even 318518.
    const Case cases[] = {
        {false, 300000, 20000, 330000},      {true, 300000, 20000, 343000},
        {false, 300000, NoBestLap, 1799985}, {true, 300000, NoBestLap, 2204981},
        {false, 300000, 12345, 318518},      {false, 300001, 12345, 318518}, // halves to even
    };
    for (const Case& c : cases) {
        if (c.timed)
            TimedRace(5);
        else
            LapRace(10);
        LeaderAt(4, 10, c.bestMs, c.clockMs);
        // Called directly, not through Tick, so the clock is exactly the case's value when the
        // deadline is worked out.
        CheckFinish(program);
        ASSERT_TRUE(race.CheckeredShown);
        EXPECT_EQ(race.FinishDeadline, c.deadline) << c.timed << " " << c.clockMs << " " << c.bestMs;
        // A flag that is marked as shown is not raised again, so both marks are taken back for the
        // next case.
        race.CheckeredShown = false;
        race.WhiteShown = false;
    }
}

TEST_F(FinishCheck, RaceEndsAtTheFirstTickPastTheDeadline) {
    LapRace(10);
    Cross(1, 1000);
    // Flag 2 has crossed once and so owes a crossing after the flag; without it the race would be
    // over at once.
    Cross(2, 1100);
    for (int lap = 2; lap <= 10; ++lap)
        Cross(1, lap * 20000);
    race.RaceClockMs = 200000;
    UpdateRaceScreen(program);
    CheckFinish(program);
    ASSERT_TRUE(race.CheckeredShown);
    const int32_t deadline = race.FinishDeadline;
    // The comparison is strict: the race still runs at the deadline itself and ends one
    // millisecond later.
    race.RaceClockMs = deadline;
    CheckFinish(program);
    EXPECT_EQ(race.RaceOver, 0) << "equal to the deadline is not past it";
    race.RaceClockMs = deadline + 1;
    CheckFinish(program);
    EXPECT_EQ(race.RaceOver, 1) << "flag 2 never crossed again, the deadline ends the race";
}

TEST_F(FinishCheck, NoFlagWhileTheFirstRowShowsNoLap) {
    LapRace(10);
    // The state says ten laps, but it is written past the screen, so nothing has been painted in
    // the first row.
    race.LapCount[1] = 10;
    race.BestLapMs[1] = 20000;
    CheckFinish(program); // the first row's lap cell is still blank
    EXPECT_FALSE(race.WhiteShown);
    EXPECT_FALSE(race.CheckeredShown);
    // Text that is not a number is treated like a blank cell.
    program.MainForm().lblLapNum[1].Caption = "x";
    CheckFinish(program);
    EXPECT_FALSE(race.CheckeredShown);
}

TEST_F(FinishCheck, LapQualifyingFollowsTheBestLapHolder) {
    LapRace(5);
    program.Format.IsLapRace = 0;
    program.Format.IsQualifyLaps = -1;
    // Flag 1 has more laps, but flag 2 has the better best lap, 18000 against 19000, and that
    // decides the first row in qualifying.
    race.LapCount[1] = 4, race.RaceTimeMs[1] = 80000, race.BestLapMs[1] = 19000;
    race.LapCount[2] = 3, race.RaceTimeMs[2] = 70000, race.BestLapMs[2] = 18000;
    UpdateRaceScreen(program);
    ASSERT_EQ(race.RacerAtRow[1], 2);
    CheckFinish(program);
    EXPECT_FALSE(race.WhiteShown) << "flag 1's four laps do not count: flag 2 leads with 3";
    // Four of five laps by the leader leave one, so now the white flag is due.
    race.LapCount[2] = 4;
    UpdateRaceScreen(program);
    CheckFinish(program);
    EXPECT_TRUE(race.WhiteShown);
}

TEST_F(FinishCheck, MissingFlagPictureNeitherRepeatsNorBlocksTheFinish) {
    // No picture is written into the images folder in this test, so each flag comes up without its
    // image.
    LapRace(3);
    Cross(1, 1000);
    Cross(1, 21000);
    race.RaceClockMs = 21000;
    UpdateRaceScreen(program);
    for (int i = 0; i < 20; ++i)
        Tick(10);
    EXPECT_TRUE(race.WhiteShown);
    EXPECT_EQ(Played("White Flag.wav"), 1);
    Cross(1, 41000);
    // Cars without a crossing owe nothing, so the race ends within these ticks; the rest show that
    // the flag sound is not repeated.
    for (int i = 0; i < 20; ++i)
        Tick(10);
    EXPECT_TRUE(race.CheckeredShown);
    EXPECT_EQ(race.RaceOver, 1) << "every other car never crossed";
    EXPECT_EQ(Played("Checkered Flag.wav"), 1);
}

TEST_F(FinishCheck, TimedRaceWithAutoSaveWritesOnlyTheSummaryFile) {
    TimedRace(5);
    program.Settings.AutoSave = 1;
    Cross(1, 1000);
    Cross(1, 21000);
    Cross(1, 41000);
    // The first tick stops at 299999, one millisecond short of five minutes, and the second
    // reaches 300000 exactly, which is enough.
    race.RaceClockMs = 299990;
    Tick(9);
    EXPECT_FALSE(race.CheckeredShown);
    Tick(1);
    ASSERT_TRUE(race.CheckeredShown);
    EXPECT_EQ(race.FinishDeadline, 343000);
    // Having the most laps does not finish a timed race; the leader has to cross once more after
    // the flag.
    Cross(1, 301000);
    Tick(10);
    EXPECT_EQ(race.RaceOver, 1);
    EXPECT_EQ(race.RaceStamp, "261216-1405");
    EXPECT_TRUE(bench.folder.Exists("Data/Sum-5 Minute Race261216-1405.txt"));
    EXPECT_FALSE(bench.folder.Exists("Data/Laps-5 Minute Race261216-1405.txt"));
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(FinishCheck, LapRaceWithAutoSaveWritesBothFilesIntoTheDataFolder) {
    LapRace(2);
    program.Settings.AutoSave = 1;
    Cross(1, 1000);
    Cross(1, 21000);
    Cross(1, 41000);
    race.RaceClockMs = 41000;
    Tick(10);
    Tick(10);
    EXPECT_EQ(race.RaceOver, 1);
    const std::string sum = "Data/Sum-2 Lap Race261216_1405.txt";
    const std::string laps = "Data/Laps-2 Lap Race261216_1405.txt";
    EXPECT_TRUE(bench.folder.Exists(sum));
    ASSERT_TRUE(bench.folder.Exists(laps));
    // rfind with start position 0 is a test for a common beginning: the lap file opens with the
    // same twelve characters as the summary.
    EXPECT_EQ(bench.folder.Read(laps).rfind(bench.folder.Read(sum).substr(0, 12), 0), 0u);
    // The one box comes from the lap file; the summary file is written without a word when it
    // succeeds.
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].title, "File Saved");
    EXPECT_FALSE(race.LapsUnsaved);
}

// A program of its own, silent, set for a two-lap race with Auto Save on and started.
Program& TwoLapRaceWithAutoSave(TestBench& local, int16_t autoPrint) {
    // The silent options are on disk before the sound window is first asked for, so no sound of
    // this program can get in the way.
    WriteSilentSoundOptions(local.folder);
    Program& p = *local.program;
    p.SoundForm();
    p.Format = RaceFormat{};
    p.Format.IsLapRace = -1;
    p.Format.RaceLaps = 2;
    p.RaceTitle = "2 Lap Race";
    p.Settings.LapBase = 0;
    p.Settings.AutoSave = 1;
    p.Settings.AutoPrint = autoPrint;
    // Comes last, so the race starts with its format and its automatic save and print settings in
    // place.
    StartReset(p);
    return p;
}

TEST_F(FinishCheck, UnwritableSummaryLeavesTheRaceOverSkipsTheLapFileAndIsTold) {
    TwoLapRaceWonWithoutADataFolder(0);
    EXPECT_EQ(race.RaceOver, 1);
    EXPECT_EQ(program.MainForm().cmdStart.Caption, "Reset");
    // A single box also shows that the lap file was not attempted, as that would have reported
    // itself.
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "File " + program.Path("\\data\\Sum-2 Lap Race261216_1405.txt") +
                                             " could not be saved: Path not found");
    EXPECT_EQ(bench.ui.messages[0].title, "File Not Saved");
}

// A disk that fills up at race end: the race ends as always (its printout too), then a box names the report
// file that was not written and why; the results stay in the windows, to be saved by hand elsewhere.
TEST_F(FinishCheck, AReportFileAFullDiskRefusesIsToldAfterTheRaceOverSteps) {
    const struct {
        const char* what;
        bool roomForTheSummary;
        std::string refused;
        std::vector<std::string> written;
        int documentsAtTheBox; // the lap file tells its own outcome as it is written, before the printout
    } cases[] = {
        {"no room at all", false, "Sum-2 Lap Race261216_1405.txt", {}, 1},
        {"room for the summary file only", true, "Laps-2 Lap Race261216_1405.txt",
         {"Sum-2 Lap Race261216_1405.txt"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestBench local;
        // Declared after the bench, so the small file system goes away before the folder it sits
        // in.
        SmallFileSystem disk(local.folder.File("Data"), 64 * 1024);
        if (!disk.Failure().empty())
            GTEST_SKIP() << "a full disk needs a small tmpfs: " << disk.Failure();
        const std::string filler = local.folder.File("Data/filler");
        // The disk is filled to the brim first. To make room, the filler is rounded down to whole
        // pages and then loses one more: 61440 bytes would become 57344.
        FillUp(filler);
        // One page of the file system free again: a small summary file fits, a lap file after it does not.
        if (c.roomForTheSummary)
            std::filesystem::resize_file(filler, std::filesystem::file_size(filler) / 4096 * 4096 - 4096);
        Program& p = TwoLapRaceWithAutoSave(local, 1);
        // Set by hand, so that finding it still true at the end shows that a refused file did not
        // count as saved.
        p.Race.LapsUnsaved = true;
        for (int32_t ms : {1000, 21000, 41000})
            CountLap(p, 1, ms);
        // Neither of the expected values, so a box that did not appear is told apart from one
        // shown before printing.
        int documentsAtTheBox = -1;
        local.ui.onMessage = [&](const ShownMessage& m) {
            if (m.title == "File Not Saved")
                documentsAtTheBox = local.printer.documents;
        };
        // The loop stops as soon as the race is over; three ticks leave room for the repaint that
        // the check needs.
        for (int tick = 0; tick < 3 && p.Race.RaceOver == 0; ++tick) {
            p.Race.RaceClockMs = 41000 + 10 * tick;
            CheckFinish(p);
            UpdateRaceScreen(p);
        }
        EXPECT_EQ(p.Race.RaceOver, 1);
        EXPECT_EQ(p.MainForm().cmdStart.Caption, "Reset");
        ASSERT_FALSE(local.ui.messages.empty());
        const ShownMessage& box = local.ui.messages.front();
        EXPECT_EQ(box.text, "File " + p.Path("\\data\\" + c.refused) + " could not be saved: Device unavailable");
        EXPECT_EQ(box.title, "File Not Saved");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(documentsAtTheBox, c.documentsAtTheBox);
        // Printed once in both cases, whichever side of the box it fell on.
        EXPECT_EQ(local.printer.documents, 1);
        EXPECT_EQ(local.ui.messages.size(), 1u);
        std::vector<std::string> expected = c.written;
        // The filler is in the folder as well, and the names are sorted to match the listing.
        expected.push_back("filler");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FolderNames(local.folder.File("Data")), expected) << "no part of a refused file is left";
        EXPECT_TRUE(p.Race.LapsUnsaved);

        // Saved by hand from the summary window into a folder with room.
        p.MainForm().mnuSummary_Click();
        // The target lies in the program folder, outside the full disk.
        local.ui.saveAnswers.push_back(local.folder.File("Sum by hand.txt"));
        p.SummaryObject().mnuSave_Click();
        EXPECT_EQ(local.ui.messages.back().title, "File Saved");
        EXPECT_NE(local.folder.Read("Sum by hand.txt").find("0:21.000"), std::string::npos)
            << local.folder.Read("Sum by hand.txt");
        p.SummaryObject().Unload();
    }
}

TEST_F(FinishCheck, AutoPrintPrintsTheSummaryAfterTheReportFiles) {
    const struct {
        const char* what;
        int16_t autoPrint;
        bool printerFails;
        int documents;
        std::vector<std::string> messages;
    } cases[] = {
        {"Auto Print off", 0, false, 0, {"File Saved"}},
        {"Auto Print on", 1, false, 1, {"File Saved"}},
        {"Auto Print on without a printer", 1, true, 0, {"File Saved", "Quorvel690"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestBench local;
        // 1 makes the printer fail on its first use, 0 leaves it working.
        local.printer.failAt = c.printerFails ? 1 : 0;
        Program& p = TwoLapRaceWithAutoSave(local, c.autoPrint);
        for (int32_t ms : {1000, 21000, 41000})
            CountLap(p, 1, ms);
        for (int tick = 0; tick < 2; ++tick) {
            p.Race.RaceClockMs = 41000 + 10 * tick;
            CheckFinish(p);
            UpdateRaceScreen(p);
        }
        EXPECT_EQ(p.Race.RaceOver, 1);
        EXPECT_EQ(local.printer.documents, c.documents);
        std::vector<std::string> titles;
        for (const ShownMessage& m : local.ui.messages)
            titles.push_back(m.title);
        // The order matters as much as the titles: the printer's error box has to follow the box
        // for the saved lap file.
        EXPECT_EQ(titles, c.messages);
        if (c.printerFails) {
            EXPECT_EQ(local.ui.messages[1].text.find("Error 484 ("), 0u);
        }
        if (c.documents == 1) {
            // The column heading is the seventh line printed and one racer line follows, which
            // gives eight in all.
            EXPECT_EQ(local.printer.lines[6].text.find("     POS   Name"), 0u);
            EXPECT_EQ(local.printer.lines.size(), 8u) << "one racer line";
        }
        EXPECT_TRUE(local.folder.Exists("Data/Sum-2 Lap Race261216_1405.txt"));
        EXPECT_TRUE(local.folder.Exists("Data/Laps-2 Lap Race261216_1405.txt"));
    }
}

// Without a printer the race end's printout waits in its error box until someone answers it; the race's
// report files are on the disk, whole, while that box is open.
TEST_F(FinishCheck, TheReportFilesAreWrittenBeforeAFailedPrintoutsBoxOpens) {
    const struct {
        const char* what;
        bool lapRace;
        std::vector<int32_t> crossings;
        int32_t finishMs; // the leader's crossing after the checkered flag (0: none)
        std::vector<std::string> files; // in the data folder, written by the time the box opens
    } cases[] = {
        {"lap race",
         true,
         {1000, 21000, 41000},
         0,
         {"Sum-2 Lap Race261216_1405.txt", "Laps-2 Lap Race261216_1405.txt"}},
        {"timed race", false, {1000, 21000, 41000}, 61005, {"Sum-1 Minute Race261216-1405.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestBench local;
        // Built by hand instead of through the two-lap helper, because one of the cases is a timed
        // race.
        WriteSilentSoundOptions(local.folder);
        Program& p = *local.program;
        p.SoundForm();
        p.Format = RaceFormat{};
        if (c.lapRace) {
            p.Format.IsLapRace = -1;
            p.Format.RaceLaps = 2;
            p.RaceTitle = "2 Lap Race";
        } else {
            p.Format.IsTimedRace = -1;
            p.Format.RaceMinutes = 1;
            p.RaceTitle = "1 Minute Race";
        }
        p.Settings.LapBase = 0;
        p.Settings.AutoSave = 1;
        p.Settings.AutoPrint = 1;
        // Makes the printout fail and so opens the error box that the checks below run under.
        local.printer.failAt = 1;
        StartReset(p);
        for (int32_t ms : c.crossings)
            CountLap(p, 1, ms);
        int printerBoxes = 0;
        // Runs while the box is open, so the files are looked at on disk at that moment and not
        // after the race end has finished.
        local.ui.onMessage = [&](const ShownMessage& m) {
            if (m.text.rfind("Error 484 (", 0) != 0)
                return;
            ++printerBoxes;
            EXPECT_EQ(p.Race.RaceOver, 1);
            for (const std::string& file : c.files) {
                SCOPED_TRACE(file);
                ASSERT_TRUE(local.folder.Exists("Data/" + file));
                const std::string text = local.folder.Read("Data/" + file);
                // Title at the start and a racer's line further on: the file is complete, not just
                // created.
                EXPECT_EQ(text.rfind(p.RaceTitle, 0), 0u);
                EXPECT_NE(text.find("\r\n 1 \t"), std::string::npos) << "the racer's line";
            }
        };
        for (int tick = 0; tick < 3 && p.Race.RaceOver == 0; ++tick) {
            p.Race.RaceClockMs = 61000 + 10 * tick;
            CheckFinish(p);
            // In the timed race the clock stands at 61000, past the minute, when the flag is
            // checked; the crossing at 61005 then falls after the flag and before the next tick at
            // 61010.
            if (tick == 0 && c.finishMs != 0)
                CountLap(p, 1, c.finishMs);
            UpdateRaceScreen(p);
        }
        EXPECT_EQ(p.Race.RaceOver, 1);
        // Also proves that the checks inside the handler were run at all.
        EXPECT_EQ(printerBoxes, 1);
        EXPECT_EQ(local.ui.messages.back().text.rfind("Error 484 (", 0), 0u) << "the printout comes last";
    }
}

// A summary file that cannot be written ends the race end's file steps, not its printout.
TEST_F(FinishCheck, UnwritableSummaryStillPrintsTheSummary) {
    TwoLapRaceWonWithoutADataFolder(1);
    EXPECT_EQ(race.RaceOver, 1);
    EXPECT_EQ(bench.printer.documents, 1);
    ASSERT_EQ(bench.ui.messages.size(), 1u) << "no lap file, so no File Saved box";
    EXPECT_EQ(bench.ui.messages[0].title, "File Not Saved");
}

// The checkered flag's sound may wait in a message box (a missing file) while the race ticks on under it:
// the finish laps and the grace time are in place already, so the race ends under the box. Returns the race
// clock at race over; flag 2 crosses once more at `secondCrossesAt` (0: never).
int32_t RaceOverUnderTheCheckeredSound(FinishCheck& t, int32_t secondCrossesAt);

TEST_F(FinishCheck, TheRaceEndsAtTheDeadlineWhileTheCheckeredFlagSoundWaits) {
    // At 71010 the clock equals the deadline and the race goes on; the next tick of 10 ends it.
    EXPECT_EQ(RaceOverUnderTheCheckeredSound(*this, 0), 71020);
}

TEST_F(FinishCheck, TheRaceEndsWhenAllCrossedWhileTheCheckeredFlagSoundWaits) {
    // Flag 2 crosses with the clock at 60000, well before the deadline of 71010, and the tick that
    // follows finds nobody left to wait for.
    EXPECT_EQ(RaceOverUnderTheCheckeredSound(*this, 60000), 60010);
}

TEST_F(FinishCheck, PracticeHasNoFinish) {
    program.Format = RaceFormat{};
    program.Format.IsPractice = -1;
    StartRace(0);
    // Laps, clock and a numeric lap cell are all put where a finish could follow in another
    // format, so practice itself is what holds the flags back.
    race.LapCount[1] = 100;
    race.RaceClockMs = 100000000;
    program.MainForm().lblLapNum[1].Caption = "100";
    CheckFinish(program);
    EXPECT_FALSE(race.CheckeredShown);
    EXPECT_EQ(race.RaceOver, 0);
}

} // namespace
} // namespace qv::test
