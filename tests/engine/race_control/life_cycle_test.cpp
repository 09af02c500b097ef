/*
 * Drives the main window's Start button through a race's life: start, abort, race over and reset.
 * One button does all of this, and its caption (Start, Abort or Reset) decides what the next click
 * does, so a test must keep the clicks in order. Questions are answered from the bench's list of
 * answers, and shown boxes are collected in its messages. The tests then check the race state, the
 * controls, the serial port, the race timer and the day's summary file, which gets a block at each
 * Reset click, with failures of the disk included.
 */
#include "race_fixture.h"

#include "file_faults.h"

#include "race_control/finish_check.h"
#include "race_control/race_screen.h"
#include "race_setup/race_format_form.h"
#include "race_setup/settings_form.h"

#include <algorithm>
#include <filesystem>

namespace qv::test {
namespace {

// Sets up a two-lap race with lap base 0 and instant start, so that one click on Start has the
// race running and two crossings complete it. The on and off settings use -1 for on.
class LifeCycle : public RaceTest {
protected:
    frmKv40Timer& main = program.MainForm();

    void SetUp() override {
        program.Format = RaceFormat{};
        program.Format.IsLapRace = -1;
        program.Format.RaceLaps = 2;
        program.Settings.InstantStart = -1;
        program.Settings.LapBase = 0;
        bench.folder.Write("images/GreenFlagblack.bmp", "BM");
        main.reset();
        // The first reset loads the race-format dialog, which reports its missing file.
        bench.ui.messages.clear();
    }
    // A whole two-lap race for flag 1 up to its end.
    void RunRaceToTheEnd() {
        // This click starts a race only while the caption is "Start", so a race before it must
        // have been aborted or reset.
        main.cmdStart_Click();
        Cross(1, 1000);
        Cross(1, 21000);
        // The clock is set by hand to the time of the last crossing, and the screen is updated
        // before the finish check, which ends the race and turns the caption to "Reset".
        race.RaceClockMs = 21000;
        UpdateRaceScreen(program);
        CheckFinish(program);
        ASSERT_EQ(main.cmdStart.Caption, "Reset");
    }
    // Counts the race blocks in the day's summary by their column heading, which occurs once in a
    // block.
    int DailyBlocks() {
        std::string daily = bench.folder.Read("Data/SummaryAllToday_26Dec16.txt");
        int blocks = 0;
        for (size_t at = daily.find("pos\t"); at != std::string::npos; at = daily.find("pos\t", at + 1))
            ++blocks;
        return blocks;
    }
};

TEST_F(LifeCycle, InstantStartRunsTheRaceAtOnce) {
    // Leftovers of an earlier race, the count, the stamp and the waiting serial bytes, are planted
    // so that the checks below show the start clearing them.
    race.LapCount[3] = 7;
    race.RaceStamp = "old";
    bench.serial.input = "stale bytes";
    main.cmdStart_Click();
    EXPECT_EQ(main.cmdStart.Caption, "Abort");
    EXPECT_TRUE(bench.raceTimer.Enabled());
    EXPECT_TRUE(bench.serial.rts);
    EXPECT_TRUE(bench.serial.input.empty()) << "waiting input is thrown away";
    EXPECT_EQ(race.RaceClockMs, 0);
    EXPECT_EQ(race.LapCount[3], 0);
    EXPECT_EQ(race.RaceStamp, "");
    // Both reports count as unsaved from the start on; a later Reset bases its question on these
    // two marks.
    EXPECT_TRUE(race.LapsUnsaved);
    EXPECT_TRUE(race.SummaryUnsaved);
    EXPECT_FALSE(main.mnuFile.Enabled);
    EXPECT_FALSE(main.mnuRaceFormat.Enabled);
    EXPECT_TRUE(main.imgFlag.Visible);
    EXPECT_EQ(main.imgFlag.Picture, bench.folder.File("images/GreenFlagblack.bmp"));
}

TEST_F(LifeCycle, PracticeStartsInstantlyWhateverTheStartMethod) {
    program.Format = RaceFormat{};
    program.Format.IsPractice = -1;
    // All three settings would delay or change the start of a race, yet the practice must be
    // running after the single click.
    program.Settings.InstantStart = 0;
    program.Settings.FormulaOneStart = -1;
    program.Settings.StartDelay = 30;
    main.cmdStart_Click();
    EXPECT_EQ(main.cmdStart.Caption, "Abort");
    EXPECT_TRUE(bench.raceTimer.Enabled());
}

// A race without type or length could never end: Start opens the race-format dialog instead.
TEST_F(LifeCycle, StartWithoutARaceFormatOpensTheRaceFormatDialog) {
    RaceFormat none, timedWithoutMinutes, lapsWithoutLaps;
    timedWithoutMinutes.IsTimedRace = -1;
    lapsWithoutLaps.IsQualifyLaps = -1;
    // The three formats have no type and no length, a timed race without minutes, and lap
    // qualifying without laps. The caption stays "Start" each time, so the next round can click
    // again.
    for (const RaceFormat& format : {none, timedWithoutMinutes, lapsWithoutLaps}) {
        program.Format = format;
        std::vector<Form*> shown;
        bench.ui.onModal = [&shown](Form& form) { shown.push_back(&form); };
        main.cmdStart_Click();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], &program.RaceFormatForm());
        EXPECT_EQ(main.cmdStart.Caption, "Start");
        EXPECT_FALSE(bench.raceTimer.Enabled());
        EXPECT_TRUE(main.mnuFile.Enabled);
        EXPECT_TRUE(main.mnuRaceFormat.Enabled);
    }
    // Once a length is chosen the same click starts the race.
    program.Format.RaceLaps = 3;
    main.cmdStart_Click();
    EXPECT_EQ(main.cmdStart.Caption, "Abort");
}

TEST_F(LifeCycle, AbortAnsweredNoChangesNothingAndYesClearsTheScreen) {
    main.cmdStart_Click();
    Cross(2, 5000);
    race.RaceClockMs = 5000;
    UpdateRaceScreen(program);
    // With No the click must leave the race running: the caption, timer and clock keep their
    // values, and the next click asks again.
    bench.ui.answers = {MsgResult::No};
    main.cmdStart_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].title, "Abort");
    EXPECT_EQ(bench.ui.messages[0].text, "All Data will be lost\r\nAre you sure you want to abort?");
    EXPECT_EQ(bench.ui.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(main.cmdStart.Caption, "Abort");
    EXPECT_TRUE(bench.raceTimer.Enabled());
    EXPECT_EQ(race.RaceClockMs, 5000);

    bench.ui.answers = {MsgResult::Yes};
    main.cmdStart_Click();
    EXPECT_EQ(main.cmdStart.Caption, "Start");
    EXPECT_FALSE(bench.raceTimer.Enabled());
    EXPECT_FALSE(bench.serial.rts);
    EXPECT_FALSE(main.imgFlag.Visible);
    EXPECT_FALSE(main.lblRaceOver.Visible);
    EXPECT_EQ(race.RaceClockMs, 0);
    EXPECT_FALSE(race.LapsUnsaved);
    EXPECT_EQ(main.lblLapNum[1].Caption, "");
    EXPECT_EQ(main.lblName[1].Caption, "");
    EXPECT_EQ(race.LapCount[2], 1) << "the aborted race stays in memory until the next Start";
}

TEST_F(LifeCycle, AbortAfterTheRaceIsOverAsksNothing) {
    RunRaceToTheEnd();
    // The finished race shows "Reset", so the caption is changed by hand to reach the abort path
    // with the race over, where no running race can be lost.
    main.cmdStart.Caption = "Abort";
    bench.ui.messages.clear();
    main.cmdStart_Click();
    EXPECT_TRUE(bench.ui.messages.empty());
    EXPECT_EQ(main.cmdStart.Caption, "Start");
    EXPECT_EQ(race.RaceOver, 0);
}

TEST_F(LifeCycle, ResetAsksAboutUnsavedReports) {
    struct Case {
        bool summary, laps;
        const char* title; // nullptr: no question
        const char* text;
    };
    const Case cases[] = {
        {true, true, "Files not saved", "Summary & Lap files have not be saved.\r\nDo you want to Reset?"},
        {true, false, "Summary not saved", "Summary file has not be saved.\r\nDo you want to Reset?"},
        {false, true, "Laps not saved", "Lap file has not be saved.\r\nDo you want to Reset?"},
        {false, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Each case needs a race of its own, because the final click of the case before resets
        // everything and leaves the caption at "Start".
        RunRaceToTheEnd();
        // The marks are overwritten after the race to reach all four combinations, whatever the
        // race itself left in them.
        race.SummaryUnsaved = c.summary;
        race.LapsUnsaved = c.laps;
        bench.ui.messages.clear();
        if (c.title) {
            bench.ui.answers = {MsgResult::No};
            main.cmdStart_Click();
            ASSERT_EQ(bench.ui.messages.size(), 1u);
            EXPECT_EQ(bench.ui.messages[0].title, c.title);
            EXPECT_EQ(bench.ui.messages[0].text, c.text);
            EXPECT_EQ(bench.ui.messages[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(main.cmdStart.Caption, "Reset") << "No keeps the race over";
            // Answers the click below, which the case without a question shares; there no box uses
            // an answer.
            bench.ui.answers = {MsgResult::Yes};
        }
        main.cmdStart_Click();
        EXPECT_EQ(main.cmdStart.Caption, "Start") << (c.title ? c.title : "no question");
        EXPECT_FALSE(race.SummaryUnsaved);
        EXPECT_FALSE(race.LapsUnsaved);
        EXPECT_EQ(race.LapCount[1], 0);
        // Slot 1 held 1.0 s from the crossing at 1000, so a zero shows that Reset clears the lap
        // table, unlike Abort, which keeps the race in memory.
        EXPECT_FLOAT_EQ(race.LapTimesArray[1][1], 0.0f);
    }
}

TEST_F(LifeCycle, EveryResetClickAppendsTheRaceToTheDailySummary) {
    RunRaceToTheEnd();
    // The race is appended before the answer takes effect, so the two clicks refused with No write
    // a block as well, and the three clicks leave three blocks.
    bench.ui.answers = {MsgResult::No, MsgResult::No, MsgResult::Yes};
    main.cmdStart_Click();
    main.cmdStart_Click();
    main.cmdStart_Click();
    EXPECT_EQ(main.cmdStart.Caption, "Start");
    EXPECT_EQ(DailyBlocks(), 3);
}

TEST_F(LifeCycle, ResetWithoutDataFolderReportsAndStillClears) {
    RunRaceToTheEnd();
    std::filesystem::remove_all(bench.folder.File("Data"));
    // With nothing marked unsaved Reset asks no question, so the one message expected below is the
    // failed save.
    race.SummaryUnsaved = false;
    race.LapsUnsaved = false;
    main.cmdStart_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "File " + bench.folder.File("Data/SummaryAllToday_26Dec16.txt") +
                                             " could not be saved: Path not found");
    EXPECT_EQ(main.cmdStart.Caption, "Start");
}

// A day's summary on a disk that fills up part way through a race's block keeps no part of that block: the
// operator is told, and the next Reset, with room again, appends its race on a line of its own.
TEST_F(LifeCycle, ADailySummaryThatDoesNotFitLeavesNoFragment) {
    SmallFileSystem disk(bench.folder.File("Data"), 64 * 1024);
    if (!disk.Failure().empty())
        GTEST_SKIP() << "a full disk needs a small tmpfs: " << disk.Failure();
    const std::string daily = "Data/SummaryAllToday_26Dec16.txt";
    // Earlier races that end a little before a page of the file system, so that the next block needs a new
    // page and is cut there.
    std::string earlier;
    // The line has 21 characters, so the loop stops at 194 lines or 4074 bytes, 22 bytes before
    // the end of a 4096-byte page.
    while (earlier.size() < 4096 - 40)
        earlier += "Demo - earlier race\r\n";
    bench.folder.Write(daily, earlier);
    // The filler comes after the earlier races are written, as those need room themselves.
    FillUp(bench.folder.File("Data/filler"));

    RunRaceToTheEnd();
    race.SummaryUnsaved = false;
    race.LapsUnsaved = false;
    main.cmdStart_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text,
              "File " + bench.folder.File(daily) + " could not be saved: Device unavailable");
    EXPECT_EQ(bench.ui.messages[0].title, "File Not Saved");
    EXPECT_EQ(main.cmdStart.Caption, "Start");
    // The whole file is compared, so even a few bytes of the cut block in the rest of the page
    // would show.
    EXPECT_EQ(bench.folder.Read(daily), earlier);

    std::filesystem::remove(bench.folder.File("Data/filler"));
    bench.ui.messages.clear();
    // The failed save still brought the caption back to "Start", which this second race depends
    // on.
    RunRaceToTheEnd();
    race.SummaryUnsaved = false;
    race.LapsUnsaved = false;
    main.cmdStart_Click();
    EXPECT_TRUE(bench.ui.messages.empty());
    const std::string after = bench.folder.Read(daily);
    ASSERT_EQ(after.substr(0, earlier.size()), earlier);
    // A search limited to position 0 tests for a prefix: the new block must begin right where the
    // earlier races end.
    EXPECT_EQ(after.substr(earlier.size()).rfind(program.RaceTitle + "12/16/2026 ", 0), 0u)
        << after.substr(earlier.size(), 80);
    // The lines of the earlier races hold no column heading, so the single block found is the
    // second race's.
    EXPECT_EQ(DailyBlocks(), 1);
}

TEST_F(LifeCycle, ResetClearsTheScreenAndShowsTheRaceLength) {
    // The rows take the colours the settings dialog's colour labels show.
    program.SettingsForm().lblTrackColor[4].BackColor = 0x00FF00;
    program.Racers.RacerName[4] = "Eve";
    program.FlagID[4] = "1234567";
    main.lblLapNum[4].Caption = "9";
    main.lblRaceOver.Visible = true;
    race.CheckeredShown = race.WhiteShown = true;
    program.Format = RaceFormat{};
    program.Format.IsTimedRace = -1;
    program.Format.RaceMinutes = 10;
    main.reset();
    EXPECT_EQ(main.lblLapNum[4].Caption, "");
    EXPECT_EQ(main.lblName[4].Caption, "");
    // Without a flag ID the label falls back to the flag's number.
    EXPECT_EQ(main.lblID[4].Caption, "4");
    EXPECT_EQ(main.lblBest[4].BackColor, 0x00FF00);
    EXPECT_EQ(program.Racers.RacerName[4], "");
    EXPECT_EQ(program.FlagID[4], "");
    EXPECT_FALSE(main.lblRaceOver.Visible);
    EXPECT_FALSE(race.CheckeredShown || race.WhiteShown);
    EXPECT_EQ(main.lblClock.Caption, "10:00");
    EXPECT_EQ(main.lblClock.ForeColor, kRed) << "the caption refresh colours a stopped timed clock red";
    EXPECT_EQ(main.cmdStart.Caption, "Start");
}

} // namespace
} // namespace qv::test
