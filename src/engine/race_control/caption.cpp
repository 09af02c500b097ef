#include "race_control/caption.h"

#include "common/numbers.h"
#include "common/text_files.h"
#include "core/program.h"
#include "race_control/main_form.h"
#include "race_control/time_texts.h"
#include "race_setup/race_format_form.h"

namespace qv {

namespace {

// Every step of the caption update that fails is skipped and the next one runs.
template <typename Step> void Skip(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

void UpdateRaceCaption(Program& program) {
    Skip([&] {
        FieldReader in(ReadFileBytes(program.Path("kv40RaceLag.dat")));
        program.LagMode = in.ReadString();
    });
    Skip([&] {
        frmKv40Timer& main = program.MainForm();
        frmKv40RaceFormat& format = program.RaceFormatForm();
        if (format.optPractice.Value) {
            main.Caption = "RcTapNDash Timer - Practice";
            program.RaceTitle = "Practice";
            main.lblLag.Caption = "Median";
        } else {
            main.Caption = "RcTapNDash Timer - " + std::to_string(program.Settings.StartDelay) +
                           " seconds delay before Formula 1 start - " + SingleText(program.Settings.MinLapTime) +
                           " seconds minimum lap time";
            main.lblLag.Caption = program.LagMode;
            if (format.optLapRace.Value || format.optQualifyLaps.Value)
                program.RaceTitle = std::to_string(program.Format.RaceLaps) + " Lap Race";
            else if (format.optTimedRace.Value || format.optQualifyMinutes.Value)
                program.RaceTitle = std::to_string(program.Format.RaceMinutes) + " Minute Race";
        }
        main.Changed();
    });
    Skip([&] {
        if (program.Settings.DemoMode != 0)
            program.RaceTitle = "Demo - " + program.RaceTitle;
    });
    Skip([&] {
        frmKv40Timer& main = program.MainForm();
        main.lblRaceFormat.Caption = program.RaceTitle;
        main.Changed();
    });
    Skip([&] { ShowRaceClock(program); });
}

} // namespace qv
