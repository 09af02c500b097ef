// State of the timing input kept for the whole run: roster lookup table, demo cars, serial line buffer.
#pragma once

#include "race_control/race_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

constexpr int MaxRosterIndex = 500;

// One racer of the roster: transponder ID (up to 7 characters), name, preferred flag (0 = none).
struct RosterEntry {
    std::string ID;
    std::string Name;
    int16_t PreferredFlag = 0;
};

// Entries 1..MaxRosterIndex (0 is never used); the first entry with an empty ID ends what lookups see.
using RosterTable = std::array<RosterEntry, MaxRosterIndex + 1>;
inline RosterTable EmptyRoster() {
    return RosterTable{};
}

// One demo car (roster position 1..14). The base lap is held in 32 bits: minimum lap times of 32 s and
// more would not fit the 16 bits the table once had.
struct DemoRacerEntry {
    int32_t NextHitMs = 0; // race-clock time of the car's next passing
    int32_t BaseLapMs = 0; // shortest lap: minimum lap time + 300..900 ms
    int32_t SpreadMs = 0;  // lap-to-lap spread, 200..700 ms
};

// The interface's records are a few dozen bytes; a line rest longer than this holds none.
constexpr size_t LongestSerialRecord = 1024;

struct TimingInputState {
    // Serial text received by the race tick but not yet handed to the decoder (the unfinished rest of a
    // line, at most LongestSerialRecord bytes); never cleared by a race.
    std::string SerialLineBuffer;
    // Set when a rest grew beyond any record: the input up to the next LF or SOH is noise and is dropped.
    bool SerialNoiseSkipped = false;
    // Whole seconds the race clock showed at the last tick.
    int32_t ClockSeconds = 0;
    // The interface's answer to the version query during the port search.
    std::string InterfaceReply;
    PerFlag<DemoRacerEntry> DemoRacer{};
};

} // namespace qv
