// The speed multiplier and its file "Kv40SpeedMultiplier.dat".
#pragma once

#include <cstdint>

namespace qv {

class Program;

// Track length in feet / 5280 * 3600 * scale factor, worked out in double and kept in single precision.
float ComputeSpeedMultiplier(int16_t trackLength, int16_t scaleFactor);

// Creates or overwrites "Kv40SpeedMultiplier.dat" with the program's multiplier: one number of up to seven
// significant digits ("681.8182") and CR LF. Throws EngineError when the file cannot be written.
void WriteSpeedMultiplier(Program& program);
// Reads the file's number into the program's multiplier. Throws EngineError when it cannot be read.
void ReadSpeedMultiplier(Program& program);

} // namespace qv
