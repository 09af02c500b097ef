// The sorted copy of the lap-time table, the median texts, crash and average statistics, report times.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

class Program;

void ResetSortedLapTimesArray(Program& program);
// Sorts one flag's laps 1..LapCount ascending and rewrites the median text of every flag.
void subSortLapTimes(Program& program, int16_t flag);
// The flag a result lists in place k: places 1..CountActiveRacers hold the flags with laps, the later
// places (1..14 in all) the others; each group in the ranking's order, in practice in flag order. 0 when
// no flag stands at that place.
int ResultFlag(const Program& program, int position);
// Crash count and percent and average lap for the flags at positions 1..ActiveRacerCount.
void ComputeCrashStats(Program& program);
// Minutes, ":", two-digit seconds, ".", three-digit thousandths: 83456 -> "1:23.456".
std::string FormatMsTime(int32_t ms);

} // namespace qv
