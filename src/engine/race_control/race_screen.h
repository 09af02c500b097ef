// Painting the fourteen rows of the race screen from the race state.
#pragma once

#include "race_control/race_state.h"

#include <cstdint>
#include <string>

namespace qv {

class Program;

// The texts of the times and speeds the race screen shows, per flag, each with the numbers it was made
// from: the screen is painted at every tick, and these numbers change at most once a lap.
struct RaceScreenTexts {
    struct Made {
        bool valid = false;
        int32_t ms = 0;
        double multiplier = 0;
        std::string text;
    };
    PerFlag<Made> LapTime, BestLap, Mph;
};

// Ranks the flags, computes the gaps, announces the leader and paints the rows in position order.
void UpdateRaceScreen(Program& program);
// Paints the rows in flag order (practice).
void UpdatePracticeScreen(Program& program);

} // namespace qv
