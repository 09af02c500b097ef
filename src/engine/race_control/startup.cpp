// Start-up and shut-down of the program through its main window.
#include "announcements/sound_form.h"
#include "announcements/sound_player.h"
#include "common/errors.h"
#include "program/program.h"
#include "race_control/caption.h"
#include "race_control/main_form.h"
#include "race_control/records.h"
#include "race_setup/speed_multiplier.h"
#include "timing_input/com_port.h"
#include "timing_input/roster.h"

#include <filesystem>
#include <functional>

namespace qv {

// Settings are read first because the demo label, row colours and COM port below depend on them.
// SkipOnError wraps the steps one by one, so that a failed file or device does not cost the steps
// after it.
void frmKv40Timer::Form_Load() {
    Program& p = program_;
    SkipOnError([&] { std::filesystem::current_path(p.Folder()); });
    SkipOnError([&] { LoadLogo(); });
    SkipOnError([&] { LoadSettingsFile(p, "Kv40Settings.dat", p.Settings); });
    SkipOnError([&] { LoadRacersFile(p, "Racers.dat", p.Racers); });
    // Blanks the names just read from Racers.dat; the other racer fields keep what the file gave
    // them.
    for (int f = 1; f <= FlagCount; ++f)
        p.Racers.RacerName[f].clear();
    SkipOnError([&] {
        p.raceTimer().SetHandler([this](int32_t ms) { Timer1_Timer(ms); });
        p.raceTimer().SetEnabled(false);
    });
    lblDemo.Visible = InDemoMode(p.Settings);
    SkipOnError([&] { InitSoundPlayer(p); });
    p.Race.LapsUnsaved = false;
    p.Race.SummaryUnsaved = false;
    SkipOnError([&] { LoadRoster(p); });
    SkipOnError([&] { reset(); });
    SkipOnError([&] { ReadSpeedMultiplier(p); });
    SkipOnError([&] { SetRowColors(); });
    SkipOnError([&] { p.ui().SetMousePointer(MousePointer::Default); });
    SkipOnError([&] { p.SoundForm(); });
    SkipOnError([&] { Show(); });
    // A port found by the search is used for this run only: the settings keep "Auto".
    SkipOnError([&] {
        int16_t port = p.Settings.ComPort;
        OpenComPortWithProgress(p, port);
    });
    SkipOnError([&] { InitInterface(p); });
    // Must follow SetRowColors, since it chooses white text from the BackColor each ID label has
    // by then.
    SkipOnError([&] { SetIDTextColor(); });
    Changed();
}

// In practice the question about unsaved reports is skipped; otherwise a refusal leaves the port
// open and the window up.
void frmKv40Timer::mnuExit_Click() {
    if (program_.Format.IsPractice == 0 && !ConfirmUnsavedReports("exit"))
        return;
    if (program_.serial().IsOpen())
        program_.serial().Close();
    Unload();
}

void frmKv40Timer::Form_Unload() {
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"serial port",
         [&] {
             if (program_.serial().IsOpen())
                 program_.serial().Close();
         }},
        {"Kv40RaceLag.dat",
         [&] {
             // An empty lag label is saved as "Lag First", so the file still gets a mode.
             program_.LagMode = lblLag.Caption.empty() ? std::string("Lag First") : lblLag.Caption;
             WriteLagModeFile(program_, program_.LagMode);
         }},
        {"Racers.dat", [&] { SaveRacersFile(program_, "Racers.dat", program_.Racers); }},
    };
    // On Exit the operator is there: the first failure is shown and the rest of the unload skipped.
    // Unattended, every step is tried and the failures are collected.
    for (const Step& step : steps) {
        try {
            step.run();
        } catch (const std::exception& e) {
            // A null pointer means an operator is present: a serial port failure then leaves both
            // files unwritten, while unattended they are still tried.
            if (unattendedErrors_ == nullptr) {
                program_.MsgBox(e.what());
                break;
            }
            unattendedErrors_->push_back(std::string(step.what) + ": " + e.what());
        }
    }
    // Reached after a break as well, so the timer stops and Ended is set even when a step failed.
    program_.raceTimer().SetEnabled(false);
    Ended = true;
}

// Lends Form_Unload a local list through unattendedErrors_, which switches it from message boxes
// to collecting. The pointer is cleared before returning because the list does not outlive this
// call.
std::vector<std::string> frmKv40Timer::UnloadUnattended() {
    std::vector<std::string> errors;
    unattendedErrors_ = &errors;
    Unload();
    unattendedErrors_ = nullptr;
    return errors;
}

} // namespace qv
