/*
 * Turns the stored settings into list selections and option buttons, and on OK turns them back
 * into settings. InitDesign has to run before Form_Load, which adds to the lists without emptying
 * them. A list choice is stored both as a value and as a list position, so list contents and
 * stored positions must stay in step. OK changes the settings in memory first, then writes the
 * files.
 */
#include "race_setup/options_form.h"

#include "common/numbers.h"
#include "program/program.h"
#include "race_control/caption.h"
#include "race_control/records.h"
#include "race_control/time_texts.h"
#include "race_setup/speed_multiplier.h"

namespace qv {

namespace {
// The race counts from the stored lap base, whatever list position was stored beside it (a first settings
// file of zeros holds lap base 0 at the position of "0"): the list shows the entry that gives that base, so
// that the dialog shows what the race applies and an unchanged OK keeps it. A base no entry gives leaves
// the stored position.
int FirstLapPosition(const SettingsRecord& s) {
    if (s.LapBase == -1)
        return 0; // "0": the first crossing is lap 0
    if (s.LapBase == 0)
        return 1; // "1": the first crossing completes lap 1
    return s.FirstLapIndex;
}
} // namespace

frmOptions::frmOptions(Program& program) : Form(program, "Options") {}

void frmOptions::InitDesign() {
    Caption = "Options";
    // A fresh ComboBox has no entries; on a list kept from an earlier load, Form_Load would append
    // its 87 lap times behind the old ones.
    cmbMinLapTime = ComboBox{};
    cmbMinLapTime.ToolTipText = "Lap will not count if under this time";
    cmbFirstLap = ComboBox{};
    cmbFirstLap.ToolTipText = "Car before sensor,select 0. Car after sensor select 1.";
    cmbDelay = ComboBox{};
    cmbDelay.ToolTipText = "Delay in seconds before \"Formula1 Starts\"";
    lblFirstLap = Label{"Race Begins With Lap:",
                        true,
                        true,
                        kLightGrey,
                        kBlack,
                        "Car before sensor,select 0. Car after sensor select 1."};
    lblMinLapTime = Label{"Minimum Lap Time", true,   true,
                          kLightGrey,         kBlack, "Set minimum lap time below best possible lap time"};
    lblStartDelay = Label{"Start Delay, Seconds:",
                          true,
                          true,
                          kLightGrey,
                          kBlack,
                          "Delay in seconds before \"Formula1 Starts\""};
    fraStart = Frame{"Starting Method", true, true, kLightGrey};
    optFormulaOne = OptionButton{};
    optFormulaOne.Caption = "Formula 1 ";
    optFormulaOne.ToolTipText = "Formula one style Starting lights on screen, ";
    optInstant = OptionButton{};
    optInstant.Caption = "Instant";
    optAuto = OptionButton{};
    optAuto.Caption = "Auto";
    optAuto.Visible = false;
    optAuto.Enabled = false;
    startMethod = OptionGroup{};
    startMethod.Add(optFormulaOne);
    startMethod.Add(optInstant);
    startMethod.Add(optAuto);
    chkAutoSave = CheckBox{"Auto Save", 0, true, true, "Auto Save Summary to disk"};
    chkAutoPrint = CheckBox{"Auto Print", 0, true, true, "Auto Print after race is over"};
    cmdOk = CommandButton{"&OK", true, true, {}};
    cmdCancel = CommandButton{"&Cancel", true, true, {}};
}

void frmOptions::Form_Load() {
    try {
        program_.ui().SetMousePointer(MousePointer::Default);
        // 1 to 9.75 in quarters, then 10 to 60 in whole seconds: 87 entries.
        double value = 1.0;
        // Quarters are exact in binary, so the sum reaches 10.0 without drift: positions 0 to 35
        // hold 1 to 9.75, and position 36 is 10. A step such as 0.1 would not be exact.
        for (int i = 0; i < 87; ++i) {
            cmbMinLapTime.AddItem(NumberText(value));
            value += value < 10.0 ? 0.25 : 1.0;
        }
        auto addDelays = [this](int from, int to, int step) {
            for (int s = from; s <= to; s += step)
                cmbDelay.AddItem(SecondsToMinSec(s));
        };
        // The four runs fill positions 0 to 31, 32 to 34, 35 to 43 and 44 to 69. 60 seconds ends
        // the second run and starts the third, and 300 likewise sits at 43 and 44. StartDelayIndex
        // stores a position, so leaving out a repeat would shift the meaning of later positions
        // already saved.
        addDelays(0, 31, 1);
        addDelays(40, 60, 10);
        addDelays(60, 300, 30);
        addDelays(300, 1800, 60);
        cmbFirstLap.AddItem("0");
        cmbFirstLap.AddItem("1");
        const SettingsRecord& s = program_.Settings;
        cmbMinLapTime.SetListIndex(s.MinLapIndex);
        cmbDelay.SetListIndex(s.StartDelayIndex);
        cmbFirstLap.SetListIndex(FirstLapPosition(s));
        startMethod.Set(optFormulaOne, s.FormulaOneStart != 0);
        startMethod.Set(optInstant, s.InstantStart != 0);
        chkAutoSave.SetValue(s.AutoSave);
        chkAutoPrint.SetValue(s.AutoPrint);
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
}

void frmOptions::cmdOk_Click() {
    Ui& ui = program_.ui();
    ui.SetMousePointer(MousePointer::Hourglass);
    try {
        // The check stands before the first assignment, so a refused OK leaves program_.Settings
        // as it was.
        if (cmbMinLapTime.Text().empty() || cmbFirstLap.Text().empty() || cmbDelay.Text().empty()) {
            program_.MsgBox("Please select all options", MsgButtons::OK, MsgIcon::Critical,
                            "Missing options");
            return;
        }
        SettingsRecord& s = program_.Settings;
        s.MinLapTime = static_cast<float>(Val(cmbMinLapTime.Text()));
        s.StartDelay = MinSecToSeconds(cmbDelay.Text());
        // The base is one less than the number picked: "0" gives -1 and "1" gives 0, which
        // FirstLapPosition turns back into positions 0 and 1.
        s.LapBase = static_cast<int16_t>(CInt(Val(cmbFirstLap.Text())) - 1);
        s.MinLapIndex = static_cast<int16_t>(cmbMinLapTime.ListIndex());
        s.StartDelayIndex = static_cast<int16_t>(cmbDelay.ListIndex());
        s.FirstLapIndex = static_cast<int16_t>(cmbFirstLap.ListIndex());
        s.InstantStart = optInstant.Value ? -1 : 0;
        s.FormulaOneStart = optFormulaOne.Value ? -1 : 0;
        s.AutoSave = chkAutoSave.Value;
        s.AutoPrint = chkAutoPrint.Value;
        // OK also writes the racers held in memory, not just the options. A throw from here skips
        // Unload: the message appears and the dialog stays open, while program_.Settings already
        // holds the new values.
        SaveSettingsFile(program_, "Kv40Settings.dat", s);
        SaveRacersFile(program_, "Racers.dat", program_.Racers);
        UpdateRaceCaption(program_);
        WriteSpeedMultiplier(program_);
        ui.SetMousePointer(MousePointer::Default);
        Unload();
    } catch (const std::exception& e) {
        ui.SetMousePointer(MousePointer::Default);
        program_.MsgBox(e.what());
    }
}

// Nothing has to be undone, because the choices reach program_.Settings only in cmdOk_Click.
void frmOptions::cmdCancel_Click() {
    try {
        Unload();
    } catch (const std::exception&) {
    }
}

void frmOptions::Form_MouseMove() {
    program_.ui().SetMousePointer(MousePointer::Default);
}

} // namespace qv
