// Painting the fourteen rows of the race screen from the race state.
#pragma once

namespace qv {

class Program;

// Ranks the flags, computes the gaps, announces the leader and paints the rows in position order.
void UpdateRaceScreen(Program& program);
// Paints the rows in flag order (practice).
void UpdatePracticeScreen(Program& program);

} // namespace qv
