/*
 * Rebuilds the texts that follow from the race format and settings. The work runs as separately
 * guarded steps that hand the lag mode and race title on through the Program, so after a failure
 * the later steps still run with the values already there.
 */
#include "race_control/caption.h"
#include "common/errors.h"

#include "common/file_layer.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_control/time_texts.h"
#include "race_setup/race_format_form.h"

namespace qv {

// The first letter differs in case from the writer's name; both mean one file because Path matches
// names without regard to case.
std::string ReadLagModeFile(Program& program) {
    FieldReader in(ReadFilePart(program.Path("kv40RaceLag.dat"), 0, LagModeReadLimit));
    return in.ReadString();
}

void WriteLagModeFile(Program& program, const std::string& mode) {
    WriteFileBytes(program.Path("Kv40RaceLag.dat"), FieldWriter().String(mode).Line());
}

void UpdateRaceCaption(Program& program) {
    // If the read throws, the assignment never happens and the earlier mode stays.
    SkipOnError([&] { program.LagMode = ReadLagModeFile(program); });
    SkipOnError([&] {
        frmKv40Timer& main = program.MainForm();
        // This accessor loads the dialog if needed, before its buttons are read.
        frmKv40RaceFormat& format = program.RaceFormatForm();
        if (format.optPractice.Value) {
            main.Caption = "RcTapNDash Timer - Practice";
            program.RaceTitle = "Practice";
            main.lblLag.Caption = "Median";
        } else {
            main.Caption = "RcTapNDash Timer - " + std::to_string(program.Settings.StartDelay) +
                           " seconds delay before Formula 1 start - " +
                           SingleText(program.Settings.MinLapTime) + " seconds minimum lap time";
            main.lblLag.Caption = program.LagMode;
            // Race laps of 20 give "20 Lap Race", and race minutes of 5 give "5 Minute Race".
            if (format.optLapRace.Value || format.optQualifyLaps.Value)
                program.RaceTitle = std::to_string(program.Format.RaceLaps) + " Lap Race";
            else if (format.optTimedRace.Value || format.optQualifyMinutes.Value)
                program.RaceTitle = std::to_string(program.Format.RaceMinutes) + " Minute Race";
        }
        main.Changed();
    });
    // Must come after the title is rebuilt and before the header copies it: a 20-lap demo then
    // reads "Demo - 20 Lap Race" in both.
    SkipOnError([&] {
        if (InDemoMode(program.Settings))
            program.RaceTitle = "Demo - " + program.RaceTitle;
    });
    SkipOnError([&] {
        frmKv40Timer& main = program.MainForm();
        main.lblRaceFormat.Caption = program.RaceTitle;
        main.Changed();
    });
    SkipOnError([&] { ShowRaceClock(program); });
}

} // namespace qv
