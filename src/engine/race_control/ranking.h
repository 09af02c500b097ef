// Race order, qualifying order and the gap texts.
#pragma once

#include "race_control/race_state.h"

namespace qv {

// Most laps first, then the earlier last crossing; ties in flag order.
void ComputePosition(RaceState& race);
// Fastest best lap first; ties and flags without a best lap in flag order.
void ComputePositionBestLap(RaceState& race);
// Gap to the car ahead and to the leader for the order just computed.
void ComputeInterval(RaceState& race);

} // namespace qv
