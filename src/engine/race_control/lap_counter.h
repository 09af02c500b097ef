// Turning one crossing of the finish line into race state; lap corrections by hand.
#pragma once

#include <cstdint>

namespace qv {

class Program;

// One crossing of flag LaneNum (1..14; anything else is ignored) at TimeStamp ms.
void CountLap(Program& program, int16_t LaneNum, int32_t TimeStamp);
// True when the flag's best lap is strictly faster than every other flag's.
bool IsOverallBestLap(const Program& program, int16_t flag);
// One lap more (change > 0) or less for a flag, with its sound; no lap time is stored. During the grace time
// the car's finish lap moves with it (FinishLapFollowsCorrection). When the correction ranks the race
// (CorrectionRanksRace), the race screen follows at once.
void AdjustLapCount(Program& program, int16_t flag, int16_t change);
// Officials correct laps after the finish, when no tick ranks the race any more: a correction then ranks
// it as a tick would (in practice there is no order to keep).
bool CorrectionRanksRace(const Program& program);

} // namespace qv
