/*
 * Plays the progress cues at set points of a race measured in time or in laps. Both players test
 * for an exact value, so they must be called often enough not to step over it. CuePlayed, which
 * they share, stops a repeat until ResetTimeLeftSounds clears it.
 */
#include "announcements/race_cues.h"

#include "announcements/sound_form.h"
#include "common/numbers.h"
#include "program/program.h"

namespace qv {

void PlayTimeLeftSounds(Program& program) {
    if (program.Format.IsPractice == -1)
        return;
    const double minutes = program.Format.RaceMinutes;
    // Rounding to whole seconds lets the exact comparisons below match: in a 10-minute race a
    // clock of 589,200 ms leaves 10.8, which becomes 11.
    const double secondsLeft = RoundHalfEven(minutes * 60.0 - program.Race.RaceClockMs / 1000.0);
    const double halfTime = RoundHalfEven(minutes * 60.0 / 2.0);
    int cue = -1;
    if (secondsLeft == 11)
        cue = rs10SecondsLeft;
    else if (secondsLeft == 62)
        cue = rs1MinuteLeft;
    else if (secondsLeft == 302)
        cue = rs5MinutesLeft;
    else if (secondsLeft == halfTime)
        cue = rsHalfway;
    if (cue < 0)
        return;
    if (program.Sounds.RaceSoundOn[cue] == -1 && program.CuePlayed[cue] == 0) {
        program.CuePlayed[cue] = -1;
        program.sound().PlayWav(RaceSoundFile(cue), 0);
    }
}

void PlayHalfwayLapSound(Program& program) {
    if (program.Format.IsPractice == -1)
        return;
    const int leader = program.Race.RacerAtRow[1];
    const int toGo = program.Format.RaceLaps - program.Race.LapCount[leader];
    // For 15 laps the half is 7.5, rounded to 8, so the cue falls when the leader has done 7.
    const double half = RoundHalfEven(program.Format.RaceLaps / 2.0);
    if (toGo == half && program.CuePlayed[rsHalfway] == 0) {
        program.CuePlayed[rsHalfway] = -1;
        if (program.Sounds.RaceSoundOn[rsHalfway] == -1)
            program.sound().PlayWav(RaceSoundFile(rsHalfway), 0);
    }
}

void ResetTimeLeftSounds(Program& program) {
    for (int cue : {rs5MinutesLeft, rs1MinuteLeft, rs10SecondsLeft, rsHalfway})
        program.CuePlayed[cue] = 0;
}

} // namespace qv
