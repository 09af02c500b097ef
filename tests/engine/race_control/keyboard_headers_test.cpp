/*
 * Drives the main window's handlers directly, with no real keyboard or mouse, and checks what they
 * leave behind in the race data, the captions, the stored files and the bench's record of sounds,
 * beeps and pointer shapes. One fixture seeds every flag with a known best lap and lap count, so a
 * key's effect reads as a difference from that seed. The other switches between practice and lap
 * race, because the header and cell clicks behave differently in each. Start button captions and
 * the race timer are set by hand to imitate a running race.
 */
#include "race_fixture.h"

namespace qv::test {
namespace {

class Keyboard : public RaceTest {
protected:
    frmKv40Timer& main = program.MainForm();
    // Seeding comes after StartRace so that these values are the ones the test starts from. Each
    // flag gets its own best lap, 20001 for flag 1 and so on, and 5 laps, which leaves room to see
    // a change in either direction.
    void SetUp() override {
        StartRace(-1);
        for (int f = 1; f <= FlagCount; ++f)
            race.BestLapMs[f] = 20000 + f;
        race.LapCount.fill(5);
    }
    std::vector<int> ClearedBest() const {
        std::vector<int> cleared;
        for (int f = 1; f <= FlagCount; ++f)
            if (race.BestLapMs[f] == NoBestLap)
                cleared.push_back(f);
        return cleared;
    }
    // Reports direction only: flag 5 going from 5 laps to 4 gives -5, and flag 12 going to 6 gives
    // 12. A change of two laps would look the same as a change of one.
    std::vector<int> ChangedLaps() const {
        std::vector<int> changed;
        for (int f = 1; f <= FlagCount; ++f)
            if (race.LapCount[f] != 5)
                changed.push_back(f * (race.LapCount[f] > 5 ? 1 : -1));
        return changed;
    }
};

TEST_F(Keyboard, LapAndBestLapCommands) {
    const int shift = vbShiftMask, ctrl = vbCtrlMask, alt = vbAltMask;
    struct Case {
        int key, shift;
        std::vector<int> cleared; // flags whose best lap is cleared
        std::vector<int> laps;    // +flag: a lap added, -flag: a lap removed
    };
    // Digits pick flags 1 to 9, and 0 picks flag 10. On the digit row Shift alone adds a lap and
    // Ctrl alone removes one, so reaching flag 12 takes Shift and Ctrl together, or Alt. On the
    // number pad Ctrl alone adds ten and Shift changes nothing. The last two rows expect no effect
    // at all.
    const std::vector<Case> cases = {
        {'3', 0, {3}, {}},
        {'3', alt, {13}, {}},
        {vbKeyNumpad0 + 3, 0, {3}, {}},
        {'2', shift | ctrl, {12}, {}},
        {vbKeyNumpad0 + 2, ctrl, {12}, {}},
        {vbKeyNumpad0 + 7, shift, {7}, {}},
        {'0', 0, {10}, {}},
        {vbKeyNumpad0, alt, {10}, {}},
        {'R', ctrl, {}, {-14}},
        {'W', shift, {}, {12}},
        {'1', shift, {}, {1}},
        {'5', ctrl, {}, {-5}},
        {'0', shift, {}, {10}},
        {'Q', shift | ctrl, {}, {}},
        {'B', shift, {}, {}},
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, not per case; without this call, flags changed
        // by earlier cases would show up in later ones.
        SetUp();
        main.Form_KeyDown(c.key, c.shift);
        EXPECT_EQ(ClearedBest(), c.cleared) << "key " << c.key << " shift " << c.shift;
        EXPECT_EQ(ChangedLaps(), c.laps) << "key " << c.key << " shift " << c.shift;
    }
}

TEST_F(Keyboard, HeaderAndFontKeysWorkWithAnyShiftState) {
    main.Form_KeyDown(vbKeyF5, vbShiftMask);
    EXPECT_EQ(main.lblBestLap.Caption, "MPH");
    main.Form_KeyDown(vbKeyF4, vbCtrlMask);
    EXPECT_EQ(main.lblLag.Caption, "Lag First");
    main.Form_KeyDown(vbKeyF9, vbCtrlMask);
    // One step up from the design size of 15.75 lands on 17, and the step down that follows lands
    // on 16, not back on 15.75.
    EXPECT_DOUBLE_EQ(main.lblName[1].FontSize, 17);
    main.Form_KeyDown(vbKeyF8, vbAltMask);
    EXPECT_DOUBLE_EQ(main.lblName[1].FontSize, 16);
    EXPECT_DOUBLE_EQ(main.lblBest[14].FontSize, 16);
}

TEST_F(Keyboard, HoldingShiftOneAddsALapPerRepeatWithItsSound) {
    for (int i = 0; i < 3; ++i)
        main.Form_KeyDown('1', vbShiftMask);
    // The seed of 5 plus three repeats gives 8.
    EXPECT_EQ(race.LapCount[1], 8);
    EXPECT_EQ(bench.sound.played, (std::vector<std::string>(3, "Add Lap.wav")));
}

class Headers : public RaceTest {
protected:
    frmKv40Timer& main = program.MainForm();
    void Format(bool practice) {
        // Starting from a fresh format keeps the flag of an earlier call from staying set beside
        // the new one.
        program.Format = RaceFormat{};
        if (practice)
            program.Format.IsPractice = -1;
        else
            program.Format.IsLapRace = -1;
    }
};

TEST_F(Headers, BestHeaderCycles) {
    Format(false);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        main.lblBestLap_Click();
        seen.push_back(main.lblBestLap.Caption);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"MPH", "Median", "Best Lap", "MPH"}));
    Format(true);
    // Practice leaves Median out of the cycle, but a caption still there from a lap race must find
    // its way back to Best Lap.
    main.lblBestLap.Caption = "Median";
    main.lblBestLap_Click();
    EXPECT_EQ(main.lblBestLap.Caption, "Best Lap");
    main.lblBestLap_Click();
    EXPECT_EQ(main.lblBestLap.Caption, "MPH");
    main.lblBestLap_Click();
    EXPECT_EQ(main.lblBestLap.Caption, "Best Lap");
}

TEST_F(Headers, LagHeaderCyclesAndIsStored) {
    Format(false);
    // A blank caption enters the cycle at Lag Behind; from there it runs Lag First, Median, Lag
    // Behind.
    main.lblLag.Caption = "";
    main.lblLag_Click();
    EXPECT_EQ(main.lblLag.Caption, "Lag Behind");
    EXPECT_EQ(bench.folder.Read("Kv40RaceLag.dat"), "\"Lag Behind\"\r\n");
    main.lblLag_Click();
    main.lblLag_Click();
    EXPECT_EQ(main.lblLag.Caption, "Median");
    main.lblLag_Click();
    EXPECT_EQ(main.lblLag.Caption, "Lag Behind");
    main.lblLag_Click();
    EXPECT_EQ(bench.folder.Read("Kv40RaceLag.dat"), "\"Lag First\"\r\n");
    // Nine letters, two quotes and the line end make 13 bytes, one fewer than for Lag Behind, so
    // nothing of the longer text may remain.
    EXPECT_EQ(bench.folder.Read("Kv40RaceLag.dat").size(), 13u);

    Format(true);
    main.lblLag.Caption = "Median";
    main.lblLag_Click();
    // In practice the click leaves Median in place, yet still writes it over the stored Lag First.
    EXPECT_EQ(main.lblLag.Caption, "Median");
    EXPECT_EQ(bench.folder.Read("Kv40RaceLag.dat"), "\"Median\"\r\n");
}

TEST_F(Headers, BestCellClearsOnlyWhileTheRaceRuns) {
    Format(false);
    StartRace(-1);
    race.BestLapMs[6] = 20000;
    race.LapCount[6] = 3;
    race.RaceTimeMs[6] = 60000;
    UpdateRaceScreen(program);
    // The click takes a screen row, not a flag. Flag 6, the one given laps here, must stand in row
    // 1 for the checks below to look at the right racer.
    ASSERT_EQ(race.RacerAtRow[1], 6);
    main.lblBest_Click(1);
    EXPECT_EQ(race.BestLapMs[6], 20000) << "the race timer is stopped";
    EXPECT_EQ(bench.ui.beeps, 0);
    // From here the timer no longer blocks the click, so the MPH caption alone must account for
    // the best lap surviving.
    bench.raceTimer.SetEnabled(true);
    main.lblBestLap.Caption = "MPH";
    main.lblBest_Click(1);
    EXPECT_EQ(race.BestLapMs[6], 20000) << "only in Best Lap mode";
    main.lblBestLap.Caption = "Best Lap";
    main.lblBest_Click(1);
    EXPECT_EQ(race.BestLapMs[6], NoBestLap);
    EXPECT_EQ(main.lblBest[1].Caption, "");
    EXPECT_EQ(bench.ui.beeps, 1);
}

TEST_F(Headers, BestCellInPracticeClearsThatRowsFlagAndBeepsOnlyWhileRunning) {
    Format(true);
    StartRace(-1);
    race.BestLapMs[4] = 20000;
    // In practice row 4 is flag 4, so no screen update is needed first, and the best lap is
    // cleared even with the timer stopped.
    main.lblBest_Click(4);
    EXPECT_EQ(race.BestLapMs[4], NoBestLap);
    EXPECT_EQ(bench.ui.beeps, 0);
    race.BestLapMs[4] = 20000;
    bench.raceTimer.SetEnabled(true);
    main.lblBest_Click(4);
    EXPECT_EQ(race.BestLapMs[4], NoBestLap);
    EXPECT_EQ(bench.ui.beeps, 1);
}

TEST_F(Headers, FontSizeLimits) {
    main.ReduceFontSize();
    EXPECT_DOUBLE_EQ(main.lblName[1].FontSize, 15.75) << "F8 at the design size changes nothing";
    for (int i = 0; i < 30; ++i)
        main.IncreaseFontSize();
    EXPECT_DOUBLE_EQ(main.lblName[1].FontSize, 39);
    for (int i = 0; i < 30; ++i)
        main.ReduceFontSize();
    // Stepping down stops at 16, so the design size of 15.75 is not reached again once the font
    // has grown.
    EXPECT_DOUBLE_EQ(main.lblName[1].FontSize, 16);

    main.lblClock.FontSize = 78;
    main.lblClock_MouseDown(vbLeftButton);
    EXPECT_DOUBLE_EQ(main.lblClock.FontSize, 78);
    // A left click enlarges the clock, here from 32.25 to 34, and 78 is its ceiling; at 12 neither
    // the right nor the middle button changes it.
    main.lblClock.FontSize = 32.25;
    main.lblClock_MouseDown(vbLeftButton);
    EXPECT_DOUBLE_EQ(main.lblClock.FontSize, 34);
    main.lblClock.FontSize = 12;
    main.lblClock_MouseDown(vbRightButton);
    EXPECT_DOUBLE_EQ(main.lblClock.FontSize, 12);
    main.lblClock_MouseDown(vbMiddleButton);
    EXPECT_DOUBLE_EQ(main.lblClock.FontSize, 12);
}

TEST_F(Headers, RaceFormatHeaderOpensTheDialogOnlyWhenIdle) {
    int opened = 0;
    bench.ui.onModal = [&](Form&) { ++opened; };
    main.lblRaceFormat_Click();
    EXPECT_EQ(opened, 1);
    // The caption alone marks the race as under way here; no race is started.
    main.cmdStart.Caption = "Abort";
    main.lblRaceFormat_Click();
    EXPECT_EQ(opened, 1);
}

TEST_F(Headers, PointerAndToolTips) {
    Format(false);
    main.MouseMove(frmKv40Timer::Area::BestHeader);
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Hand);
    EXPECT_EQ(main.lblBestLap.ToolTipText, "Click to toggle between \"Best Lap\" and \"MPH\" and \"Median\"");
    main.MouseMove(frmKv40Timer::Area::Background);
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
    Format(true);
    main.MouseMove(frmKv40Timer::Area::LagHeader);
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
    EXPECT_EQ(main.lblLag.ToolTipText, "");
    main.MouseMove(frmKv40Timer::Area::BestCell, 3);
    EXPECT_EQ(main.lblBest[3].ToolTipText, "");
    // The best lap cell offers its hand pointer and tip in practice only once the timer runs.
    bench.raceTimer.SetEnabled(true);
    main.MouseMove(frmKv40Timer::Area::BestCell, 3);
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Hand);
    EXPECT_EQ(main.lblBest[3].ToolTipText, "Click to reset \"Best Lap\"");
}

TEST_F(Headers, ResizeKeepsTheStartButtonAndLogoInProportion) {
    main.Form_Resize(375, 800, 1950);
    EXPECT_EQ(main.cmdStartHeight, 570);
    // The logo takes 0.38 of the third argument: 1950 gives 741, and 1000 below gives 380.
    EXPECT_EQ(main.imgKestrlonHeight, 741);
    main.Form_Resize(500, 800, 1000);
    EXPECT_EQ(main.cmdStartHeight, 800);
    EXPECT_EQ(main.imgKestrlonHeight, 380);
}

} // namespace
} // namespace qv::test
