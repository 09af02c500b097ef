#include "timing_input/send_command_form.h"

#include "program/program.h"
#include "timing_input/decoder.h"

namespace qv {

frmSendCommand::frmSendCommand(Program& program) : Form(program, "Send Command") {}

void frmSendCommand::InitDesign() {
    Caption = "Send Command";
    lblInputCommand = Label{"Input Command:", true, true, kLightGrey, kBlack, {}, 8.25};
    lblRead = Label{"", true, true, kLightGrey, kBlack, {}, 8.25};
    txtWrite = TextBox{};
    cmdWrite = CommandButton{"&Write", true, true, {}};
    cmdRead = CommandButton{"&Read", true, true, {}};
    cmdOK = CommandButton{"&OK", true, true, {}};
}

// The line goes to the decoder unchanged and without a line end; the text box keeps it.
void frmSendCommand::cmdWrite_Click() {
    ParseRecord(program_, txtWrite.Text);
}

void frmSendCommand::cmdRead_Click() {}

void frmSendCommand::cmdOK_Click() {
    Unload();
}

void frmSendCommand::Form_MouseMove() {
    program_.ui().SetMousePointer(MousePointer::Default);
}

} // namespace qv
