// Setting the race-start values of the race state.
#pragma once

namespace qv {

class Program;

// Race-start values: counts at LapBase, times 0, no best laps, finish marks cleared, positions in flag order.
void StartReset(Program& program);
void ResetBestLaps(Program& program);
// Zeroes the lap-time table (the sorted copy is cleared by ResetSortedLapTimesArray).
void ResetLapTimesArray(Program& program);

} // namespace qv
