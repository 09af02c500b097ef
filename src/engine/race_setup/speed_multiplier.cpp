/*
 * Works out the speed multiplier from track length and scale, and keeps it in a one-number text
 * file between the program's SpeedMultiplier and the disk.
 */
#include "race_setup/speed_multiplier.h"

#include "common/file_layer.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "program/program.h"

namespace qv {

float ComputeSpeedMultiplier(int16_t trackLength, int16_t scaleFactor) {
    // Dividing by 5280.0 keeps the fraction that integer division would lose: 40 feet at scale 25
    // gives 40 / 5280 * 3600 * 25 = 681.8182.
    return static_cast<float>(trackLength / 5280.0 * 3600.0 * scaleFactor);
}

void WriteSpeedMultiplier(Program& program) {
    WriteFileBytes(program.Path("Kv40SpeedMultiplier.dat"),
                   SingleText(static_cast<float>(program.SpeedMultiplier)) + "\r\n");
}

void ReadSpeedMultiplier(Program& program) {
    FieldReader in(ReadFilePart(program.Path("Kv40SpeedMultiplier.dat"), 0, OptionFileReadLimit));
    program.SpeedMultiplier = static_cast<float>(in.ReadNumber());
}

} // namespace qv
