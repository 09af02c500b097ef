// Start-up and shut-down of the program through its main window.
#include "announcements/sound_form.h"
#include "announcements/sound_player.h"
#include "common/errors.h"
#include "common/text_files.h"
#include "core/program.h"
#include "race_control/main_form.h"
#include "race_control/records.h"
#include "timing_input/com_port.h"
#include "timing_input/roster.h"

#include <filesystem>

namespace qv {

void frmKv40Timer::Form_Load() {
    Program& p = program_;
    SkipOnError([&] { std::filesystem::current_path(p.Folder()); });
    SkipOnError([&] { LoadLogo(); });
    SkipOnError([&] { LoadSettingsFile(p, "Kv40Settings.dat", p.Settings); });
    SkipOnError([&] { LoadRacersFile(p, "Racers.dat", p.Racers); });
    for (int f = 1; f <= FlagCount; ++f)
        p.Racers.RacerName[f].clear();
    SkipOnError([&] {
        p.raceTimer().SetHandler([this](int32_t ms) { Timer1_Timer(ms); });
        p.raceTimer().SetEnabled(false);
    });
    lblDemo.Visible = p.Settings.DemoMode == -1;
    SkipOnError([&] { InitSoundPlayer(p); });
    p.Race.LapsUnsaved = false;
    p.Race.SummaryUnsaved = false;
    SkipOnError([&] { LoadRoster(p); });
    SkipOnError([&] { reset(); });
    SkipOnError([&] {
        FieldReader in(ReadFileBytes(p.Path("Kv40SpeedMultiplier.dat")));
        p.SpeedMultiplier = static_cast<float>(in.ReadNumber());
    });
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
    SkipOnError([&] { SetIDTextColor(); });
    Changed();
}

void frmKv40Timer::mnuExit_Click() {
    const RaceState& race = program_.Race;
    if (program_.Format.IsPractice == 0) {
        const char* title = nullptr;
        const char* text = nullptr;
        if (race.SummaryUnsaved && race.LapsUnsaved) {
            title = "Files not saved";
            text = "Summary & Lap files have not be saved.\r\nDo you want to exit?";
        } else if (race.SummaryUnsaved) {
            title = "Summary not saved";
            text = "Summary file has not be saved.\r\nDo you want to exit?";
        } else if (race.LapsUnsaved) {
            title = "Laps not saved";
            text = "Lap file has not be saved.\r\nDo you want to exit?";
        }
        if (title && program_.MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation, title) != MsgResult::Yes)
            return;
    }
    if (program_.serial().IsOpen())
        program_.serial().Close();
    Unload();
}

void frmKv40Timer::Form_Unload() {
    try {
        if (program_.serial().IsOpen())
            program_.serial().Close();
        program_.LagMode = lblLag.Caption.empty() ? std::string("Lag First") : lblLag.Caption;
        WriteFileBytes(program_.Path("Kv40RaceLag.dat"), FieldWriter().String(program_.LagMode).Line());
        SaveRacersFile(program_, "Racers.dat", program_.Racers);
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
    program_.raceTimer().SetEnabled(false);
    Ended = true;
}

} // namespace qv
