#include "race_results/lap_statistics.h"

#include "common/numbers.h"
#include "program/program.h"
#include "race_control/time_texts.h"
#include "race_results/view_laps_form.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

int ResultFlag(const Program& program, int position) {
    const RaceState& race = program.Race;
    // Practice lists its flags in flag order, as the practice screen shows them. Qualifying ranks by best
    // lap, so a car that lost its laps to a correction can hold a place above cars with laps, and a car
    // with a lap but no best lap stands behind flags nobody drove: the results walk the ranking and take
    // the cars with laps first, the others after them.
    const bool practice = program.Format.IsPractice != 0;
    int listed = 0;
    for (const bool withLaps : {true, false}) {
        for (int k = 1; k <= FlagCount; ++k) {
            const int f = practice ? k : race.RacerAtRow[k];
            if (f >= 1 && f <= FlagCount && (race.LapCount[f] > 0) == withLaps && ++listed == position)
                return f;
        }
    }
    // A ranking that lost a flag has no flag for its last place.
    return 0;
}

void ResetSortedLapTimesArray(Program& program) {
    for (int f = 1; f <= FlagCount; ++f)
        program.Race.SortedLapTimesArray[f].fill(0.0f);
}

namespace {

// Insertion sort gives the same ascending order as a bubble sort, and since the entries are already
// sorted up to the lap just added its cost is linear in the laps of the flag.
void SortAscending(LapRow& row, int last) {
    for (int i = 2; i <= last; ++i) {
        float value = row[i];
        int j = i;
        while (j > 1 && row[j - 1] > value) {
            row[j] = row[j - 1];
            --j;
        }
        row[j] = value;
    }
}

} // namespace

void subSortLapTimes(Program& program, int16_t flag) {
    frmKv40ViewLaps& viewLaps = program.ViewLaps();
    viewLaps.grdGrid.Visible = false;
    RaceState& race = program.Race;
    if (flag >= 1 && flag <= FlagCount) {
        // Laps counted beyond the table's end were never stored: sort what the table holds.
        int last = race.LapCount[flag] < MaxLapIndex ? race.LapCount[flag] : MaxLapIndex;
        SortAscending(race.SortedLapTimesArray[flag], last);
    }
    for (int f = 1; f <= FlagCount; ++f) {
        int position = race.LapCount[f] / 2;
        // A count lowered by hand below -1, or raised past the table, has no entry at its median position.
        float median =
            (position >= 0 && position <= MaxLapIndex) ? race.SortedLapTimesArray[f][position] : 0.0f;
        race.MedianText[f] = FormatStandard(median);
    }
    viewLaps.grdGrid.Visible = true;
    viewLaps.Changed();
}

void ComputeCrashStats(Program& program) {
    RaceState& race = program.Race;
    race.ActiveRacerCount = CountActiveRacers(program);
    for (int p = 1; p <= race.ActiveRacerCount; ++p) {
        const int f = ResultFlag(program, p);
        const int count = race.LapCount[f];
        race.CrashCount[f] = 0;
        // An empty median (never sorted since program start) reads as 0.
        float threshold = static_cast<float>(ValGrouped(race.MedianText[f]) * 1.2);
        int crashes = 0;
        const int last = count < MaxLapIndex ? count : MaxLapIndex;
        for (int l = 1; l <= last; ++l) {
            if (race.LapTimesArray[f][l] > threshold)
                ++crashes;
        }
        race.CrashCount[f] = static_cast<int16_t>(crashes);
        // A flag with no laps at a visited position (qualifying order) gets 0 percent.
        race.CrashPercent[f] = count > 0 ? CInt(static_cast<double>(crashes) * 100.0 / count) : int16_t{0};
        const int base = program.Settings.LapBase;
        if (count > base + 3) {
            // Laps beyond the table's end have no time: the average is that of the laps the table holds.
            float sum = 0.0f;
            for (int l = base + 2; l <= last; ++l)
                sum += race.LapTimesArray[f][l];
            race.AverageLap[f] = sum / static_cast<float>(last - base - 1);
        } else {
            // Too few laps for an average: none, rather than one left from an earlier race on this flag.
            race.AverageLap[f] = 0.0f;
        }
    }
}

std::string FormatMsTime(int32_t ms) {
    int32_t s = ms / 1000;
    int32_t minutes = s / 60;
    int32_t seconds = s % 60;
    int32_t thousandths = ms % 1000;
    char buffer[48];
    // Negative times never occur in a race; their parts print as the arithmetic gives them.
    std::snprintf(buffer, sizeof buffer, "%d:%02d.%03d", minutes, std::abs(seconds), std::abs(thousandths));
    return buffer;
}

} // namespace qv
