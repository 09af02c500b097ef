// The about window: the program's title, version and logo.
#pragma once

#include "core/controls.h"
#include "core/form.h"

namespace qv {

class frmKv40About : public Form {
public:
    explicit frmKv40About(Program& program);

    ImageBox picLogo;
    Label lblVersion, lblDisclaimer, lblDescription, Label1, Label2;
    CommandButton cmdOk;

    void cmdOk_Click();

protected:
    void InitDesign() override;
    void Form_Load() override;
};

} // namespace qv
