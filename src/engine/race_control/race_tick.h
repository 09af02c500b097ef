// The race tick: the race clock, the finish check, the passings of the tick and the repaint.
#pragma once

#include <cstdint>

namespace qv {

class Program;

// One event of the race timer, Milliseconds being the real time since the previous one: advances the
// race clock, shows it, checks the finish, takes in the due demo passings or the serial lines, warns
// once per race when the interface stays silent, and repaints the race screen.
void Timer1_Timer(Program& program, int32_t Milliseconds);

// The warning given when no status line arrived in the first seconds of a race.
inline const char* const ProblemCommunicatingTitle = "Problem Communicating";
inline const char* const ProblemCommunicatingText =
    "Interface Not Found. Make sure Interface is powered on and correct Com port is selected.\r\n"
    "Select Auto Com port number in settings if you do not know the COM port.\r\n"
    "See Help for more information.";

} // namespace qv
