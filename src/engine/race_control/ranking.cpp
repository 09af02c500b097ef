#include "race_control/ranking.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace qv {

namespace {

// A stable sort from flag order gives the same order as a bubble sort with the same swap test; insertion
// sort keeps it allocation-free and fast for fourteen entries.
template <typename SwapTest> void RankFlags(RaceState& race, SwapTest behind) {
    int16_t* order = &race.RacerAtRow[1];
    for (int k = 0; k < FlagCount; ++k)
        order[k] = static_cast<int16_t>(k + 1);
    for (int i = 1; i < FlagCount; ++i) {
        int16_t flag = order[i];
        int j = i;
        while (j > 0 && behind(order[j - 1], flag)) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = flag;
    }
    for (int k = 1; k <= FlagCount; ++k)
        race.RowOfRacer[race.RacerAtRow[k]] = static_cast<int16_t>(k);
}

// Gap texts are built straight from the whole milliseconds: this runs for every flag at every tick.
// The result equals the "0.00" and "#Lap" patterns (halves away from zero).
void GapText(const RaceState& race, int cur, int other, std::string& out) {
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    if (race.LapCount[cur] == race.LapCount[other]) {
        int64_t ms = std::abs(static_cast<int64_t>(race.RaceTimeMs[cur]) - race.RaceTimeMs[other]);
        int64_t centi = (ms + 5) / 10;
        *--p = static_cast<char>('0' + centi % 10);
        *--p = static_cast<char>('0' + (centi / 10) % 10);
        *--p = '.';
        int64_t whole = centi / 100;
        do {
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        out.assign(p, end);
        return;
    }
    int laps = std::abs(race.LapCount[cur] - race.LapCount[other]);
    const char suffix[] = "Lap";
    p -= 3;
    std::copy(suffix, suffix + 3, p);
    do {
        *--p = static_cast<char>('0' + laps % 10);
        laps /= 10;
    } while (laps != 0);
    out.assign(p, end);
}

} // namespace

void ComputePosition(RaceState& race) {
    RankFlags(race, [&race](int c, int d) {
        return race.LapCount[c] < race.LapCount[d] ||
               (race.LapCount[c] == race.LapCount[d] && race.RaceTimeMs[c] > race.RaceTimeMs[d]);
    });
}

void ComputePositionBestLap(RaceState& race) {
    RankFlags(race, [&race](int c, int d) { return race.BestLapMs[c] > race.BestLapMs[d]; });
}

void ComputeInterval(RaceState& race) {
    int lead = race.RacerAtRow[1];
    race.LagBehindText[lead] = "0.00";
    race.LagFirstText[lead] = "0.00";
    for (int k = 2; k <= FlagCount; ++k) {
        int cur = race.RacerAtRow[k];
        int prev = race.RacerAtRow[k - 1];
        if (race.RaceTimeMs[cur] >= race.RaceTimeMs[prev])
            GapText(race, cur, prev, race.LagBehindText[cur]);
    }
    for (int k = 2; k <= FlagCount; ++k) {
        int cur = race.RacerAtRow[k];
        if (race.RaceTimeMs[lead] < race.RaceTimeMs[cur])
            GapText(race, cur, lead, race.LagFirstText[cur]);
    }
}

} // namespace qv
