/*
 * Fills the settings dialog from the program's Settings record and, on OK, writes the choices
 * back, saves them and opens the chosen port. InitDesign resets the controls, then Form_Load fills
 * the lists and selects the stored entries, with AddPorts probing the serial ports on the way.
 * List positions are stored as well as values, so the order of the lists is part of the saved
 * settings. Colours take a shorter path: a pick is saved at once, without waiting for OK. The port
 * opening in com_port.cpp can call back into this dialog, which is why cmdOk_Click unloads it
 * before opening and checks KeepSettingsOpen afterwards.
 */
#include "race_setup/settings_form.h"

#include "common/numbers.h"
#include "program/program.h"
#include "race_control/caption.h"
#include "race_control/main_form.h"
#include "race_control/records.h"
#include "race_setup/speed_multiplier.h"
#include "timing_input/com_port.h"

namespace qv {

namespace {

constexpr const char* kColorTip = " Left Click to select color of ID ";
constexpr const char* kNoColorDuringRace = "Changing color is not available during race";

struct Scale {
    const char* text;
    int16_t factor;
};
// The position in this table is what ScaleIndex stores, so a new scale belongs at the end;
// inserted in the middle, it would make saved settings select a neighbouring scale.
constexpr Scale kScales[] = {{"1:1", 1},   {"1:2", 2},   {"1:4", 4},   {"1:8", 8},   {"1:10", 10},
                             {"1:12", 12}, {"1:18", 18}, {"1:24", 24}, {"1:25", 25}, {"1:32", 32},
                             {"1:43", 43}, {"1:64", 64}, {"1:72", 72}};

// The settings record holds truth values as -1 and 0; Form_Load accepts any non-zero value as
// true.
int16_t Boolean(bool value) {
    return value ? -1 : 0;
}

} // namespace

frmKv40Settings::frmKv40Settings(Program& program) : Form(program, "  Settings") {}

void frmKv40Settings::InitDesign() {
    Caption = "  Settings";
    for (int i = 0; i <= FlagCount; ++i) {
        lblID[i] = Label{};
        lblID[i].Caption = std::to_string(i);
        lblID[i].BackColor = kLightGrey;
        lblTrackColor[i] = Label{};
        lblTrackColor[i].BackColor = kWhite;
    }
    lblIDBorder.fill(false);
    fraColor = Frame{"ID    Color", true, true, kLightGrey};
    fraInterface = Frame{"Interface", true, true, kLightGrey};
    fraTrack = Frame{"Track", true, true, kLightGrey};
    fraLength = Frame{"Length:", true, true, kLightGrey, "Average length of track in feet"};
    fraScale = Frame{"Scale:", true, true, kLightGrey};
    lblCommPort = Label{};
    lblCommPort.Caption = "Connected to Comm Port:";
    lblCommPort.BackColor = kLightGrey;
    lblTrackName = Label{};
    lblTrackName.Caption = "Enter Track Name:";
    lblTrackName.BackColor = kLightGrey;
    optDemo = OptionButton{};
    optDemo.Caption = "Demo Mode";
    optDemo.ToolTipText = "To test software with no hardware";
    optDemo.Click = [this] { optDemo_Click(); };
    optAMBrc = OptionButton{};
    optAMBrc.Caption = "QUORVEL";
    optAMBrc.ToolTipText = "Use Kestrilon Hardware";
    optAMB20 = OptionButton{};
    optAMB20.Caption = "AMB20";
    optAMB20.Enabled = false;
    optAMB20.Visible = false;
    interfaceChoice = OptionGroup{};
    interfaceChoice.Add(optDemo);
    interfaceChoice.Add(optAMBrc);
    interfaceChoice.Add(optAMB20);
    // Fresh combo boxes have empty lists. Form_Load only appends, so a list kept from an earlier
    // load would hold its entries twice.
    cmbCommPort = ComboBox{};
    cmbCommPort.ToolTipText = "KestriLon Hardware is connected to this port";
    cmbTrackLength = ComboBox{};
    cmbTrackLength.ToolTipText = "Average length of track in feet";
    cmbScale = ComboBox{};
    txtTrackName = TextBox{};
    cmdOk = CommandButton{"&OK", true, true, {}};
    cmdCancel = CommandButton{"&Cancel", true, true, {}};
    FocusControl.clear();
}

void frmKv40Settings::Form_Load() {
    try {
        program_.ui().SetMousePointer(MousePointer::Default);
        // 10 to 75 feet in steps of 1, then to 2200 in steps of 5, then a mile: 492 entries.
        int length = 10;
        for (int i = 0; i < 491; ++i) {
            cmbTrackLength.AddItem(std::to_string(length));
            length += length < 75 ? 1 : 5;
        }
        cmbTrackLength.AddItem("5280");
        for (const Scale& scale : kScales)
            cmbScale.AddItem(scale.text);
        for (int i = 1; i <= FlagCount; ++i) {
            lblTrackColor[i].ToolTipText = kColorTip + std::to_string(i);
            lblTrackColor[i].Caption = program_.Racers.RacerName[i];
        }
        // The port list must be complete before ComPortIndex is checked against its length and
        // selected.
        AddPorts();
        SettingsRecord& s = program_.Settings;
        cmbTrackLength.SetListIndex(s.TrackLengthIndex);
        cmbScale.SetListIndex(s.ScaleIndex);
        // The list has "Auto " and 16 ports, so a stored index above 16 falls back to 0, the
        // automatic search.
        if (s.ComPortIndex > cmbCommPort.ListCount() - 1)
            s.ComPortIndex = 0;
        cmbCommPort.SetListIndex(s.ComPortIndex);
        txtTrackName.Text = s.TrackName;
        interfaceChoice.Set(optAMB20, s.UseAMB20 != 0);
        interfaceChoice.Set(optAMBrc, s.UseQuorvel != 0);
        interfaceChoice.Set(optDemo, InDemoMode(s));
        for (int i = 1; i <= FlagCount; ++i)
            lblTrackColor[i].BackColor = s.IDColor[i];
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
}

// Tries each port by opening and closing it, and adds an entry even for one that fails. List index
// and port number therefore agree: index 0 is "Auto ", index 3 is port 3. AutoSearchComPort relies
// on this when it selects the port it found.
void frmKv40Settings::AddPorts() {
    SerialPort& port = program_.serial();
    const int rememberedPort = port.CommPort();
    const bool wasOpen = port.IsOpen();
    // The probe changes the port number of the one shared serial port, so an open connection is
    // closed first and restored at the end.
    if (wasOpen)
        port.Close();
    cmbCommPort.AddItem("Auto ");
    for (int p = 1; p <= SerialPortCount; ++p) {
        try {
            port.SetCommPort(p);
            port.Open();
            port.Close();
            cmbCommPort.AddItem(std::to_string(p));
        } catch (const std::exception&) {
            cmbCommPort.AddItem(std::to_string(p) + " Not Found");
        }
    }
    // Goes back to the port in use before the probe and reopens it only if it was open. A failure
    // here is swallowed, so the dialog still loads.
    try {
        port.SetCommPort(rememberedPort);
        if (wasOpen)
            port.Open();
    } catch (const std::exception&) {
    }
}

// Looks ScaleText up in the table, "1:32" giving 32. A text that is not in the table leaves
// ScaleFactor as it was.
void frmKv40Settings::convertScale() {
    for (const Scale& scale : kScales) {
        if (program_.Settings.ScaleText == scale.text)
            program_.Settings.ScaleFactor = scale.factor;
    }
}

// Takes the colours from the labels, so a newly picked colour must be in its label before this is
// called. The whole settings record is written, not the colours alone.
void frmKv40Settings::SetColorArray() {
    for (int i = 1; i <= FlagCount; ++i)
        program_.Settings.IDColor[i] = lblTrackColor[i].BackColor;
    SaveSettingsFile(program_, "Kv40Settings.dat", program_.Settings);
}

// The main window's start button serves as the race state: only the exact caption "Start" counts
// as idle, so changing that text would lock the colours.
bool frmKv40Settings::RaceIdle() {
    return program_.MainForm().cmdStart.Caption == "Start";
}

void frmKv40Settings::lblTrackColor_Click(int Index) {
    if (Index < 1 || Index > FlagCount)
        return;
    // During a race a click only changes the tip to say why nothing happens.
    if (!RaceIdle()) {
        lblTrackColor[Index].ToolTipText = kNoColorDuringRace;
        Changed();
        return;
    }
    CommonDialog& dialog = program_.cDlg1;
    // Makes a cancelled colour dialog arrive as an EngineError with errCancelSelected, which skips
    // the assignments and the save below.
    dialog.CancelError = true;
    // The row is framed while its colour is being picked.
    lblIDBorder[Index] = true;
    Changed();
    try {
        dialog.ShowColor(program_.ui());
        lblTrackColor[Index].BackColor = dialog.Color;
        program_.Settings.IDColor[Index] = dialog.Color;
        SetColorArray();
        program_.MainForm().SetRowColors();
    } catch (const EngineError& e) {
        // A cancel leaves quietly; a colour that could not be saved must not pass for a saved one.
        if (e.Number() != errCancelSelected)
            program_.MsgBox(e.what());
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
    // Reached after a pick, a cancel and a reported error alike, so the frame does not stay on.
    lblIDBorder[Index] = false;
    Changed();
}

void frmKv40Settings::lblTrackColor_MouseMove(int Index) {
    if (Index < 1 || Index > FlagCount)
        return;
    const std::string tip = RaceIdle() ? kColorTip + std::to_string(Index) : std::string(kNoColorDuringRace);
    // Compares first, so that moving the mouse within a row does not signal a change each time.
    if (lblTrackColor[Index].ToolTipText != tip) {
        lblTrackColor[Index].ToolTipText = tip;
        Changed();
    }
}

// Previews the choice in the main window's demo label; Settings.DemoMode is not touched until
// cmdOk_Click stores it.
void frmKv40Settings::optDemo_Click() {
    frmKv40Timer& main = program_.MainForm();
    main.lblDemo.Visible = optDemo.Value;
    main.Changed();
    Changed();
}

void frmKv40Settings::cmdOk_Click() {
    // Cleared before the port is opened, since OfferOtherPortOrDemo may set it during this very
    // call.
    KeepSettingsOpen = false;
    program_.ui().SetMousePointer(MousePointer::Hourglass);
    try {
        if (cmbScale.Text().empty() || cmbTrackLength.Text().empty() || cmbCommPort.Text().empty()) {
            program_.MsgBox("Please select all options", MsgButtons::OK, MsgIcon::Critical,
                            "Missing options");
            return;
        }
        SettingsRecord& s = program_.Settings;
        s.TrackLength = CInt(Val(cmbTrackLength.Text()));
        s.ScaleText = cmbScale.Text();
        // Val reads the leading number: "3 Not Found" gives 3, and "Auto " gives 0, which
        // OpenComPort takes as a request to search.
        s.ComPort = CInt(Val(cmbCommPort.Text()));
        s.TrackLengthIndex = static_cast<int16_t>(cmbTrackLength.ListIndex());
        s.ScaleIndex = static_cast<int16_t>(cmbScale.ListIndex());
        s.ComPortIndex = static_cast<int16_t>(cmbCommPort.ListIndex());
        s.TrackName = txtTrackName.Text;
        s.UseAMB20 = Boolean(optAMB20.Value);
        s.UseQuorvel = Boolean(optAMBrc.Value);
        s.DemoMode = Boolean(optDemo.Value);
        frmKv40Timer& main = program_.MainForm();
        main.lblDemo.Visible = InDemoMode(s);
        main.Changed();
        // Needs the new ScaleText, and must run before the save and the speed multiplier, which
        // both use ScaleFactor.
        convertScale();
        SaveSettingsFile(program_, "Kv40Settings.dat", s);
        SaveRacersFile(program_, "Racers.dat", program_.Racers);
        UpdateRaceCaption(program_);
        program_.SpeedMultiplier = ComputeSpeedMultiplier(s.TrackLength, s.ScaleFactor);
        WriteSpeedMultiplier(program_);
        // The dialog goes away before the port is tried, because OfferOtherPortOrDemo shows it
        // anew only when it is not visible.
        Unload();
        // ComPort is passed by reference: after a search for port 0 it holds the port found.
        OpenComPortWithProgress(program_, s.ComPort);
        if (!KeepSettingsOpen) {
            program_.ui().SetMousePointer(MousePointer::Default);
            // The port opening may have loaded the dialog again.
            Unload();
        }
    } catch (const std::exception& e) {
        program_.ui().SetMousePointer(MousePointer::Default);
        program_.MsgBox(e.what());
    }
}

// Stores none of the choices, but colours picked meanwhile remain, as lblTrackColor_Click has
// already saved them.
void frmKv40Settings::cmdCancel_Click() {
    try {
        Unload();
    } catch (const std::exception&) {
    }
}

// Clears the hourglass that cmdOk_Click leaves set when an option is missing or the dialog is kept
// open.
void frmKv40Settings::Form_MouseMove() {
    program_.ui().SetMousePointer(MousePointer::Default);
}

} // namespace qv
