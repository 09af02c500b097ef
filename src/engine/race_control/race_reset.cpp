/*
 * Puts the per-flag counts, times and gap texts back to their values before the first crossing,
 * then ranks the flags from them.
 */
#include "race_control/race_reset.h"

#include "announcements/race_cues.h"
#include "program/program.h"
#include "race_control/ranking.h"

namespace qv {

void StartReset(Program& program) {
    RaceState& race = program.Race;
    for (int f = 1; f <= FlagCount; ++f) {
        race.LapCount[f] = program.Settings.LapBase;
        race.RaceTimeMs[f] = 0;
        race.LastPassTime[f] = 0;
        race.LastLapMs[f] = 0;
        race.LagBehindText[f].clear();
        race.LagFirstText[f].clear();
        race.FinishLaps[f] = MaxLapIndex;
    }
    // The race clock stops at this same value, so it can never pass the deadline until a real one
    // is set.
    race.FinishDeadline = LargestLong;
    ResetBestLaps(program);
    race.RaceOver = 0;
    ResetTimeLeftSounds(program);
    // Comes after the loop because it ranks by the counts and times set there; all are equal now,
    // so flag 1 gets row 1.
    ComputePosition(race);
}

void ResetBestLaps(Program& program) {
    for (int f = 1; f <= FlagCount; ++f)
        program.Race.BestLapMs[f] = NoBestLap;
}

// StartReset does not call this, so the stored laps outlast it until a caller clears them too.
void ResetLapTimesArray(Program& program) {
    for (int f = 1; f <= FlagCount; ++f)
        program.Race.LapTimesArray[f].fill(0.0f);
}

} // namespace qv
