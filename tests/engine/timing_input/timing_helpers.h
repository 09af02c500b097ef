// Shared steps of the timing-input tests: roster and race-format files, and starting a race.
#pragma once

#include "fakes.h"

#include "program/program.h"
#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "race_results/lap_statistics.h"
#include "timing_input/com_port.h"
#include "timing_input/demo_generator.h"
#include "timing_input/roster.h"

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

} // namespace qv::test
