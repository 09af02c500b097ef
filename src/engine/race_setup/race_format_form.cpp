/*
 * Lets the user pick one kind of race and its length, keeps the choice in program_.Format and
 * stores it in a file for the next load. Clicking an option only enables the list that belongs to
 * it and updates the main form; program_.Format changes on load and on OK. The file holds list
 * positions, not lengths, so SetRaceLength derives minutes or laps from the selected list's text
 * both times.
 */
#include "race_setup/race_format_form.h"

#include "common/file_layer.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "program/program.h"
#include "race_control/caption.h"
#include "race_control/main_form.h"

namespace qv {

namespace {

// Positions 0 to 14 are 1 to 15 minutes, 15 to 29 are 20 to 90, and 30 to 44 are 100 to 240. The
// settings file stores these positions: with an entry inserted at the front, a stored 15 would
// mean 15 minutes instead of 20.
void FillMinutes(ComboBox& list) {
    for (int m = 1; m <= 15; ++m)
        list.AddItem(std::to_string(m));
    for (int m = 20; m <= 90; m += 5)
        list.AddItem(std::to_string(m));
    for (int m = 100; m <= 240; m += 10)
        list.AddItem(std::to_string(m));
}

// The thirteen entries 3 to 15 come first, so 20 laps is position 13 and 500 laps is position 32.
// Stored positions depend on this order too.
void FillLaps(ComboBox& list) {
    for (int l = 3; l <= 15; ++l)
        list.AddItem(std::to_string(l));
    for (int l : {20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100, 125, 150, 200, 250, 300, 350, 400, 450, 500})
        list.AddItem(std::to_string(l));
}

} // namespace

frmKv40RaceFormat::frmKv40RaceFormat(Program& program) : Form(program, "  Race Format") {}

void frmKv40RaceFormat::InitDesign() {
    Caption = "  Race Format";
    frmRaceFormat = Frame{"Select Race Format", true, true, kLightGrey};
    auto option = [](OptionButton& b, const char* caption, const char* tip) {
        b = OptionButton{};
        b.Caption = caption;
        b.ToolTipText = tip;
    };
    option(optPractice, "Practice", "Unlimited Race time");
    option(optQualifyMinutes, "Qualify Minutes", "Select No of Laps");
    option(optQualifyLaps, "Qualify Laps", "Select No of Laps");
    option(optTimedRace, "Race, Minutes", "Select time in minutes");
    option(optLapRace, "Race, Laps", "Select No of Laps");
    // The handlers are attached after option() has run, because it assigns a new OptionButton and
    // would wipe a handler set earlier.
    optPractice.Click = [this] { optPractice_Click(); };
    optQualifyMinutes.Click = [this] { optQualifyMinutes_Click(); };
    optQualifyLaps.Click = [this] { optQualifyLaps_Click(); };
    optTimedRace.Click = [this] { optTimedRace_Click(); };
    optLapRace.Click = [this] { optLapRace_Click(); };
    raceType = OptionGroup{};
    for (OptionButton* b : {&optPractice, &optQualifyMinutes, &optQualifyLaps, &optTimedRace, &optLapRace})
        raceType.Add(*b);
    // Before anything is loaded "Race, Minutes" is selected and only its list is enabled.
    optTimedRace.Value = true;
    for (ComboBox* list : {&cmbQualifyMinutes, &cmbQualifyLaps, &cmbSelectTime, &cmbSelectNoOfLaps}) {
        *list = ComboBox{};
        list->Enabled = false;
    }
    cmbSelectTime.Enabled = true;
    // Filled after the loop above, which replaces the lists with empty ones, and before Form_Load
    // selects positions in them.
    FillMinutes(cmbQualifyMinutes);
    FillMinutes(cmbSelectTime);
    FillLaps(cmbQualifyLaps);
    FillLaps(cmbSelectNoOfLaps);
    cmbQualifyMinutes.ToolTipText = "Select time in minutes";
    cmbSelectTime.ToolTipText = "Select time in minutes";
    cmbQualifyLaps.ToolTipText = "Select No of Laps";
    cmbSelectNoOfLaps.ToolTipText = "Select No of Laps";
    chkDemo = CheckBox{"Demo Mode", 0, false, true, "Will generate lap times automatically"};
    cmdOk = CommandButton{"&OK", true, true, {}};
    cmdCancel = CommandButton{"&Cancel", true, true, {}};
    NoOfLapsIndex = SelectTimeIndex = QualifyLapsIndex = QualifyMinutesIndex = -1;
    FocusControl.clear();
}

// Callers pass true for at most one list, the one whose text SetRaceLength will read; practice has
// no length and enables none. The label on the main form follows the click at once, before OK.
void frmKv40RaceFormat::EnableLists(bool qualifyMinutes, bool qualifyLaps, bool selectTime, bool selectLaps,
                                    bool qualifying) {
    cmbQualifyMinutes.Enabled = qualifyMinutes;
    cmbQualifyLaps.Enabled = qualifyLaps;
    cmbSelectTime.Enabled = selectTime;
    cmbSelectNoOfLaps.Enabled = selectLaps;
    frmKv40Timer& main = program_.MainForm();
    main.lblQualification.Visible = qualifying;
    main.Changed();
    Changed();
}

void frmKv40RaceFormat::optPractice_Click() {
    EnableLists(false, false, false, false, false);
}
void frmKv40RaceFormat::optQualifyMinutes_Click() {
    EnableLists(true, false, false, false, true);
}
void frmKv40RaceFormat::optQualifyLaps_Click() {
    EnableLists(false, true, false, false, true);
}
void frmKv40RaceFormat::optTimedRace_Click() {
    EnableLists(false, false, true, false, false);
}
void frmKv40RaceFormat::optLapRace_Click() {
    EnableLists(false, false, false, true, false);
}

// On a fresh dialog the box is 0, so a stored 0 stops at the comparison and a stored 1 goes on to
// show lblDemo.
void frmKv40RaceFormat::SetDemo(int16_t value) {
    if (chkDemo.Value == value)
        return;
    chkDemo.SetValue(value);
    chkDemo_Click();
}

void frmKv40RaceFormat::chkDemo_Click() {
    frmKv40Timer& main = program_.MainForm();
    main.lblDemo.Visible = chkDemo.Value == 1;
    main.Changed();
}

// Writes only the length that belongs to the selected option; the other keeps its earlier value,
// and practice changes neither. The largest lap entry, 500, fits the 16-bit RaceLaps.
void frmKv40RaceFormat::SetRaceLength() {
    RaceFormat& format = program_.Format;
    if (optLapRace.Value)
        format.RaceLaps = static_cast<int16_t>(Val(cmbSelectNoOfLaps.Text()));
    if (optQualifyLaps.Value)
        format.RaceLaps = static_cast<int16_t>(Val(cmbQualifyLaps.Text()));
    if (optTimedRace.Value)
        format.RaceMinutes = static_cast<int32_t>(Val(cmbSelectTime.Text()));
    if (optQualifyMinutes.Value)
        format.RaceMinutes = static_cast<int32_t>(Val(cmbQualifyMinutes.Text()));
}

void frmKv40RaceFormat::Form_Load() {
    try {
        program_.ui().SetMousePointer(MousePointer::Default);
        // The fields carry no names, so these ten reads must keep the order in which cmdOk_Click
        // writes them. If one throws, no list or button has been set yet, and they keep the state
        // InitDesign gave them.
        FieldReader in(ReadFilePart(program_.Path("Kv40RaceFormatSettings.dat"), 0, OptionFileReadLimit));
        RaceFormat& format = program_.Format;
        NoOfLapsIndex = in.ReadInt16();
        SelectTimeIndex = in.ReadInt16();
        format.IsTimedRace = in.ReadBoolean();
        format.IsLapRace = in.ReadBoolean();
        format.IsPractice = in.ReadBoolean();
        format.RaceFormatDemo = in.ReadInt16();
        format.IsQualifyMinutes = in.ReadBoolean();
        format.IsQualifyLaps = in.ReadBoolean();
        QualifyLapsIndex = in.ReadInt16();
        QualifyMinutesIndex = in.ReadInt16();

        cmbSelectNoOfLaps.SetListIndex(NoOfLapsIndex);
        cmbSelectTime.SetListIndex(SelectTimeIndex);
        cmbQualifyLaps.SetListIndex(QualifyLapsIndex);
        cmbQualifyMinutes.SetListIndex(QualifyMinutesIndex);

        raceType.Set(optPractice, format.IsPractice != 0);
        raceType.Set(optTimedRace, format.IsTimedRace != 0);
        raceType.Set(optLapRace, format.IsLapRace != 0);
        raceType.Set(optQualifyLaps, format.IsQualifyLaps != 0);
        raceType.Set(optQualifyMinutes, format.IsQualifyMinutes != 0);
        SetDemo(format.RaceFormatDemo);
        // Comes last because it needs both the selected button and the list positions. With a
        // timed race stored and SelectTimeIndex 15, the text is "20" and RaceMinutes becomes 20.
        SetRaceLength();
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
}

void frmKv40RaceFormat::cmdOk_Click() {
    try {
        // A position below 0 means no time is picked. The return comes before anything is stored,
        // so program_.Format and the file keep the previous choice.
        if (optTimedRace.Value && cmbSelectTime.ListIndex() < 0) {
            program_.MsgBox("Please select Time");
            FocusControl = "cmbSelectTime";
            Changed();
            return;
        }
        SetRaceLength();
        NoOfLapsIndex = static_cast<int16_t>(cmbSelectNoOfLaps.ListIndex());
        SelectTimeIndex = static_cast<int16_t>(cmbSelectTime.ListIndex());
        QualifyLapsIndex = static_cast<int16_t>(cmbQualifyLaps.ListIndex());
        QualifyMinutesIndex = static_cast<int16_t>(cmbQualifyMinutes.ListIndex());
        RaceFormat& format = program_.Format;
        format.IsPractice = optPractice.Value ? -1 : 0;
        format.IsTimedRace = optTimedRace.Value ? -1 : 0;
        format.IsLapRace = optLapRace.Value ? -1 : 0;
        format.IsQualifyMinutes = optQualifyMinutes.Value ? -1 : 0;
        format.IsQualifyLaps = optQualifyLaps.Value ? -1 : 0;
        format.RaceFormatDemo = chkDemo.Value;
        FieldWriter line;
        line.Number(NoOfLapsIndex)
            .Number(SelectTimeIndex)
            .Boolean(format.IsTimedRace != 0)
            .Boolean(format.IsLapRace != 0)
            .Boolean(format.IsPractice != 0)
            .Number(format.RaceFormatDemo)
            .Boolean(format.IsQualifyMinutes != 0)
            .Boolean(format.IsQualifyLaps != 0)
            .Number(QualifyLapsIndex)
            .Number(QualifyMinutesIndex);
        // Has to precede Unload: a load overwrites program_.Format from this file, so loading
        // before the write would bring the previous choice back. If the write throws, the dialog
        // stays open.
        WriteFileBytes(program_.Path("Kv40RaceFormatSettings.dat"), line.Line());
        Unload();
        // Reads the option buttons, which loads the dialog again from the file just written.
        UpdateRaceCaption(program_);
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
}

// The clicks made so far have not changed program_.Format or the file, so unloading drops the
// choice.
void frmKv40RaceFormat::cmdCancel_Click() {
    try {
        Unload();
    } catch (const std::exception&) {
    }
}

void frmKv40RaceFormat::Form_MouseMove() {
    program_.ui().SetMousePointer(MousePointer::Default);
}

} // namespace qv
