// The race-clock and start-delay texts and the count of racers with laps.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

class Program;

// Flags 1..14 whose lap count is above 0.
int16_t CountActiveRacers(const Program& program);
// "m:ss", from one hour "h:mm:ss" (0 -> "0:00", 3725 -> "1:02:05").
std::string FormatSeconds(int32_t seconds);
// Refreshes the main window's clock label outside the race tick.
void ShowRaceClock(Program& program);
// "mm:ss" of a number of seconds (90 -> "01:30", 6000 -> "100:00").
std::string SecondsToMinSec(int32_t seconds);
// The first two characters as minutes and the last two as seconds ("05:30" -> 330). A text that does
// not begin and end with two digits reads those places as numbers where it can (non-digits count 0).
int16_t MinSecToSeconds(const std::string& text);

} // namespace qv
