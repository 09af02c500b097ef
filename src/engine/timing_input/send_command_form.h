// The test console: a typed line is handed to the decoder as if the timing interface had sent it.
#pragma once

#include "core/controls.h"
#include "core/form.h"

namespace qv {

class frmSendCommand : public Form {
public:
    explicit frmSendCommand(Program& program);

    Label lblInputCommand, lblRead;
    TextBox txtWrite;
    CommandButton cmdWrite, cmdRead, cmdOK;

    void cmdWrite_Click();
    void cmdRead_Click();
    void cmdOK_Click();
    void Form_MouseMove();

protected:
    void InitDesign() override;
};

} // namespace qv
