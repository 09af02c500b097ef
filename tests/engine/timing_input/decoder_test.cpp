#include "../race_control/race_fixture.h"
#include "timing_helpers.h"

#include "timing_input/decoder.h"
#include "timing_input/hits_form.h"

#include <limits>

namespace qv::test {
namespace {

class Decoder : public RaceTest {
protected:
    Decoder() {
        StartRace(-1);
        SetMinimumLapText("1");
    }
    HitStatistics& hits = program.HitStats;
    void Parse(const std::string& line) { ParseRecord(program, line); }
    // The flag a transponder holds (0 = none).
    int FlagOf(const std::string& ID) {
        for (int f = 1; f <= FlagCount; ++f)
            if (program.FlagID[f] == ID)
                return f;
        return 0;
    }
};

TEST_F(Decoder, PassingGoesToTheLapCounterWithItsFlagHitsAndMilliseconds) {
    program.FlagID[3] = "1000001";
    Parse(" @\t202\t0\t1000001\t65.43\t10\r\n");
    EXPECT_EQ(race.LapCount[3], 0); // the first crossing counts lap 0
    EXPECT_EQ(race.RaceTimeMs[3], 65430);
    EXPECT_EQ(hits.LastHits[3], 10);
    EXPECT_EQ(hits.MinHits[3], 10);
    EXPECT_EQ(hits.MaxHits[3], 10);
    EXPECT_EQ(hits.OneHitCount[3] + hits.TwoHitCount[3] + hits.ThreeHitCount[3], 0);
    // The hits window, refreshed by the lap counter, already shows this passing.
    EXPECT_EQ(program.Hits().grdHits.TextMatrix(3, 1), "10");
}

TEST_F(Decoder, TimeIsReadInSinglePrecisionAndRoundedHalfToEven) {
    struct Case {
        const char* field;
        int32_t ms;
    };
    const Case cases[] = {
        {"65.43", 65430}, {"12.3455", 12345}, // just under the half in single precision
        {"0.0625", 62},                       // an exact half: to even
        {"2.0025", 2003}, // just over the half in single precision, where a double is exact
        {"12abc", 12000}, {" 7.5", 7500},     {"abc", 0}, {"", 0}, {"-1.5", -1500}, {"100.005", 100005},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string ID = "20000" + std::to_string(10 + n++);
        Parse(PassingLine(ID, c.field));
        const int f = FlagOf(ID);
        ASSERT_NE(f, 0) << c.field;
        EXPECT_EQ(race.RaceTimeMs[f], c.ms) << c.field;
    }
}

TEST_F(Decoder, HitStatistics) {
    // A first passing with 0 hits sets the minimum to 0, which reads as "none seen yet".
    Parse(PassingLine("1000001", "10.0", "0"));
    Parse(PassingLine("1000001", "20.0", "7"));
    EXPECT_EQ(hits.LastHits[1], 7);
    EXPECT_EQ(hits.MinHits[1], 7);
    EXPECT_EQ(hits.MaxHits[1], 7);

    struct Case {
        const char* field;
        int16_t hits;
        int one, two, three;
    };
    const Case cases[] = {
        {"1", 1, 1, 0, 0},   {"2.5", 2, 1, 1, 0}, // halves to even
        {"3.5", 4, 1, 1, 0}, {"3", 3, 1, 1, 1},   {"4", 4, 1, 1, 1}, {"12 hits", 12, 1, 1, 1},
    };
    int32_t t = 30;
    for (const Case& c : cases) {
        Parse(PassingLine("1000002", std::to_string(t += 10), c.field));
        EXPECT_EQ(hits.LastHits[2], c.hits) << c.field;
        EXPECT_EQ(hits.OneHitCount[2], c.one) << c.field;
        EXPECT_EQ(hits.TwoHitCount[2], c.two) << c.field;
        EXPECT_EQ(hits.ThreeHitCount[2], c.three) << c.field;
    }
    EXPECT_EQ(hits.MinHits[2], 1);
    EXPECT_EQ(hits.MaxHits[2], 12);

    // Statistics count also passings the lap counter rejects (a lap under the minimum).
    SetMinimumLapText("100");
    const int laps = race.LapCount[2];
    Parse(PassingLine("1000002", std::to_string(t + 1), "2"));
    EXPECT_EQ(race.LapCount[2], laps);
    EXPECT_EQ(hits.TwoHitCount[2], 2);
}

TEST_F(Decoder, HitCountsAndCountersStayWithinSixteenBits) {
    Parse(PassingLine("1000001", "1", "99999"));
    EXPECT_EQ(hits.LastHits[1], std::numeric_limits<int16_t>::max());
    Parse(PassingLine("1000001", "2", "-99999"));
    EXPECT_EQ(hits.LastHits[1], std::numeric_limits<int16_t>::min());
    EXPECT_EQ(hits.MinHits[1], std::numeric_limits<int16_t>::min());

    hits.OneHitCount[1] = std::numeric_limits<int16_t>::max();
    Parse(PassingLine("1000001", "3", "1"));
    EXPECT_EQ(hits.OneHitCount[1], std::numeric_limits<int16_t>::max());
}

TEST_F(Decoder, StatusRecordsAndMarkersCountOnlyInTheSecondCharacter) {
    struct Case {
        std::string line;
        bool alive;
    };
    const Case cases[] = {
        {"x#", true}, {"Q#anything\r\n", true}, {"##", true}, {"#", false}, {"#x\r\n", false},
        {"", false},  {"  #", false},
    };
    for (const Case& c : cases) {
        race.InterfaceAlive = false;
        Parse(c.line);
        EXPECT_EQ(race.InterfaceAlive, c.alive) << c.line;
    }
    // "@" anywhere but the second character is no passing.
    for (const std::string line : {"@\t202\t0\t1000001\t5.0\t10", "  @\t202\t0\t1000001\t5.0\t10", "@"}) {
        Parse(line);
        EXPECT_TRUE(program.FlagID[1].empty()) << line;
        EXPECT_EQ(race.LapCount[1], -1) << line;
    }
}

TEST_F(Decoder, PassingsLackingFieldsAreDroppedOrCountedWithoutHits) {
    // No time field: nothing happens, not even a flag for the transponder.
    for (const std::string line : {" @", " @\t202", " @\t202\t0\t1000001", " @\t202\t0\t1000001\r\n"}) {
        Parse(line);
        EXPECT_EQ(FlagOf("1000001"), 0) << line;
    }
    // A time that is no 32-bit number of milliseconds is dropped the same way.
    for (const std::string time : {"1e999", "1e39", "2147484", "-2147484"}) {
        Parse(PassingLine("1000001", time));
        EXPECT_EQ(FlagOf("1000001"), 0) << time;
    }
    // A time but no hit count: the lap counts, the statistics stay as they were.
    Parse(" @\t202\t0\t1000001\t5.25\r\n");
    ASSERT_EQ(FlagOf("1000001"), 1);
    EXPECT_EQ(race.RaceTimeMs[1], 5250);
    EXPECT_EQ(hits.LastHits[1], 0);
    EXPECT_EQ(hits.MaxHits[1], 0);
    // Fields after the hit count are ignored.
    Parse(" @\t202\t0\t1000001\t9.5\t3\textra\tmore\r\n");
    EXPECT_EQ(race.RaceTimeMs[1], 9500);
    EXPECT_EQ(hits.ThreeHitCount[1], 1);
}

TEST_F(Decoder, FifteenthTransponderGetsNoFlagAndIsDroppedForTheWholeRace) {
    for (int n = 1; n <= FlagCount; ++n)
        Parse(PassingLine("10000" + std::to_string(10 + n), "1." + std::to_string(10 + n)));
    for (int f = 1; f <= FlagCount; ++f)
        ASSERT_EQ(race.LapCount[f], 0);

    const RaceState before = race;
    const HitStatistics hitsBefore = hits;
    for (int t = 10; t <= 40; t += 10)
        Parse(PassingLine("1000099", std::to_string(t), "1"));
    EXPECT_EQ(FlagOf("1000099"), 0);
    for (int f = 1; f <= FlagCount; ++f) {
        EXPECT_EQ(race.LapCount[f], before.LapCount[f]);
        EXPECT_EQ(race.RaceTimeMs[f], before.RaceTimeMs[f]);
        EXPECT_EQ(hits.OneHitCount[f], hitsBefore.OneHitCount[f]);
        EXPECT_EQ(hits.LastHits[f], hitsBefore.LastHits[f]);
    }
}

} // namespace
} // namespace qv::test
