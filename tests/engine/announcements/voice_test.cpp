// The announcer: running order every four laps of the leader from lap 2, and a new leader at 2 laps.
#include "fakes.h"

#include "announcements/sound_form.h"
#include "announcements/voice.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Texts = std::vector<std::string>;

struct VoiceBench {
    explicit VoiceBench(int16_t announcer = 1) {
        program.SoundForm().chkAnnouncer.Value = announcer;
        ResetAnnouncer(program);
        program.Racers.RacerName[3] = "Dana";
        program.Racers.RacerName[5] = "Lee";
        program.Racers.RacerName[1] = "1000042"; // no roster name: the transponder ID
        // Positions: flag 3 leads, then 5, then 1; flag 2 in fourth place has no name.
        const int16_t order[FlagCount] = {3, 5, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14};
        for (int k = 1; k <= FlagCount; ++k)
            program.Race.RacerAtRow[k] = order[k - 1];
    }
    // The texts spoken by one repaint with the leader at the given lap count.
    Texts Repaint(int16_t leaderLaps) {
        program.Race.LapCount[program.Race.RacerAtRow[1]] = leaderLaps;
        bench.speech.spoken.clear();
        AnnounceLeader(program);
        return bench.speech.spoken;
    }
    TestBench bench;
    Program& program = *bench.program;
};

const Texts kOrder = {"the running order is", "Dana", "Lee", "1000042"};

TEST(Voice, RunningOrderAtTheLeadersSecondLapAndEveryFourLapsAfterWithTheNewLeader) {
    VoiceBench v;
    EXPECT_TRUE(v.Repaint(1).empty());
    Texts atTwo = kOrder;
    atTwo.push_back("Danatakes the leed!");
    EXPECT_EQ(v.Repaint(2), atTwo);
    EXPECT_TRUE(v.Repaint(2).empty()); // the next repaint of the same lap
    for (int16_t laps : {3, 4, 5})
        EXPECT_TRUE(v.Repaint(laps).empty()) << laps;
    EXPECT_EQ(v.Repaint(6), kOrder);
    EXPECT_EQ(v.Repaint(10), kOrder);
    EXPECT_EQ(v.program.Announcer.NextOrderLap, 14);
    EXPECT_EQ(v.program.Announcer.LastLeader, 3);
}

TEST(Voice, AnnouncerOffSpeaksNothingAndKeepsItsMarks) {
    VoiceBench v(/*announcer=*/0);
    for (int16_t laps : {2, 3, 6})
        EXPECT_TRUE(v.Repaint(laps).empty());
    EXPECT_EQ(v.program.Announcer.NextOrderLap, 2);
    EXPECT_EQ(v.program.Announcer.LastLeader, 1);
}

TEST(Voice, ANewLeaderIsNamedOnlyOnceItHasTwoLaps) {
    VoiceBench v;
    v.program.Announcer.NextOrderLap = 100; // keep the running order out of this test
    v.program.Race.RacerAtRow[1] = 1;       // flag 1 leads: the reset counts it as already named
    EXPECT_TRUE(v.Repaint(3).empty());
    v.program.Race.RacerAtRow[1] = 5;
    EXPECT_TRUE(v.Repaint(1).empty());
    EXPECT_EQ(v.Repaint(2), Texts{"Leetakes the leed!"});
    EXPECT_TRUE(v.Repaint(3).empty());
    // A leader without a name (laps given by hand) gives the bare sentence.
    v.program.Race.RacerAtRow[1] = 9;
    EXPECT_EQ(v.Repaint(4), Texts{"takes the leed!"});
}

TEST(Voice, ALeaderPassingTheOrderLapLeavesTheRunningOrderBehindUntilTheNextReset) {
    VoiceBench v;
    v.program.Announcer.LastLeader = 3;
    EXPECT_TRUE(v.Repaint(3).empty()); // qualifying: the lead passed to a car already past lap 2
    EXPECT_TRUE(v.Repaint(6).empty());
    ResetAnnouncer(v.program);
    v.program.Announcer.LastLeader = 3;
    EXPECT_EQ(v.Repaint(2), kOrder);
}

TEST(Voice, TestVoiceBeforeAnyRaceSpeaksTheHeadOnly) {
    TestBench bench;
    bench.program->SoundForm().cmTestVoice_Click();
    EXPECT_EQ(bench.speech.spoken, Texts{"the running order is"});
}

// A name longer than the race screen's name cell shows is spoken only as far as the cell shows it: in the
// running order, in the new-leader sentence and with a lap time. A cut never splits a UTF-8 character.
TEST(Voice, ALongNameIsSpokenOnlyAsFarAsItsBound) {
    VoiceBench v;
    const std::string longName = "Ann " + std::string(1 << 20, 'x');
    const std::string spoken = longName.substr(0, SpokenNameLength);
    v.program.Racers.RacerName[3] = longName;
    const Texts atTwo = {"the running order is", spoken, "Lee", "1000042", spoken + "takes the leed!"};
    EXPECT_EQ(v.Repaint(2), atTwo);

    const std::string accented = std::string(SpokenNameLength - 1, 'e') + "\xc3\xa9" + "tail";
    EXPECT_EQ(SpokenName(accented), std::string(SpokenNameLength - 1, 'e'));
    EXPECT_EQ(SpokenName("Dana"), "Dana");
    EXPECT_EQ(SpokenName(std::string(SpokenNameLength, 'z')), std::string(SpokenNameLength, 'z'));
}

} // namespace
} // namespace qv::test
