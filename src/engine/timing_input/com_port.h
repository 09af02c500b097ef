// Opening the timing interface's port, searching ports 1..16 for it, and the commands sent to it.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

class Program;

// Opens port Port (1..16), or searches for the interface when Port is 0 and writes the port found back.
// Does nothing in demo mode. A port that cannot be opened asks whether to choose another port (the
// settings dialog) or to run in demo mode. True when a port was opened.
bool OpenComPort(Program& program, int16_t& Port);
// OpenComPort while the port-search window is shown, as start-up and the settings dialog open the port.
bool OpenComPortWithProgress(Program& program, int16_t& Port);
// Tries ports 1..16 in turn and returns the first where the interface answers the version query (the
// port stays open and is selected in the settings dialog's port list), or 0 after telling the user.
int16_t AutoSearchComPort(Program& program);
// Sends the version query and waits 6 to 7 s for the answer line; returns it without its LF, or empty.
std::string GetInterfaceVersion(Program& program);

// The interface's start-up commands and race-start commands.
void InitInterface(Program& program);
void SendRaceStartCommands(Program& program);
// Writes the text to the port unchanged; nothing in demo mode or while the port is closed.
void SendCommand(Program& program, const std::string& text);

// Every record on the line to and from the interface begins with SOH.
constexpr char RecordStart = '\x01';

// The command line of a command text: SOH, the text, CR LF.
std::string CommandLine(const std::string& text);

} // namespace qv
