/*
 * Checks which parts of the race state a start puts back and which survive it. Each test drives
 * laps through the fixture's StartRace and Cross, then calls a reset and reads the shared
 * RaceState directly. StartReset restores counts, times, gap texts and row order, while two
 * separate procedures empty the lap tables.
 */
#include "race_fixture.h"

#include "race_results/lap_statistics.h"

namespace qv::test {
namespace {

class RaceStateReset : public RaceTest {};

TEST_F(RaceStateReset, StartResetGivesTheRaceStartValues) {
    // A race in progress, to see everything cleared.
    StartRace(0);
    Cross(3, 1000);
    Cross(3, 21000);
    Cross(3, 41000);
    race.LagBehindText[3] = "1Lap";
    race.LagFirstText[3] = "2.00";
    race.FinishLaps[3] = 7;
    race.FinishDeadline = 5;
    race.RaceOver = 1;
    program.CuePlayed[rsHalfway] = -1;
    race.MedianText[3] = "20.00";

    // Changed from 0 so that the counts of -1 below prove the reset reads the setting anew.
    program.Settings.LapBase = -1;
    StartReset(program);
    for (int f = 1; f <= FlagCount; ++f) {
        EXPECT_EQ(race.LapCount[f], -1);
        EXPECT_EQ(race.RaceTimeMs[f], 0);
        EXPECT_EQ(race.LastPassTime[f], 0);
        EXPECT_EQ(race.LastLapMs[f], 0);
        EXPECT_EQ(race.BestLapMs[f], NoBestLap);
        EXPECT_EQ(race.FinishLaps[f], MaxLapIndex);
        EXPECT_EQ(race.LagBehindText[f], "");
        EXPECT_EQ(race.LagFirstText[f], "");
        EXPECT_EQ(race.RacerAtRow[f], f);
        EXPECT_EQ(race.RowOfRacer[f], f);
    }
    EXPECT_EQ(race.FinishDeadline, LargestLong);
    EXPECT_EQ(race.RaceOver, 0);
    EXPECT_EQ(program.CuePlayed[rsHalfway], 0);
    EXPECT_EQ(race.MedianText[3], "20.00") << "kept until the next accepted lap";
    // The last lap ran from 21000 to 41000 ms.
    EXPECT_EQ(race.CurLapTime[3], 20000) << "not cleared";
    EXPECT_FLOAT_EQ(race.LapTimesArray[3][2], 20.0f) << "the lap tables are cleared separately";
}

TEST_F(RaceStateReset, LapTablesAreClearedByTheirOwnProcedures) {
    StartRace(-1);
    Cross(2, 1000);
    Cross(2, 21000);
    ResetLapTimesArray(program);
    EXPECT_FLOAT_EQ(race.LapTimesArray[2][0], 0.0f);
    EXPECT_FLOAT_EQ(race.LapTimesArray[2][1], 0.0f);
    // Clearing one table leaves the sorted one alone, so both procedures are needed.
    EXPECT_FLOAT_EQ(race.SortedLapTimesArray[2][1], 20.0f);
    ResetSortedLapTimesArray(program);
    EXPECT_FLOAT_EQ(race.SortedLapTimesArray[2][1], 0.0f);
}

TEST_F(RaceStateReset, BeforeTheFirstStartEveryCountIsZero) {
    for (int f = 1; f <= FlagCount; ++f) {
        EXPECT_EQ(race.LapCount[f], 0);
        // Zero here, unlike the NoBestLap that a start fills in.
        EXPECT_EQ(race.BestLapMs[f], 0);
        EXPECT_EQ(race.RacerAtRow[f], f);
    }
}

} // namespace
} // namespace qv::test
