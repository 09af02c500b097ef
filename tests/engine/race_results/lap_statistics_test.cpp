/*
 * Checks the figures a race report is built from: sorted laps, median, crashes, average lap and
 * the text of a time. subSortLapTimes orders one flag's row of the sorted table and then writes
 * the median text of every flag. ComputeCrashStats reads that text back as a number and holds the
 * laps of the unsorted table against it, so the median must be in place before it runs. Tests
 * either sort first or set the median text by hand. Lap counts bound what is read, and entry 0 of
 * a row is kept apart from the laps 1 and up.
 */
#include "race_results/lap_statistics.h"

#include "fakes.h"
#include "program/program.h"
#include "race_results/view_laps_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace qv {
namespace {

// Writes no digit grouping, so it matches a median text only below 1000 s.
std::string TwoDecimals(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

class LapStatistics : public ::testing::Test {
protected:
    test::TestBench bench;
    Program& program = *bench.program;
    RaceState& race = program.Race;

    // Stores the laps from index `first` in both lap tables and sets the flag's lap count to the
    // last index filled.
    void SetLaps(int flag, int first, const std::vector<float>& laps) {
        test::SetLaps(race, flag, first, laps);
    }
    // Both ends are included, hence the + 1 on the second iterator.
    std::vector<float> Sorted(int flag, int from, int to) const {
        return std::vector<float>(race.SortedLapTimesArray[flag].begin() + from,
                                  race.SortedLapTimesArray[flag].begin() + to + 1);
    }
    bool GridVisible() { return program.ViewLapsObject().grdGrid.Visible; }
};

// ---- Sorting and the median ----

TEST_F(LapStatistics, SortsTheFlagsLapsAndLeavesEntryZeroAndLaterEntries) {
    program.Settings.LapBase = -1;
    SetLaps(4, 1, {10, 14, 12, 11, 13});
    // 99 is above and 1 is below all five laps, so either would move if the sort reached past
    // entries 1 to 5.
    race.SortedLapTimesArray[4][0] = 99;
    race.SortedLapTimesArray[4][6] = 1; // beyond the lap count
    // Hidden beforehand, because the sort is expected to leave the grid visible, which is checked
    // below.
    program.ViewLaps().grdGrid.Visible = false;

    subSortLapTimes(program, 4);

    EXPECT_EQ(Sorted(4, 0, 6), (std::vector<float>{99, 10, 11, 12, 13, 14, 1}));
    // Five laps: 5 / 2 = 2 in whole numbers, and entry 2 of 10, 11, 12, 13, 14 is 11.
    EXPECT_EQ(race.MedianText[4], "11.00");
    EXPECT_TRUE(GridVisible());
    // The lap table itself keeps the order of the laps.
    EXPECT_EQ(race.LapTimesArray[4][2], 14);
}

TEST_F(LapStatistics, SortingOneFlagRewritesTheMedianOfEveryFlag) {
    for (int f = 1; f <= FlagCount; ++f)
        race.MedianText[f] = "old";
    SetLaps(2, 1, {20, 21, 22});
    // Entry 4 / 2 = 2 of the unsorted row is 20, whereas sorted it would be 25. A median is only
    // right for a flag that has itself been sorted.
    SetLaps(9, 1, {30, 20, 25, 26}); // not sorted by this call: its median is read where it stands
    SetLaps(3, 1, {15, 9});

    subSortLapTimes(program, 3);

    EXPECT_EQ(race.MedianText[3], "9.00");
    EXPECT_EQ(race.MedianText[2], "20.00");
    EXPECT_EQ(race.MedianText[9], "20.00");
    // A flag without laps reads entry 0 of an empty row, which gives "0.00" in place of the old
    // text.
    for (int f : {1, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(race.MedianText[f], "0.00");
    }
    EXPECT_EQ(Sorted(9, 1, 4), (std::vector<float>{30, 20, 25, 26}));
}

// Half is rounded down: 4 laps give entry 2, 3 laps entry 1, and 1 lap entry 0, which holds no lap
// with base 0. With base -1 entry 0 is the first crossing, so its time is the median while the
// count is 0. The float nearest to 12.345 lies just above it and so rounds to 12.35.
TEST_F(LapStatistics, MedianIsTheEntryAtHalfTheLapCount) {
    const struct {
        const char* what;
        int lapBase;
        int first; // index of the first lap given
        std::vector<float> laps;
        int lapCount; // as set after the laps
        const char* median;
    } cases[] = {
        {"base 0, one crossing: entry 0", 0, 1, {12.5f}, 1, "0.00"},
        {"two laps: the smaller", 0, 1, {12, 10}, 2, "10.00"},
        {"three laps: the smallest", 0, 1, {12, 10, 11}, 3, "10.00"},
        {"four laps", 0, 1, {13, 10, 12, 11}, 4, "11.00"},
        {"two decimals, rounded", 0, 1, {13, 12.345f}, 2, "12.35"},
        {"base -1, not crossed", -1, 1, {}, -1, "0.00"},
        {"base 0, not crossed", 0, 1, {}, 0, "0.00"},
        {"base -1, first crossing only: entry 0", -1, 0, {7.5f}, 0, "7.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestBench fresh;
        Program& p = *fresh.program;
        p.Settings.LapBase = static_cast<int16_t>(c.lapBase);
        // Only the sorted table is filled, since the median is read from there. The count is set
        // on its own and need not match the laps given.
        for (size_t i = 0; i < c.laps.size(); ++i)
            p.Race.SortedLapTimesArray[7][c.first + i] = c.laps[i];
        p.Race.LapCount[7] = static_cast<int16_t>(c.lapCount);
        subSortLapTimes(p, 7);
        EXPECT_EQ(p.Race.MedianText[7], c.median);
    }
}

TEST_F(LapStatistics, LapAddedByHandLeavesAZeroEntryFirst) {
    SetLaps(5, 1, {12, 10, 11});
    // Entry 4 now counts as a lap but holds 0, so it sorts to the front, and the median entry 4 /
    // 2 = 2 is 10 instead of the 11 it would be among 0, 10, 11 and 12 with a zero left out.
    race.LapCount[5] = 4; // raised by hand, no time stored
    subSortLapTimes(program, 5);
    EXPECT_EQ(Sorted(5, 1, 4), (std::vector<float>{0, 10, 11, 12}));
    EXPECT_EQ(race.MedianText[5], "10.00");
}

TEST_F(LapStatistics, CountsLoweredBelowMinusOneDoNotBreakSortingOrStatistics) {
    program.Settings.LapBase = -1;
    SetLaps(3, 1, {12, 10});
    // Half of such a count would be an index before the row: -5 / 2 = -2. -32768 is the lowest
    // value the 16-bit count can hold.
    race.LapCount[3] = -5;
    race.LapCount[4] = -2;
    race.LapCount[8] = -32768;
    program.ViewLaps().grdGrid.Visible = false;
    for (int flag : {3, 4, 8}) {
        SCOPED_TRACE(flag);
        ASSERT_NO_THROW(subSortLapTimes(program, flag));
        EXPECT_TRUE(GridVisible());
        // With a negative count there is nothing to sort, so the stored times stay in the order
        // they were given.
        EXPECT_EQ(Sorted(3, 1, 2), (std::vector<float>{12, 10}));
    }
    ASSERT_NO_THROW(ComputeCrashStats(program));
    EXPECT_EQ(race.ActiveRacerCount, 0);
}

TEST_F(LapStatistics, SortingThreeThousandNearlySortedLapsMatchesAFullSort) {
    LapRow& row = race.SortedLapTimesArray[11];
    row[0] = 77;
    // The times rise by 0.01 within each run of 700 laps and fall back at its end: lap 699 is
    // 26.99 and lap 700 is 20.50. The row is thus ordered in long stretches, with a few breaks.
    for (int l = 1; l <= MaxLapIndex; ++l)
        row[l] = 20.0f + 0.01f * static_cast<float>(l % 700) + 0.5f * static_cast<float>(l / 700);
    // Disturb the order: neighbours swapped, a few far-off laps, repeated times.
    for (int l = 1; l + 1 <= MaxLapIndex; l += 37)
        std::swap(row[l], row[l + 1]);
    // The smallest time in the middle and the largest next to the end, so both have to travel or
    // hold their place across the row.
    row[1500] = 5.0f;
    row[2999] = 99.0f;
    row[3000] = 20.0f;
    row[10] = row[11];
    race.LapCount[11] = MaxLapIndex;

    // A copy taken before the sort, because `row` refers to the table that the call changes.
    LapRow expected = row;
    std::sort(expected.begin() + 1, expected.end());

    subSortLapTimes(program, 11);
    EXPECT_TRUE(row == expected);
    EXPECT_EQ(row[0], 77);
    // 3000 / 2 = 1500, the median entry of the full table.
    EXPECT_EQ(race.MedianText[11], TwoDecimals(expected[1500]));
}

// ---- Crash statistics and average lap ----

TEST_F(LapStatistics, OneCrossingWithBaseZeroCountsAsACrash) {
    // One lap gives median entry 0, which is "0.00" here. The crash threshold is then 1.2 x 0 = 0,
    // and the lap of 8 s lies above it: 1 crash in 1 lap, 100 percent.
    program.Settings.LapBase = 0;
    SetLaps(6, 1, {8.0f});
    race.RacerAtRow[1] = 6;
    race.RacerAtRow[6] = 1;
    subSortLapTimes(program, 6);
    ASSERT_EQ(race.MedianText[6], "0.00");
    ComputeCrashStats(program);
    EXPECT_EQ(race.ActiveRacerCount, 1);
    EXPECT_EQ(race.CrashCount[6], 1);
    EXPECT_EQ(race.CrashPercent[6], 100);
}

// The limit is 1.2 x 10.00 = 12 s, and a lap must be above it, not on it. The first lap counts
// like the others here, unlike in the average. Halves go to the even percent: 12.5 becomes 12 and
// 37.5 becomes 38.
TEST_F(LapStatistics, CrashIsALapAbove120PercentOfTheMedian) {
    const struct {
        const char* what;
        std::vector<float> laps;
        int crashes;
        int percent;
    } cases[] = {
        {"exactly 120 percent", {12.00f}, 0, 0},
        {"just above", {12.01f}, 1, 100},
        {"1 of 8: 12.5 rounds to 12", {10, 10, 10, 10, 10, 10, 10, 12.01f}, 1, 12},
        {"3 of 8: 37.5 rounds to 38", {30, 10, 10, 15, 10, 10, 10, 20}, 3, 38},
        {"2 of 8", {11, 12, 12.5f, 9, 8, 10, 10, 13}, 2, 25},
        {"1 of 3: 33.3", {10, 11, 40}, 1, 33},
        {"2 of 3: 66.7", {15, 11, 40}, 2, 67},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestBench fresh;
        Program& p = *fresh.program;
        for (size_t i = 0; i < c.laps.size(); ++i)
            p.Race.LapTimesArray[1][1 + i] = c.laps[i];
        p.Race.LapCount[1] = static_cast<int16_t>(c.laps.size());
        // Set by hand without a sort, so that the limit stays at 12 s whatever laps a case has.
        p.Race.MedianText[1] = "10.00";
        ComputeCrashStats(p);
        EXPECT_EQ(p.Race.CrashCount[1], c.crashes);
        EXPECT_EQ(p.Race.CrashPercent[1], c.percent);
    }
}

// A median of 1000 s or more is written with digit grouping; it is read back as the number it shows.
TEST_F(LapStatistics, AMedianWithDigitGroupingGivesItsOwnCrashThreshold) {
    // Sorted, entry 4 / 2 = 2 is 1234.5 and the limit is 1481.4, so 1300 is no crash. Reading the
    // text only up to its comma would give a median of 1 and make all four laps crashes.
    SetLaps(1, 1, {2000, 1000, 1300, 1234.5f});
    race.RacerAtRow[1] = 1;
    subSortLapTimes(program, 1);
    ASSERT_EQ(race.MedianText[1], "1,234.50");
    ComputeCrashStats(program);
    EXPECT_EQ(race.CrashCount[1], 1) << "only 2000 lies above 1.2 x 1234.5";
    EXPECT_EQ(race.CrashPercent[1], 25);
}

// Laps beyond the table's 3000 have no time; the average is that of the laps it holds.
TEST_F(LapStatistics, AverageBeyondTheTableIsThatOfTheStoredLaps) {
    for (int lapBase : {0, -1}) {
        SCOPED_TRACE(lapBase);
        test::TestBench fresh;
        Program& p = *fresh.program;
        p.Settings.LapBase = static_cast<int16_t>(lapBase);
        // The 50 s entries are the ones the average leaves out, entries 0 and 1 with base 0 and
        // entry 0 with base -1. The rest are 10 s, so dividing by the count of 3500 instead of the
        // stored laps would show: 29990 / 3499 is about 8.57 with base 0.
        for (int l = 0; l <= MaxLapIndex; ++l)
            p.Race.LapTimesArray[1][l] = l <= lapBase + 1 ? 50.0f : 10.0f;
        p.Race.LapCount[1] = 3500;
        p.Race.RacerAtRow[1] = 1;
        ComputeCrashStats(p);
        EXPECT_FLOAT_EQ(p.Race.AverageLap[1], 10.0f);
    }
}

// The first lap is entry 1 with base 0 and entry 0 with base -1. Without it at least three laps
// must remain: 5, 10, 11, 12 gives (10 + 11 + 12) / 3 = 11, but 5, 10, 11 leaves two and gives 0.
TEST_F(LapStatistics, AverageLapLeavesOutTheFirstLap) {
    const struct {
        const char* what;
        int lapBase;
        std::vector<float> laps; // from index 0
        int lapCount;
        float expected;
    } cases[] = {
        {"base 0, four laps", 0, {0, 5, 10, 11, 12}, 4, 11.0f},
        {"base -1, laps 1..3", -1, {50, 10, 11, 12}, 3, 11.0f},
        {"base 0, many laps", 0, {0, 3, 10, 10, 10, 10, 13}, 6, 10.6f},
        // Too few laps for an average: none, whatever an earlier race left on the flag.
        {"base 0, three laps give no average", 0, {0, 5, 10, 11}, 3, 0.0f},
        {"base -1, two laps give no average", -1, {50, 10, 11}, 2, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestBench fresh;
        Program& p = *fresh.program;
        p.Settings.LapBase = static_cast<int16_t>(c.lapBase);
        for (size_t i = 0; i < c.laps.size(); ++i)
            p.Race.LapTimesArray[2][i] = c.laps[i];
        p.Race.LapCount[2] = static_cast<int16_t>(c.lapCount);
        p.Race.RacerAtRow[1] = 2;
        p.Race.RacerAtRow[2] = 1;
        // A value left from before, so that the 0 expected for too few laps has to be written by
        // the call.
        p.Race.AverageLap[2] = 7.5f;
        ComputeCrashStats(p);
        EXPECT_FLOAT_EQ(p.Race.AverageLap[2], c.expected);
    }
}

TEST_F(LapStatistics, OnlyTheFlagsWithLapsAreComputed) {
    SetLaps(9, 1, {10, 11, 30, 12});
    SetLaps(11, 1, {10, 10});
    SetLaps(2, 1, {10, 40, 40, 40, 40});
    // Fixed medians give each flag a limit of 12 s. A sort would give flag 2 a median of 40 and so
    // no crashes.
    race.MedianText[9] = race.MedianText[11] = race.MedianText[2] = "10.00";
    race.LapTimesArray[5][1] = 50; // a time left over, but no lap counted
    // Positions as a qualifying order may leave them: the racer without laps sits at position 2, flag 2
    // with laps at position 4.
    race.RacerAtRow[1] = 9;
    race.RacerAtRow[2] = 5;
    race.RacerAtRow[3] = 11;
    // Three flags have laps, but they are not in the first three positions: a loop over positions
    // 1 to 3 would take in flag 5 and miss flag 2.
    race.RacerAtRow[4] = 2;
    race.RacerAtRow[5] = 1;
    race.RacerAtRow[9] = 3;
    race.RacerAtRow[11] = 4;
    // Marker values that none of the results below equal, so a flag that was computed can be told
    // from one left alone.
    for (int f = 1; f <= FlagCount; ++f) {
        race.CrashCount[f] = 7;
        race.CrashPercent[f] = 70;
        race.AverageLap[f] = 3.5f;
    }
    race.ActiveRacerCount = 14;

    ComputeCrashStats(program);

    EXPECT_EQ(race.ActiveRacerCount, 3);
    // Of 10, 11, 30 and 12 only 30 is above 12, so 1 of 4 is 25 percent. The average leaves out
    // the first 10: 11 + 30 + 12 = 53, over 3 laps.
    EXPECT_EQ(race.CrashCount[9], 1);
    EXPECT_EQ(race.CrashPercent[9], 25);
    EXPECT_FLOAT_EQ(race.AverageLap[9], 53.0f / 3.0f);
    EXPECT_EQ(race.CrashCount[11], 0);
    EXPECT_EQ(race.CrashPercent[11], 0);
    EXPECT_EQ(race.CrashCount[2], 4);
    EXPECT_EQ(race.CrashPercent[2], 80);
    EXPECT_FLOAT_EQ(race.AverageLap[2], 40.0f);
    // The flags without laps, flag 5 at position 2 among them, keep their values.
    for (int f : {1, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(race.CrashCount[f], 7);
        EXPECT_EQ(race.CrashPercent[f], 70);
        EXPECT_EQ(race.AverageLap[f], 3.5f);
    }
}

// ---- Report times ----

TEST_F(LapStatistics, FormatMsTimeShowsMinutesSecondsAndThousandths) {
    // Minutes run on past 59 instead of turning into hours: 7325004 = 122 x 60000 + 5004 gives
    // "122:05.004". Seconds keep two digits and thousandths three, so 59 ms is "0:00.059".
    const struct {
        int ms;
        const char* expected;
    } cases[] = {
        {0, "0:00.000"},        {59, "0:00.059"},        {999, "0:00.999"},   {1000, "0:01.000"},
        {59999, "0:59.999"},    {60000, "1:00.000"},     {83456, "1:23.456"}, {600010, "10:00.010"},
        {3600000, "60:00.000"}, {7325004, "122:05.004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(FormatMsTime(c.ms), c.expected);
    }
}

} // namespace
} // namespace qv
