// Spoken race announcements: the running order and the new leader.
#pragma once

namespace qv {

class Program;

// "the running order is" and the racers' names by position, up to the first position without a name.
void SayRunningOrder(Program& program);
// Called at every repaint of the race screen outside practice: with the sound dialog's announcer on, the
// running order every four laps of the leader from lap 2, and a new leader once it has 2 laps.
void AnnounceLeader(Program& program);
// Back to the marks of a cleared race: running order at the leader's lap 2, flag 1 counted as named.
void ResetAnnouncer(Program& program);

} // namespace qv
