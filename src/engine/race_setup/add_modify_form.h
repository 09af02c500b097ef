// The small add/edit dialog of the roster editor: a transponder ID and a name.
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <string>

namespace qv {

class frmAddModifyID_Name : public Form {
public:
    explicit frmAddModifyID_Name(Program& program);

    Label lblID, lblName, lblSelectColor, lblIDColor;
    TextBox txtID, txtName;
    CommandButton cmdOk, cmdCancel;
    // The control that takes the focus next ("txtID", "txtName"); the view moves the focus and empties it.
    std::string FocusControl;

    // The dialog's mode is its caption.
    bool AddMode() const { return Caption == "Add Racer"; }

    void cmdOk_Click();
    void cmdCancel_Click();
    void lblIDColor_Click();

protected:
    void InitDesign() override;
};

} // namespace qv
