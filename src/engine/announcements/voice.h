// Spoken race announcements: the running order and the new leader.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

class Program;

// "the running order is" and the racers' names by position, up to the first position without a name.
void SayRunningOrder(Program& program);
// Called at every repaint of the race screen outside practice: with the sound dialog's announcer on, the
// running order every four laps of the leader from lap 2, and a new leader once it has 2 laps.
void AnnounceLeader(Program& program);
// The most of a racer's name that is spoken. The race screen's name cell, at the window's design
// proportions, shows about 19 average letters and at most 43 of the narrowest ("'"), so speech says what the
// operator can read there, and a name of any length costs the speech no more than that.
constexpr size_t SpokenNameLength = 50;
// The name cut to SpokenNameLength bytes, never inside a UTF-8 character.
std::string SpokenName(const std::string& name);

// Back to the marks of a cleared race: running order at the leader's lap 2, flag 1 counted as named.
void ResetAnnouncer(Program& program);

} // namespace qv
