/*
 * Feeds crossings, given as a flag number and a race time in milliseconds, to the lap counter and
 * checks what follows: the race state, the minimum-lap warning window, the hits grid, the lap
 * sounds and the speech. StartRace comes first, and its argument is the lap base, the count a flag
 * holds before its first crossing: with -1 that crossing makes lap 0, with 0 it makes lap 1. Later
 * laps are measured from the flag's last accepted crossing, so the times within a test build on
 * one another. The bench records sounds and speech and moves the timers when told to.
 */
#include "race_fixture.h"

#include "announcements/sound_form.h"
#include "announcements/voice.h"
#include "race_control/minimum_warning_form.h"
#include "timing_input/hits_form.h"

namespace qv::test {
namespace {

class LapCounter : public RaceTest {};

TEST_F(LapCounter, MinimumLapIsStrictAndWarnsOnlyAboveTwoSeconds) {
    StartRace(-1);
    SetMinimumLapText("5");
    Cross(3, 10000); // first crossing: accepted whatever its time
    ASSERT_EQ(race.LapCount[3], 0);

    Cross(3, 15000); // exactly 5000 ms: rejected, and being over 2 s, warned
    EXPECT_EQ(race.LapCount[3], 0);
    // The rejected crossing must not move the last pass time, or the crossing at 15001 would
    // measure 1 ms instead of 5001.
    EXPECT_EQ(race.LastPassTime[3], 10000);
    ASSERT_TRUE(program.MinimumWarningObject().Visible());
    // The name is set after the warning was composed, so the text below still shows an empty name
    // between its two blanks.
    program.Racers.RacerName[3] = "Ann";
    EXPECT_EQ(program.MinimumWarningObject().txtWarning.Text,
              "Warning -  was below minimum lap time with a time of 05.00");

    Cross(3, 15001); // 5001 ms after the last accepted crossing
    EXPECT_EQ(race.LapCount[3], 1);
    EXPECT_EQ(race.LastLapMs[3], 5001);
}

// A lap of 1500 ms is under the minimum and under the two-second limit, so the warning window is
// not even loaded. The measured time still reaches CurLapTime.
TEST_F(LapCounter, ShortRejectedLapIsDroppedSilently) {
    StartRace(-1);
    SetMinimumLapText("5");
    Cross(1, 20000);
    Cross(1, 21500);
    EXPECT_EQ(race.LapCount[1], 0);
    EXPECT_FALSE(program.MinimumWarningObject().Loaded());
    EXPECT_EQ(race.CurLapTime[1], 1500);
}

TEST_F(LapCounter, FirstCrossingAcceptedEvenRightAfterTheStart) {
    StartRace(0);
    SetMinimumLapText("60");
    // With lap base 0 the first lap runs from the start of the race, so 100 ms is stored as 0.1 s
    // although the minimum is 60 s.
    Cross(2, 100);
    EXPECT_EQ(race.LapCount[2], 1);
    EXPECT_FLOAT_EQ(race.LapTimesArray[2][1], 0.1f);
}

TEST_F(LapCounter, MinimumLapTextThatIsNoNumberLetsEveryCrossingThrough) {
    StartRace(-1);
    for (const char* text : {"", "abc"}) {
        SetMinimumLapText(text);
        int before = race.LapCount[4];
        // The time grows with the count: a count of -1 gives 1010 ms and a count of 0 gives 2010
        // ms, so the second lap takes 1000 ms.
        Cross(4, 1000 * (before + 2) + 10);
        EXPECT_EQ(race.LapCount[4], before + 1) << "text '" << text << "'";
    }
    // With nothing selected in the list, too.
    program.Options().cmbMinLapTime.SetListIndex(-1);
    Cross(4, 5000);
    EXPECT_EQ(race.LapCount[4], 2);
}

TEST_F(LapCounter, LapValuesAreStoredWithTwoDecimals) {
    struct Case {
        int32_t lapMs;
        float stored;
    };
    // Thousandths are rounded to hundredths with a half going up: 12.345 becomes 12.35 and 100.005
    // becomes 100.01, while 9.004 falls to 9.00 and 59.999 carries over to 60.00.
    const Case cases[] = {{12346, 12.35f}, {9004, 9.0f}, {12345, 12.35f}, {59999, 60.0f}, {100005, 100.01f}};
    StartRace(-1);
    SetMinimumLapText("1");
    int32_t t = 1000;
    Cross(6, t);
    int lap = 0;
    for (const Case& c : cases) {
        t += c.lapMs;
        Cross(6, t);
        ++lap;
        EXPECT_FLOAT_EQ(race.LapTimesArray[6][lap], c.stored) << c.lapMs;
    }
}

// The first crossing gives lap 1 its 31 s from the start, which includes the way to the line and
// so sets no best lap. The next one, 51000 - 31000 = 20000 ms, is the first that can.
TEST_F(LapCounter, LapBaseZeroCountsTheFirstCrossingAsLapOneWithoutBestLap) {
    StartRace(0);
    Cross(5, 31000);
    EXPECT_EQ(race.LapCount[5], 1);
    EXPECT_FLOAT_EQ(race.LapTimesArray[5][1], 31.0f);
    EXPECT_FLOAT_EQ(race.LapTimesArray[5][0], 0.0f);
    EXPECT_EQ(race.BestLapMs[5], NoBestLap);
    Cross(5, 51000);
    EXPECT_EQ(race.LapCount[5], 2);
    EXPECT_EQ(race.BestLapMs[5], 20000);
}

// The crossing at 3000 makes lap 0 and the one at 23000 makes lap 1, whose 20000 ms do not count
// as a best lap. Lap 2 sets the best to 20500 ms although it is slower.
TEST_F(LapCounter, LapBaseMinusOneHasNoBestLapBeforeLapTwo) {
    StartRace(-1);
    Cross(5, 3000);
    Cross(5, 23000);
    EXPECT_EQ(race.LapCount[5], 1);
    EXPECT_EQ(race.BestLapMs[5], NoBestLap);
    Cross(5, 43500);
    EXPECT_EQ(race.BestLapMs[5], 20500);
    EXPECT_FLOAT_EQ(race.LapTimesArray[5][0], 3.0f);
}

TEST_F(LapCounter, LapRaceStopsCountingAndShowingHitsAtTheRaceLaps) {
    StartRace(0);
    program.Format.IsLapRace = -1;
    program.Format.RaceLaps = 10;
    for (int lap = 1; lap <= 10; ++lap)
        Cross(7, lap * 10000);
    ASSERT_EQ(race.LapCount[7], 10);
    // A value unlike the grid's "0" shows whether a crossing copies the hits: the ignored one
    // leaves "0", and the counted one further down brings "3".
    program.HitStats.LastHits[7] = 3;
    Cross(7, 110000);
    EXPECT_EQ(race.LapCount[7], 10);
    EXPECT_EQ(race.RaceTimeMs[7], 100000);
    EXPECT_EQ(program.Hits().grdHits.TextMatrix(7, 1), "0") << "hits of an ignored crossing are not shown";

    // Lap qualifying has no such stop.
    program.Format.IsLapRace = 0;
    program.Format.IsQualifyLaps = -1;
    Cross(7, 110000);
    EXPECT_EQ(race.LapCount[7], 11);
    EXPECT_EQ(program.Hits().grdHits.TextMatrix(7, 1), "3");
}

TEST_F(LapCounter, FlagsOutsideOneToFourteenAreIgnored) {
    StartRace(-1);
    // The copy is taken after the start, so the comparison covers the counts of all flags and not
    // just one.
    RaceState before = race;
    for (int flag : {0, 15, -1})
        Cross(flag, 5000);
    EXPECT_EQ(race.LapCount, before.LapCount);
    EXPECT_FALSE(program.MinimumWarningObject().Loaded());
    EXPECT_TRUE(bench.sound.played.empty());
}

class LapCounterSounds : public LapCounter {
protected:
    void SetUp() override {
        StartRace(-1);
        auto& s = program.Sounds;
        // Index 0 is the overall best, 1 each lap and 2 the personal best; LapSoundOn uses the
        // same order.
        s.LapSoundFile = {"overall.wav", "each.wav", "personal.wav"};
    }
    void Sounds(int overall, int each, int personal) {
        program.Sounds.LapSoundOn[0] = static_cast<int16_t>(overall);
        program.Sounds.LapSoundOn[1] = static_cast<int16_t>(each);
        program.Sounds.LapSoundOn[2] = static_cast<int16_t>(personal);
    }
    // Flag 1 sets a best lap of 20000 ms on its second lap; flag 2 then does its laps.
    void FlagOneBest20s() {
        // The crossings make lap 0, lap 1 of 30000 ms, which sets no best, and lap 2 of 20000 ms,
        // which does.
        Cross(1, 1000);
        Cross(1, 31000);
        Cross(1, 51000);
        bench.sound.played.clear();
    }
};

// At most one sound plays for a lap: the overall best goes before the personal best, and that
// before the sound for each lap. A sound that is switched off passes the lap on to the next one
// that fits, and with none left the lap is silent.
TEST_F(LapCounterSounds, OneLapSoundByPriority) {
    struct Case {
        int overall, each, personal;
        int32_t secondLapMs; // flag 2's best after flag 1's 20000 ms
        std::vector<std::string> played;
    };
    const std::vector<Case> cases = {
        {1, 1, 1, 19000, {"overall.wav"}},  // fastest of all
        {1, 1, 1, 21000, {"personal.wav"}}, // own best only
        {0, 1, 1, 19000, {"personal.wav"}}, // overall sound off
        {0, 1, 0, 19000, {"each.wav"}},     {1, 0, 0, 21000, {}},
        {1, 1, 1, 20000, {"personal.wav"}}, // a tie is not the overall best
    };
    for (const Case& c : cases) {
        bench.sound.played.clear();
        // Every case starts a new race because its crossing times go back to 1000 and the best
        // laps of the case before must not count.
        StartRace(-1);
        Sounds(c.overall, c.each, c.personal);
        FlagOneBest20s();
        Cross(2, 2000);
        // This is lap 1 of 40000 ms, which sets no best, so the lap under test is flag 2's first
        // best. With 19000 ms it ends at 61000.
        Cross(2, 42000);
        bench.sound.played.clear();
        Cross(2, 42000 + c.secondLapMs);
        EXPECT_EQ(bench.sound.played, c.played) << c.overall << c.each << c.personal << " " << c.secondLapMs;
    }
}

TEST_F(LapCounterSounds, IsOverallBestLapNeedsStrictlyFasterThanAllThirteen) {
    race.BestLapMs.fill(NoBestLap);
    // NoBestLap on every flag makes them all equal, and a tie is not a best. The same rule refuses
    // flag 3 once flag 9 also has 20000.
    EXPECT_FALSE(IsOverallBestLap(program, 3)) << "two flags without best lap tie";
    race.BestLapMs[3] = 20000;
    EXPECT_TRUE(IsOverallBestLap(program, 3));
    race.BestLapMs[9] = 20000;
    EXPECT_FALSE(IsOverallBestLap(program, 3));
    race.BestLapMs[9] = 19999;
    EXPECT_FALSE(IsOverallBestLap(program, 3));
    EXPECT_TRUE(IsOverallBestLap(program, 9));
}

TEST_F(LapCounterSounds, SpeechFollowsTheVoiceOptionsAndTheBestLapSounds) {
    program.Racers.RacerName[2] = "Bob";
    frmKv40Sound& sound = program.SoundForm();

    Sounds(0, 1, 0);
    sound.voice.Set(sound.OptLapTimes, true);
    Cross(2, 1000);
    // The lap is 13345 - 1000 = 12345 ms, spoken in seconds. Trailing zeros are dropped but the
    // point stays, so 1000 ms is "1." and 10200 ms is "10.2".
    Cross(2, 13345);
    EXPECT_EQ(bench.speech.spoken, (std::vector<std::string>{"Bob1.", "Bob12.345"}));

    // "Best Lap Only" speaks only when the personal-best sound is on as well.
    bench.speech.spoken.clear();
    sound.voice.Set(sound.optBestLap, true);
    Cross(2, 25345); // lap 2: 12000, a new best, personal sound off
    EXPECT_TRUE(bench.speech.spoken.empty());
    Sounds(0, 1, 1);
    Cross(2, 36345); // 11000, a new best
    EXPECT_EQ(bench.speech.spoken, (std::vector<std::string>{"11."}));

    bench.speech.spoken.clear();
    sound.voice.Set(sound.optOverallBest, true);
    Sounds(1, 1, 1);
    Cross(2, 46545); // 10200: the best of all flags
    EXPECT_EQ(bench.speech.spoken, (std::vector<std::string>{"10.2"}));
}

// A spoken lap time carries the racer's name only as far as the race screen shows it.
TEST_F(LapCounterSounds, ALongNameIsSpokenWithItsLapTimeOnlyAsFarAsItsBound) {
    // The name has 1048576 characters. It is cut at SpokenNameLength, while the time after it must
    // be spoken whole.
    const std::string longName(1 << 20, 'n');
    program.Racers.RacerName[2] = longName;
    frmKv40Sound& sound = program.SoundForm();
    Sounds(0, 1, 0);
    sound.voice.Set(sound.OptLapTimes, true);
    Cross(2, 1000);
    Cross(2, 13345);
    const std::string shown = longName.substr(0, SpokenNameLength);
    EXPECT_EQ(bench.speech.spoken, (std::vector<std::string>{shown + "1.", shown + "12.345"}));
}

// A lap added by hand raises the count from 1 to 2 but leaves the last pass time and the empty lap
// slot alone. So the next crossing makes lap 3, timed 45000 - 24000 = 21000 ms, across the added
// lap.
TEST_F(LapCounter, AdjustLapCountChangesOnlyTheCountAndAlwaysPlays) {
    StartRace(-1);
    Cross(8, 4000);
    Cross(8, 24000);
    AdjustLapCount(program, 8, 1);
    EXPECT_EQ(race.LapCount[8], 2);
    EXPECT_EQ(race.LastPassTime[8], 24000);
    EXPECT_FLOAT_EQ(race.LapTimesArray[8][2], 0.0f);
    AdjustLapCount(program, 9, -1);
    EXPECT_EQ(race.LapCount[9], -2) << "below LapBase";
    EXPECT_EQ(bench.sound.played, (std::vector<std::string>{"Add Lap.wav", "Remove Lap.wav"}));
    // The next real lap is still measured from the last accepted crossing.
    Cross(8, 45000);
    EXPECT_EQ(race.LapCount[8], 3);
    EXPECT_EQ(race.LastLapMs[8], 21000);
}

TEST_F(LapCounter, WarningWindowClosesSixSecondsAfterItFirstAppeared) {
    StartRace(-1);
    SetMinimumLapText("10");
    Cross(1, 1000);
    Cross(1, 6000); // 5000 ms, warned
    frmMinimumWarning& warning = program.MinimumWarningObject();
    ASSERT_TRUE(warning.Visible());
    // The six seconds run from the first warning: 3000 here, 2999 further down and the last 1 make
    // 6000. The second warning in between does not restart them.
    bench.timers.Advance(3000);
    program.Racers.RacerName[2] = "Cy";
    Cross(2, 1000);
    Cross(2, 4500); // a second warning replaces the text, the count goes on
    EXPECT_EQ(warning.txtWarning.Text, "Warning - Cy was below minimum lap time with a time of 03.50");
    bench.timers.Advance(2999);
    EXPECT_TRUE(warning.Visible());
    bench.timers.Advance(1);
    EXPECT_FALSE(warning.Visible());
    EXPECT_TRUE(warning.Loaded());
    EXPECT_FALSE(warning.tmrWarning->Enabled());
}

TEST_F(LapCounter, WarningOkHidesAndResetsTheCount) {
    StartRace(-1);
    SetMinimumLapText("10");
    Cross(1, 1000);
    Cross(1, 6000);
    frmMinimumWarning& warning = program.MinimumWarningObject();
    bench.timers.Advance(4000);
    warning.cmdOk_Click();
    EXPECT_FALSE(warning.Visible());
    // Measured from 1000, since the rejected crossing at 6000 did not count as a pass.
    Cross(1, 12000); // 11000 ms: accepted
    Cross(1, 15000); // 3000 ms: warned again, a fresh six seconds
    // Had OK kept the 4000 ms already counted, the window would close after 2000 more; it must
    // stay for 5999.
    bench.timers.Advance(5999);
    EXPECT_TRUE(warning.Visible());
    bench.timers.Advance(1);
    EXPECT_FALSE(warning.Visible());
}

TEST_F(LapCounter, LapsBeyondTheTableAreCountedButNotStored) {
    StartRace(0);
    // Setting the count by hand spares driving that many laps. The next lap has no slot in the
    // table, yet the count, last lap and best lap are still updated.
    race.LapCount[4] = MaxLapIndex;
    race.LastPassTime[4] = 1000;
    Cross(4, 21000);
    EXPECT_EQ(race.LapCount[4], MaxLapIndex + 1);
    EXPECT_EQ(race.LastLapMs[4], 20000);
    EXPECT_EQ(race.BestLapMs[4], 20000);
}

} // namespace
} // namespace qv::test
