// Per-flag hit statistics of the passings: hits of the last passing, fewest, most, and 1/2/3-hit counts.
#pragma once

#include "race_control/race_state.h"

namespace qv {

struct HitStatistics {
    PerFlag<int16_t> LastHits{}, MinHits{}, MaxHits{}, OneHitCount{}, TwoHitCount{}, ThreeHitCount{};
};

} // namespace qv
