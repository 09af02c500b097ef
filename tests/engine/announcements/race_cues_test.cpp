// The time-left and halfway cues, driven as the finish check drives them: at every 10 ms tick.
#include "fakes.h"

#include "announcements/race_cues.h"
#include "race_control/main_form.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// A played sound file and the race clock at the tick that played it, so one comparison checks both
// the cue and its moment.
struct Heard {
    std::string file;
    int32_t clockMs;
    bool operator==(const Heard& o) const { return file == o.file && clockMs == o.clockMs; }
};

// GoogleTest finds this by its name and argument types, and prints "file @clock" in failures
// instead of raw bytes.
void PrintTo(const Heard& h, std::ostream* os) {
    *os << h.file << " @" << h.clockMs;
}

// A program with every race sound switched on, plus drivers that step a race and note when cues
// sound. Marks of played cues stay in the program between runs, so a test wanting fresh cues needs
// a new bench or a reset.
struct CueBench {
    CueBench() {
        for (int n = 0; n < RaceSoundCount; ++n)
            program.Sounds.RaceSoundOn[n] = -1;
    }
    // Runs the timed race's cues at every tick from the start to the end of the race time.
    std::vector<Heard> RunTimed(int32_t minutes) {
        program.Format.RaceMinutes = minutes;
        std::vector<Heard> heard;
        // The end is included, so one minute gives the ticks 0, 10, ... 60000.
        for (int32_t clock = 0; clock <= minutes * 60000; clock += 10) {
            program.Race.RaceClockMs = clock;
            // The fake's list only grows here, so whatever lies beyond the old size was played by
            // this tick.
            const size_t before = bench.sound.played.size();
            PlayTimeLeftSounds(program);
            for (size_t i = before; i < bench.sound.played.size(); ++i)
                heard.push_back({bench.sound.played[i], clock});
        }
        return heard;
    }
    // Raises the leader's lap count one lap at a time; returns the lap counts at which a cue sounded.
    std::vector<int> RunLaps(int16_t raceLaps) {
        program.Format.RaceLaps = raceLaps;
        std::vector<int> heardAt;
        for (int16_t laps = 0; laps <= raceLaps; ++laps) {
            // The count is set for whichever racer holds row 1, so a test can make any racer the
            // leader.
            program.Race.LapCount[program.Race.RacerAtRow[1]] = laps;
            const size_t before = bench.sound.played.size();
            // Called twice at the same lap count: the second call must stay silent, which the size
            // check below confirms.
            PlayHalfwayLapSound(program);
            PlayHalfwayLapSound(program);
            if (bench.sound.played.size() > before) {
                EXPECT_EQ(bench.sound.played.size(), before + 1);
                EXPECT_EQ(bench.sound.played.back(), "halfway thru the race.wav");
                heardAt.push_back(laps);
            }
        }
        return heardAt;
    }
    // Must stay declared before program, whose initializer dereferences bench.program; members are
    // initialized in declaration order.
    TestBench bench;
    Program& program = *bench.program;
};

// In the one-minute race the halfway cue falls at 29500 ms, where 30.5 s left rounds to 30. The
// 10-second cue falls at 48510 ms, where 11.49 s rounds to 11. A cue does not sound in a race of
// its own length: five minutes start at 300 s left, already below the 302 at which that cue is
// due.
TEST(RaceCues, TimedRacesHearEachDueCueOnceAtItsSecond) {
    const std::string five = "5 Minutes Left.wav", one = "1 Minute Left.wav",
                      half = "halfway thru the race.wav", ten = "10 Seconds Left.wav";
    // The seconds left round half to even: 302.5 s left already counts as 302, 11.5 s not yet as 11.
    const struct {
        int32_t minutes;
        std::vector<Heard> expected;
    } cases[] = {
        {1, {{half, 29500}, {ten, 48510}}},
        {2, {{one, 57500}, {half, 59500}, {ten, 108510}}},
        {5, {{half, 149500}, {one, 237500}, {ten, 288510}}},
        {10, {{five, 297500}, {half, 299500}, {one, 537500}, {ten, 588510}}},
    };
    for (const auto& c : cases) {
        CueBench b;
        b.program.Format.IsTimedRace = -1;
        EXPECT_EQ(b.RunTimed(c.minutes), c.expected) << c.minutes << " minutes";
    }
}

// A timed cue that is switched off is not marked as played, unlike the lap halfway cue, which is
// used up even when silent.
TEST(RaceCues, ASwitchedOffTimeCueStaysSilentAndUnmarkedAndPracticeHearsNothing) {
    CueBench b;
    b.program.Sounds.RaceSoundOn[rs10SecondsLeft] = 0;
    b.program.Sounds.RaceSoundOn[rsHalfway] = 0;
    EXPECT_EQ(b.RunTimed(2), (std::vector<Heard>{{"1 Minute Left.wav", 57500}}));
    EXPECT_EQ(b.program.CuePlayed[rs10SecondsLeft], 0);
    EXPECT_EQ(b.program.CuePlayed[rsHalfway], 0);
    EXPECT_EQ(b.program.CuePlayed[rs1MinuteLeft], -1);

    CueBench practice;
    practice.program.Format.IsPractice = -1;
    EXPECT_TRUE(practice.RunTimed(2).empty());
    // Five of ten laps is the point where the cue would sound in a lap race, so the silence comes
    // from practice alone.
    practice.program.Race.LapCount[1] = 5;
    practice.program.Format.RaceLaps = 10;
    PlayHalfwayLapSound(practice.program);
    EXPECT_TRUE(practice.bench.sound.played.empty());
}

TEST(RaceCues, EveryCueSoundsAgainInTheNextRace) {
    CueBench b;
    const std::vector<Heard> first = b.RunTimed(10);
    // The clock starts again from 0 here, but the played marks remain, and only
    // ResetTimeLeftSounds clears them.
    EXPECT_TRUE(b.RunTimed(10).empty()); // the same race: all played already
    ResetTimeLeftSounds(b.program);
    EXPECT_EQ(b.RunTimed(10), first);
}

// Half the laps, rounded half to even, must remain. For 15 laps 7.5 rounds to 8, so the cue comes
// at lap 7; for 25 laps 12.5 rounds to 12, so it comes at lap 13.
TEST(RaceCues, TheLapHalfwayCueSoundsWhenTheLeaderHasHalfTheLapsRoundedToGo) {
    const struct {
        int16_t raceLaps;
        int heardAt;
    } cases[] = {{15, 7}, {25, 13}, {10, 5}, {5, 3}, {3, 1}};
    for (const auto& c : cases) {
        CueBench b;
        // Racer 4 leads, so code that read racer 1's laps instead of the leader's would fail.
        b.program.Race.RacerAtRow[1] = 4;
        EXPECT_EQ(b.RunLaps(c.raceLaps), std::vector<int>{c.heardAt}) << c.raceLaps << " laps";
    }
}

TEST(RaceCues, TheLapHalfwayCueIsSpentWhenDueEvenWithItsSwitchOff) {
    CueBench b;
    b.program.Sounds.RaceSoundOn[rsHalfway] = 0;
    b.program.Format.RaceLaps = 10;
    b.program.Race.LapCount[1] = 5;
    PlayHalfwayLapSound(b.program);
    EXPECT_EQ(b.program.CuePlayed[rsHalfway], -1);
    // The count still stands at the halfway lap, so only the played mark can keep the second call
    // silent.
    b.program.Sounds.RaceSoundOn[rsHalfway] = -1;
    PlayHalfwayLapSound(b.program);
    EXPECT_TRUE(b.bench.sound.played.empty());
}

// Goes through CheckFinish rather than the cue functions, to show that qualifying by minutes gets
// the timed cue and qualifying by laps gets the lap cue. Both benches stand exactly at halfway:
// 29500 ms of one minute, and 5 of 10 laps.
TEST(RaceCues, TheFinishCheckGivesQualifyingTheCuesOfItsKind) {
    CueBench minutes;
    minutes.program.Format.IsQualifyMinutes = -1;
    minutes.program.Format.RaceMinutes = 1;
    minutes.program.Race.RaceClockMs = 29500;
    minutes.program.MainForm().CheckFinish();
    EXPECT_EQ(minutes.bench.sound.played, std::vector<std::string>{"halfway thru the race.wav"});

    CueBench laps;
    laps.program.Format.IsQualifyLaps = -1;
    laps.program.Format.RaceLaps = 10;
    laps.program.Race.LapCount[1] = 5;
    laps.program.MainForm().CheckFinish();
    EXPECT_EQ(laps.bench.sound.played, std::vector<std::string>{"halfway thru the race.wav"});
}

} // namespace
} // namespace qv::test
