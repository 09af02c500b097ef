#include "timing_input/demo_generator.h"

#include "common/numbers.h"
#include "program/program.h"
#include "timing_input/decoder.h"

#include <cmath>
#include <limits>

namespace qv {

namespace {

// A whole number of milliseconds, rounded half to even and held within 32 bits: settings with a huge
// minimum lap time must not stop a Start.
int32_t WholeMs(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = RoundHalfEven(value);
    if (rounded >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (rounded <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

} // namespace

void InitDemo(Program& program) {
    Random& random = program.random();
    random.Randomize();
    // The minimum lap time is a single-precision number of seconds; it is scaled in that precision.
    const float minimumMs = program.Settings.MinLapTime * 1000.0f;
    for (int i = 1; i <= FlagCount; ++i) {
        DemoRacerEntry& car = program.Timing.DemoRacer[i];
        car.NextHitMs = WholeMs(random.Next() * 800 + 100);
        car.BaseLapMs = WholeMs(static_cast<double>(minimumMs) + random.Next() * 600 + 300);
        car.SpreadMs = WholeMs(random.Next() * 500 + 200);
    }
}

std::string DemoPassingLine(const std::string& ID, int32_t passingMs) {
    return " @\t202\t0\t" + ID + "\t" + Format(passingMs / 1000.0, "0.00") + "\t10\r\n";
}

void RunDemoStep(Program& program) {
    const int32_t clock = program.Race.RaceClockMs;
    for (int i = 1; i <= FlagCount; ++i) {
        const std::string& ID = program.Roster[i].ID;
        DemoRacerEntry& car = program.Timing.DemoRacer[i];
        if (ID.empty() || car.NextHitMs >= clock)
            continue;
        // The line carries the planned time, so lap times stay exact to the line's 10 ms.
        ParseRecord(program, DemoPassingLine(ID, car.NextHitMs));
        car.NextHitMs = WholeMs(car.SpreadMs * program.random().Next() + clock + car.BaseLapMs);
    }
}

} // namespace qv
