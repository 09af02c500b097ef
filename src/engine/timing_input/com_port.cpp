/*
 * Opens the serial port of the timing interface and sends commands to it. OpenComPortWithProgress
 * wraps OpenComPort in the search window; port 0 leads on to AutoSearchComPort, which opens the
 * ports in turn and asks each for its version. A port that fails to open ends in a question to the
 * user, whose answer switches to demo mode or brings up the settings dialog, and that dialog's OK
 * enters this code again. All of it works on the program's one serial port and its Settings
 * record.
 */
#include "timing_input/com_port.h"

#include "program/program.h"
#include "race_control/caption.h"
#include "race_control/main_form.h"
#include "race_setup/settings_form.h"
#include "timing_input/auto_search_form.h"

#include <exception>

namespace qv {

namespace {

const char* const InvalidPortText = "Invalid Com Port Selected!\r\n"
                                    "To Select a Different PORT click \"Yes\"\r\n"
                                    "To use Demo mode, click \"No\"";
const char* const NoInterfaceText = "\r\nKestrilon Quorvel interface not Found!\r\n"
                                    "Is the interface powered on?\r\n"
                                    "Is it connected to the computer?\r\n"
                                    "See Help for more information";
const char* const NoPortsText = "No Working Com Ports Found\r\n"
                                "Is the USB to Serial properly installed (if Used)?\r\n"
                                "Is the Com port being used by an other application?\r\n"
                                "See Help for more infomation";

// The port could not be opened: another port through the settings dialog, or demo mode.
void OfferOtherPortOrDemo(Program& program) {
    if (program.MsgBox(InvalidPortText, MsgButtons::YesNo, MsgIcon::Critical, "Com Port") == MsgResult::No) {
        // Demo mode is set in the record in memory, and from then on OpenComPort and SendCommand
        // return without touching the port.
        program.Settings.DemoMode = -1;
        frmKv40Timer& main = program.MainForm();
        main.lblDemo.Visible = true;
        main.Changed();
        UpdateRaceCaption(program);
        program.SettingsFormObject().Unload();
        return;
    }
    // The dialog's OK opens the chosen port again; a dialog still on screen is only kept open.
    frmKv40Settings& settings = program.SettingsFormObject();
    if (settings.Visible()) {
        settings.KeepSettingsOpen = true;
        return;
    }
    frmKv40Settings& dialog = program.SettingsForm();
    // InitDesign empties FocusControl, so it is set after the dialog has been fetched, and before
    // ShowModal takes over.
    dialog.FocusControl = "cmbCommPort";
    dialog.ShowModal();
}

} // namespace

std::string CommandLine(const std::string& text) {
    return RecordStart + text + "\r\n";
}

void SendCommand(Program& program, const std::string& text) {
    if (InDemoMode(program.Settings) || !program.serial().IsOpen())
        return;
    program.serial().Write(text);
}

void InitInterface(Program& program) {
    SendCommand(program, CommandLine(""));
    SendCommand(program, CommandLine("?,232,0,37,0,"));
}

void SendRaceStartCommands(Program& program) {
    for (const char* text : {"?,232,0,14,0,1,", "?,232,0,24,0,", "?,232,0,9,0,", "?,232,0,14,1,0,"})
        SendCommand(program, CommandLine(text));
}

std::string GetInterfaceVersion(Program& program) {
    SerialPort& port = program.serial();
    if (!port.IsOpen())
        return std::string();
    // Bytes left over from before the query would otherwise be taken for the answer.
    port.DiscardInput();
    std::string buffer;
    SendCommand(program, "V\r\n");
    // Whole seconds, as the wait was always counted: it lasts between 6 and 7 s.
    const int64_t start = program.clock().MonotonicMs() / 1000;
    // The limit compares whole seconds: a wait begun at 10.9 s counts from 10 and ends at 17.0,
    // after 6.1 s; one begun at 10.0 lasts the full 7 s.
    for (;;) {
        // Keeps the windows alive during the wait, so other event handlers can run before this
        // function returns.
        program.ui().DoEvents();
        if (port.InBufferCount() > 0)
            buffer += port.ReadAll();
        if (program.clock().MonotonicMs() / 1000 - start > 6)
            return std::string();
        // The answer is complete when the last byte received is LF. Only that LF is removed, so a
        // CR before it stays in the result, and a lone LF returns empty, which the search counts
        // as no answer.
        if (!buffer.empty() && buffer.back() == '\n') {
            buffer.pop_back();
            return buffer;
        }
    }
}

int16_t AutoSearchComPort(Program& program) {
    SerialPort& port = program.serial();
    program.Timing.InterfaceReply.clear();
    if (port.IsOpen())
        port.Close();
    int opened = 0;
    for (int p = 1; p <= SerialPortCount; ++p) {
        try {
            port.SetCommPort(p);
            port.Open();
        } catch (const std::exception&) {
            // A port that is missing or in use is passed over and not counted in opened, which
            // later decides between the two messages.
            continue;
        }
        ++opened;
        program.Timing.InterfaceReply = GetInterfaceVersion(program);
        if (!program.Timing.InterfaceReply.empty()) {
            // List index and port number agree because AddPorts lists every port after the "Auto "
            // entry.
            program.SettingsForm().cmbCommPort.SetListIndex(p);
            program.Settings.ComPortIndex = static_cast<int16_t>(p);
            return static_cast<int16_t>(p);
        }
        // A silent port is released before the next one is selected.
        port.Close();
    }
    if (opened > 0)
        program.MsgBox(NoInterfaceText, MsgButtons::OK, MsgIcon::Exclamation, "No Interface Found");
    else
        program.MsgBox(NoPortsText, MsgButtons::OK, MsgIcon::Exclamation, "No Com Ports Found");
    return 0;
}

bool OpenComPort(Program& program, int16_t& Port) {
    if (InDemoMode(program.Settings))
        return false;
    SerialPort& port = program.serial();
    try {
        if (Port == 0) {
            // Port is the caller's own variable, so the number found is kept there; 0 means the
            // search has already told the user.
            Port = AutoSearchComPort(program);
            if (Port == 0)
                return false;
        }
        // A number outside 1 to 16 is refused without a message and leaves an open port as it is.
        if (Port < 0 || Port > SerialPortCount)
            return false;
        if (port.IsOpen())
            port.Close();
        port.SetCommPort(Port);
        if (!port.IsOpen())
            port.Open();
        return true;
    } catch (const std::exception&) {
        OfferOtherPortOrDemo(program);
        // False covers this attempt only, even if the dialog's OK has meanwhile opened another
        // port.
        return false;
    }
}

bool OpenComPortWithProgress(Program& program, int16_t& Port) {
    frmAutoSearch& progress = program.AutoSearch();
    progress.Show();
    // Lets the window appear before the opening holds up the program.
    program.ui().DoEvents();
    bool opened = false;
    try {
        opened = OpenComPort(program, Port);
    } catch (...) {
        // The search window must not stay on screen when an exception passes through.
        progress.Unload();
        throw;
    }
    progress.Unload();
    return opened;
}

} // namespace qv
