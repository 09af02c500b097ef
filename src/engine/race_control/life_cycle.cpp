// The Start / Abort / Reset button of the main window and the clearing of the race screen.
#include "announcements/countdown_form.h"
#include "announcements/start_lights_form.h"
#include "announcements/voice.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "program/program.h"
#include "race_control/caption.h"
#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "race_control/time_texts.h"
#include "race_results/lap_statistics.h"
#include "race_results/summary_files.h"
#include "race_results/summary_form.h"
#include "race_setup/settings_form.h"
#include "timing_input/com_port.h"
#include "timing_input/demo_generator.h"

namespace qv {

void frmKv40Timer::DisableMenusDuringRace() {
    mnuFile.Enabled = false;
    mnuRaceFormat.Enabled = false;
    Changed();
}

bool frmKv40Timer::ConfirmUnsavedReports(const char* verb) {
    const RaceState& race = program_.Race;
    std::string title, text;
    if (race.SummaryUnsaved && race.LapsUnsaved) {
        title = "Files not saved";
        text = "Summary & Lap files have not be saved.";
    } else if (race.SummaryUnsaved) {
        title = "Summary not saved";
        text = "Summary file has not be saved.";
    } else if (race.LapsUnsaved) {
        title = "Laps not saved";
        text = "Lap file has not be saved.";
    } else {
        return true;
    }
    text += std::string("\r\nDo you want to ") + verb + "?";
    return program_.MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation, title) == MsgResult::Yes;
}

void frmKv40Timer::cmdStart_Click() {
    RaceState& race = program_.Race;
    const std::string state = cmdStart.Caption;
    if (state == "Start") {
        // Without a race type and length (the format file was lost) a race would never end: the race-format
        // dialog opens instead, and the next Start runs the race chosen there.
        if (!program_.Format.Chosen()) {
            mnuRace_Click();
            return;
        }
        DisableMenusDuringRace();
        // The demo generator is prepared at every Start, demo mode or not.
        InitDemo(program_);
        race.SummaryUnsaved = true;
        race.LapsUnsaved = true;
        race.RaceStamp.clear();
        ResetLapTimesArray();
        ResetSortedLapTimesArray();
        StartReset();
        race.FlagImage = "GreenFlagblack.bmp";
        if (program_.Format.IsPractice != 0 || program_.Settings.InstantStart != 0) {
            imgFlag.Visible = true;
            // A missing flag picture leaves the flag area empty; the race starts all the same.
            SkipOnError([&] { LoadPicture(imgFlag, race.FlagImage); });
            cmdStart.Caption = "Abort";
            Changed();
            SkipOnError([&] { program_.serial().ReadAll(); });
            program_.raceTimer().SetEnabled(true);
            SkipOnError([&] { program_.serial().SetRTS(true); });
            race.RaceClockMs = 0;
            SendRaceStartCommands(program_);
        } else if (program_.Settings.StartDelay <= 0) {
            program_.Formula1().ShowModal();
        } else {
            // The countdown opens the start lights when it ends or is skipped.
            program_.Countdown().ShowModal();
        }
    } else if (state == "Abort") {
        if (race.RaceOver == 0) {
            MsgResult answer = program_.MsgBox("All Data will be lost\r\nAre you sure you want to abort?",
                                               MsgButtons::YesNo, MsgIcon::Question, "Abort");
            if (answer != MsgResult::Yes)
                return;
        }
        program_.raceTimer().SetEnabled(false);
        SkipOnError([&] { program_.serial().SetRTS(false); });
        race.LapsUnsaved = false;
        race.SummaryUnsaved = false;
        reset();
        race.RaceOver = 0;
        // A summary window left open shows the race just aborted: a lap click there must not reach the next.
        program_.SummaryObject().LetRaceGo();
    } else if (state == "Reset") {
        // The daily summary collects the race at every Reset click, before any question. A file that
        // cannot be written is reported, and the Reset goes on.
        std::string daily;
        try {
            daily = DailySummaryPath(program_);
            AppendSummaryToFile(program_, daily);
        } catch (const std::exception& e) {
            program_.FileNotSaved(daily, e.what());
        }
        if (!ConfirmUnsavedReports("Reset"))
            return;
        race.SummaryUnsaved = false;
        race.LapsUnsaved = false;
        cmdStart.Caption = "Start";
        reset();
        StartReset();
        ResetLapTimesArray();
        ResetSortedLapTimesArray();
        // A summary window left open shows the race just reset: a lap click there must not reach the next.
        program_.SummaryObject().LetRaceGo();
    }
}

void frmKv40Timer::reset() {
    RaceState& race = program_.Race;
    LoadNames();
    RemoveNamesInLabels();
    RemoveNames();
    program_.random().Randomize();
    ResetAnnouncer(program_);
    for (int r = 1; r <= FlagCount; ++r) {
        lblLapTime[r].Caption.clear();
        lblLapNum[r].Caption.clear();
        lblBest[r].Caption.clear();
        lblLagTime[r].Caption.clear();
    }
    for (int r = 1; r <= FlagCount; ++r) {
        const int32_t colour = program_.SettingsForm().lblTrackColor[r].BackColor;
        for (auto* column : {&lblID, &lblName, &lblLapTime, &lblLapNum, &lblBest, &lblLagTime})
            (*column)[r].BackColor = colour;
    }
    lblRaceOver.Visible = false;
    race.CheckeredShown = false;
    race.WhiteShown = false;
    imgFlag.Visible = false;
    mnuHelp.Enabled = true;
    race.RaceClockMs = 0;
    if (program_.Format.IsLapRace != 0 || program_.Format.IsQualifyLaps != 0)
        lblClock.Caption = "00:00";
    else
        SkipOnError([&] { lblClock.Caption = FormatSeconds(CLng(program_.Format.RaceMinutes * 60.0)); });
    cmdStart.Enabled = true;
    cmdStart.Caption = "Start";
    mnuFile.Enabled = true;
    mnuRaceFormat.Enabled = true;
    mnuRaceSetting.Enabled = true;
    Changed();
    UpdateRaceCaption(program_);
}

} // namespace qv
