// The race-format variables: which kind of race comes next and how long it is.
#pragma once

#include <cstdint>

namespace qv {

struct RaceFormat {
    // Booleans hold -1 (true) or 0 (false).
    int16_t IsPractice = 0;
    int16_t IsQualifyMinutes = 0;
    int16_t IsQualifyLaps = 0;
    int16_t IsTimedRace = 0;
    int16_t IsLapRace = 0;
    int16_t RaceLaps = 0;
    int32_t RaceMinutes = 0;
    int16_t RaceFormatDemo = 0;

    bool LapFormat() const { return IsLapRace != 0 || IsQualifyLaps != 0; }
    bool TimedFormat() const { return IsTimedRace != 0 || IsQualifyMinutes != 0; }
    bool Qualifying() const { return IsQualifyLaps != 0 || IsQualifyMinutes != 0; }
    // Whether a race of this format can be run: a practice, or a race with a length that ends it.
    bool Chosen() const {
        return IsPractice != 0 || (TimedFormat() && RaceMinutes > 0) || (LapFormat() && RaceLaps > 0);
    }
};

} // namespace qv
