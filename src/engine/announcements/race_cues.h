// Recorded cues of how far the race has gone: time left and halfway.
#pragma once

namespace qv {

class Program;

// Five minutes, one minute, ten seconds left and halfway, in the timed formats; once each per race.
void PlayTimeLeftSounds(Program& program);
// Halfway in the lap formats, when the leader has half the race laps (rounded) still to go.
void PlayHalfwayLapSound(Program& program);
// Lets every cue sound again in the next race.
void ResetTimeLeftSounds(Program& program);

} // namespace qv
