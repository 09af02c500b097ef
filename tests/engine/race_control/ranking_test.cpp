/*
 * Tests the running order and the gap texts on a bare RaceState, without a program around it. A
 * test sets laps and times by flag, calls ComputePosition or ComputePositionBestLap to fill
 * RacerAtRow, and then reads the order. ComputeInterval works on that order, so the gap tests rank
 * first.
 */
#include "race_control/ranking.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

// Gives every flag the same lap count and no best lap, so only the flags a test changes can leave
// flag order.
RaceState AtStart(int16_t lapBase) {
    RaceState race;
    race.LapCount.fill(lapBase);
    race.BestLapMs.fill(NoBestLap);
    return race;
}

// Element 0 is skipped because rows and flags count from 1.
std::vector<int> Order(const RaceState& race) {
    return std::vector<int>(race.RacerAtRow.begin() + 1, race.RacerAtRow.end());
}

TEST(Ranking, AllAtTheStartStayInFlagOrder) {
    RaceState race = AtStart(-1);
    ComputePosition(race);
    for (int k = 1; k <= FlagCount; ++k) {
        EXPECT_EQ(race.RacerAtRow[k], k);
        EXPECT_EQ(race.RowOfRacer[k], k);
    }
}

TEST(Ranking, MostLapsThenEarlierCrossingThenFlagOrder) {
    RaceState race = AtStart(-1);
    race.LapCount[5] = 3, race.RaceTimeMs[5] = 61000;
    race.LapCount[2] = 3, race.RaceTimeMs[2] = 60000;
    race.LapCount[9] = 4, race.RaceTimeMs[9] = 80000;
    race.LapCount[11] = 3, race.RaceTimeMs[11] = 61000; // full tie with flag 5
    race.LapCount[14] = -2;                             // lowered by hand below LapBase
    // Flag 9 leads on laps and flag 2 beats 5 and 11 by 1000 ms. Flag 14, at -2, falls behind the
    // flags still at -1.
    ComputePosition(race);
    EXPECT_EQ(Order(race), (std::vector<int>{9, 2, 5, 11, 1, 3, 4, 6, 7, 8, 10, 12, 13, 14}));
    for (int k = 1; k <= FlagCount; ++k)
        EXPECT_EQ(race.RowOfRacer[race.RacerAtRow[k]], k);
}

TEST(Ranking, QualifyingOrderIsByBestLapOnly) {
    RaceState race = AtStart(-1);
    // Nine laps do not help flag 4: its 21000 ms ranks behind the 20500 ms of flags 8 and 12,
    // whose tie goes to the lower flag.
    race.BestLapMs[4] = 21000, race.LapCount[4] = 9;
    race.BestLapMs[8] = 20500, race.LapCount[8] = 2;
    race.BestLapMs[12] = 20500;
    ComputePositionBestLap(race);
    EXPECT_EQ(Order(race), (std::vector<int>{8, 12, 4, 1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14}));
}

TEST(Ranking, GapTexts) {
    RaceState race = AtStart(-1);
    race.LapCount[2] = 3, race.RaceTimeMs[2] = 60000;
    race.LapCount[5] = 3, race.RaceTimeMs[5] = 61000;
    ComputePosition(race);
    ComputeInterval(race);
    EXPECT_EQ(race.LagBehindText[2], "0.00");
    EXPECT_EQ(race.LagFirstText[2], "0.00");
    EXPECT_EQ(race.LagBehindText[5], "1.00");
    EXPECT_EQ(race.LagFirstText[5], "1.00");
    // Flags that never crossed (time 0) keep the empty text of the start.
    EXPECT_EQ(race.LagBehindText[1], "");
    EXPECT_EQ(race.LagFirstText[1], "");
}

TEST(Ranking, GapTextFormsRoundHalfAwayFromZero) {
    struct Case {
        int16_t leaderLaps, otherLaps;
        int32_t leaderMs, otherMs;
        const char* behind;
    };
    // On equal laps the gap is in seconds: 5 ms is 0.005 s and gives "0.01", while 4 ms gives
    // "0.00". On unequal laps only the lap difference counts, so 15 against 3 gives "12Lap".
    const Case cases[] = {
        {3, 3, 60000, 61500, "1.50"},      {3, 3, 60000, 60005, "0.01"}, {3, 3, 60000, 60004, "0.00"},
        {3, 3, 0, 125999995, "126000.00"}, {4, 3, 70000, 71000, "1Lap"}, {15, 3, 70000, 71000, "12Lap"},
    };
    for (const Case& c : cases) {
        RaceState race = AtStart(-1);
        race.LapCount[7] = c.leaderLaps, race.RaceTimeMs[7] = c.leaderMs;
        race.LapCount[3] = c.otherLaps, race.RaceTimeMs[3] = c.otherMs;
        ComputePosition(race);
        // The gap checks below mean nothing unless flag 7 leads.
        ASSERT_EQ(race.RacerAtRow[1], 7);
        ComputeInterval(race);
        EXPECT_EQ(race.LagBehindText[3], c.behind) << c.otherMs;
        EXPECT_EQ(race.LagFirstText[3], c.behind) << c.otherMs;
    }
}

TEST(Ranking, AGapIsKeptWhileTheCarAheadCrossedLater) {
    RaceState race = AtStart(-1);
    race.LapCount[7] = 4, race.RaceTimeMs[7] = 70000;
    race.LapCount[3] = 3, race.RaceTimeMs[3] = 65000;
    // The time difference is 65000 - 70000, which is negative, so these earlier texts must survive
    // instead of turning into "1Lap".
    race.LagBehindText[3] = "2.00";
    race.LagFirstText[3] = "2.50";
    ComputePosition(race);
    ComputeInterval(race);
    EXPECT_EQ(race.LagBehindText[3], "2.00");
    EXPECT_EQ(race.LagFirstText[3], "2.50");
}

TEST(Ranking, EqualTimesBehindUseGreaterOrEqualAgainstTheCarAheadButStrictlyAgainstTheLeader) {
    RaceState race = AtStart(-1);
    race.LapCount[1] = 5, race.RaceTimeMs[1] = 50000;
    race.LapCount[2] = 5, race.RaceTimeMs[2] = 50000;
    // A marker that shows whether the text was written: a zero difference rewrites the gap to the
    // car ahead but leaves the gap to the leader as it was.
    race.LagFirstText[2] = "old";
    ComputePosition(race);
    ComputeInterval(race);
    EXPECT_EQ(race.LagBehindText[2], "0.00");
    EXPECT_EQ(race.LagFirstText[2], "old");
}

} // namespace
} // namespace qv
