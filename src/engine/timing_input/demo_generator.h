// The demo passing generator: passings for the first fourteen roster entries, without hardware.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

class Program;

// Draws each demo car's first passing, base lap and spread (at every Start, in demo mode or not).
void InitDemo(Program& program);

// One step of the race tick in demo mode: every car whose planned passing lies strictly before the race
// clock hands its passing line to the decoder and plans its next one.
void RunDemoStep(Program& program);

// The passing line the generator writes for a transponder passing at the given race-clock time.
std::string DemoPassingLine(const std::string& ID, int32_t passingMs);

} // namespace qv
