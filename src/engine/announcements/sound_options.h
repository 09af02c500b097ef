// The shared sound options: per-car lap sounds and the sixteen race sound switches.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

constexpr int RaceSoundCount = 16;

// Race sound numbers (index of RaceSoundOn and of the sound dialog's list).
enum RaceSound : int {
    rsStartsIn5Min = 0,
    rsStartsIn2Min = 1,
    rsStartsIn1Min = 2,
    rsStartsIn40Sec = 3,
    rsStartsIn20Sec = 4,
    rsStartsIn5Sec = 5,
    rsGetReady = 6,
    rsGo = 7,
    rsYellowFlag = 8,
    rsWhiteFlag = 9,
    rs1MinuteLeft = 10,
    rs5MinutesLeft = 11,
    rsHalfway = 12,
    rs10SecondsLeft = 13,
    rsRaceOver = 14,
    rsCheckeredFlag = 15,
};

// Lap sound indexes.
enum LapSound : int { lsOverallBest = 0, lsEachLap = 1, lsPersonalBest = 2 };

struct SoundOptions {
    std::array<int16_t, 21> LapSoundOn{};    // 0..2 used; 1 = on
    std::array<std::string, 3> LapSoundFile; // bare file names in the sound folder
    std::array<int16_t, 21> RaceSoundOn{};   // 0..15 used; -1 = on
    int16_t ChangeSoundIndex = 0;
};

// The announcer's marks, kept between races until the race screen is cleared.
struct AnnouncerState {
    int16_t LastLeader = 1;   // flag last named as new leader
    int16_t NextOrderLap = 2; // leader's lap count at which the running order is spoken next
};

} // namespace qv
