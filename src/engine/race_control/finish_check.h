// White flag, checkered flag and race end, checked at every race tick.
#pragma once

namespace qv {

class Program;

// Runs once per race tick outside practice. Failures end the check for this tick silently.
void CheckFinish(Program& program);
// A lap count put right by hand between the checkered flag and race over (a crossing the loop missed, or
// one it counted twice) moves the car's finish lap by as many laps: a car not yet finished still finishes
// at its first real crossing after the flag, and a finished one stays finished. Before the flag and after
// race over it changes nothing.
void FinishLapFollowsCorrection(Program& program, int flag, int change);

} // namespace qv
