// The options dialog: minimum lap time, start delay, first lap, starting method, auto save and print.
#pragma once

#include "core/controls.h"
#include "core/form.h"

namespace qv {

class frmOptions : public Form {
public:
    explicit frmOptions(Program& program);

    ComboBox cmbMinLapTime, cmbFirstLap, cmbDelay;
    Label lblMinLapTime, lblFirstLap, lblStartDelay;
    Frame fraStart;
    OptionButton optFormulaOne, optInstant, optAuto;
    OptionGroup startMethod;
    CheckBox chkAutoSave, chkAutoPrint;
    CommandButton cmdOk, cmdCancel;

    void cmdOk_Click();
    void cmdCancel_Click();
    void Form_MouseMove();

protected:
    void InitDesign() override;
    void Form_Load() override;
};

} // namespace qv
