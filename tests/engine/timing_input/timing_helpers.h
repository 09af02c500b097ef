// Shared steps of the timing-input tests: roster and race-format files, and starting a race.
#pragma once

#include "fakes.h"

#include "program/program.h"
#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "race_control/race_tick.h"
#include "race_results/lap_statistics.h"
#include "timing_input/com_port.h"
#include "timing_input/demo_generator.h"
#include "timing_input/roster.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qv::test {

// Starts a race with the Start button in its ready state, by the instant starting method.
inline void StartRaceNow(Program& program) {
    frmKv40Timer& main = program.MainForm();
    program.Settings.InstantStart = -1;
    main.cmdStart.Caption = "Start";
    main.cmdStart_Click();
}

// Writes the roster file (each line ended by CR LF) and loads it into the lookup table.
inline void LoadRosterLines(Program& program, const TempFolder& folder,
                            const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    folder.Write("Names/Racers_all.txt", text);
    LoadRoster(program);
}

// The race-format file of a lap race ("Race, Laps") of 3..15 laps or a timed race of 1..15 minutes.
inline void WriteLapRaceFormat(const TempFolder& folder, int laps) {
    folder.Write("Kv40RaceFormatSettings.dat",
                 std::to_string(laps - 3) + ",0,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n");
}
inline void WriteTimedRaceFormat(const TempFolder& folder, int minutes) {
    folder.Write("Kv40RaceFormatSettings.dat",
                 "0," + std::to_string(minutes - 1) + ",#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n");
}

inline void WritePracticeFormat(const TempFolder& folder) {
    folder.Write("Kv40RaceFormatSettings.dat", "0,0,#FALSE#,#FALSE#,#TRUE#,0,#FALSE#,#FALSE#,0,0\r\n");
}

// A passing line of the interface.
inline std::string PassingLine(const std::string& ID, const std::string& seconds,
                               const std::string& hits = "10") {
    return " @\t202\t0\t" + ID + "\t" + seconds + "\t" + hits + "\r\n";
}

// A passing as the interface reports it: the race clock in ms and the transponder's ID.
struct Passing {
    int32_t atMs;
    std::string ID;
    bool operator<(const Passing& other) const { return atMs < other.atMs; }
};

// Runs the race started before through the race tick, 10 ms at a time, until race over or `limitMs`: each
// passing reaches the serial input just before the tick that passes its time. `afterTick`, when given,
// runs after every tick.
inline void RunPassings(TestBench& bench, std::vector<Passing> passings,
                        const std::function<void()>& afterTick = {}, int32_t limitMs = 120000) {
    RaceState& race = bench.program->Race;
    std::stable_sort(passings.begin(), passings.end());
    size_t next = 0;
    while (race.RaceOver == 0 && race.RaceClockMs < limitMs) {
        for (; next < passings.size() && passings[next].atMs <= race.RaceClockMs + 10; ++next) {
            char seconds[16];
            std::snprintf(seconds, sizeof seconds, "%d.%02d", passings[next].atMs / 1000,
                          passings[next].atMs % 1000 / 10);
            bench.serial.input += PassingLine(passings[next].ID, seconds);
        }
        Timer1_Timer(*bench.program, 10);
        if (afterTick)
            afterTick();
    }
}

} // namespace qv::test
