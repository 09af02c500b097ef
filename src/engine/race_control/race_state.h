// The state of the race now running (or last run) for the fourteen flags, and its race-wide marks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

constexpr int FlagCount = 14;
constexpr int MaxLapIndex = 3000;
constexpr int32_t NoBestLap = 999990;
constexpr int32_t LargestLong = 2147483647;

// Per-flag arrays are indexed by flag 1..14; element 0 is unused.
template <typename T> using PerFlag = std::array<T, FlagCount + 1>;

// One flag's row of a lap table: seconds per lap index 0..3000, 0 = no lap stored.
using LapRow = std::array<float, MaxLapIndex + 1>;

struct RaceState {
    PerFlag<int16_t> LapCount{};
    PerFlag<int32_t> RaceTimeMs{};
    PerFlag<int32_t> LastPassTime{};
    PerFlag<int32_t> CurLapTime{};
    PerFlag<int32_t> LastLapMs{};
    PerFlag<int32_t> BestLapMs{};
    PerFlag<int16_t> FinishLaps{};
    PerFlag<std::string> LagBehindText;
    PerFlag<std::string> LagFirstText;
    PerFlag<std::string> MedianText;

    // Positions: RacerAtRow(k) is the flag in position k, RowOfRacer(f) the position of flag f.
    PerFlag<int16_t> RacerAtRow{};
    PerFlag<int16_t> RowOfRacer{};

    // Lap tables, per flag (1..14) a row of laps 0..3000.
    std::vector<LapRow> LapTimesArray = std::vector<LapRow>(FlagCount + 1, LapRow{});
    std::vector<LapRow> SortedLapTimesArray = std::vector<LapRow>(FlagCount + 1, LapRow{});

    // Race statistics of the summary (kept until recomputed).
    PerFlag<int16_t> CrashCount{};
    PerFlag<int16_t> CrashPercent{};
    PerFlag<float> AverageLap{};
    int16_t ActiveRacerCount = 0;

    int32_t RaceClockMs = 0;
    int16_t RaceOver = 0; // 1 once the race is over
    bool CheckeredShown = false;
    bool WhiteShown = false;
    int32_t FinishDeadline = 0;
    std::string FlagImage;
    std::string RaceStamp;
    bool LapsUnsaved = false;
    bool SummaryUnsaved = false;
    bool InterfaceAlive = false;

    RaceState() {
        for (int k = 1; k <= FlagCount; ++k) {
            RacerAtRow[k] = static_cast<int16_t>(k);
            RowOfRacer[k] = static_cast<int16_t>(k);
        }
    }
};

} // namespace qv
