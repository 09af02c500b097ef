// Spoken race announcements: the running order and the new leader.
#pragma once

namespace qv {

class Program;

// Called at every repaint of the race screen outside practice.
void AnnounceLeader(Program& program);

} // namespace qv
