// The small self-closing window that warns about a lap rejected under the minimum lap time.
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <memory>

namespace qv {

class frmMinimumWarning : public Form {
public:
    explicit frmMinimumWarning(Program& program);

    TextBox txtWarning;
    CommandButton cmdOK;
    std::unique_ptr<WindowTimer> tmrWarning;
    int16_t WarningTicks = 0;

    void cmdOk_Click();
    void tmrWarning_Timer();
    // Shows the warning text; the window closes itself on the sixth tick after it first appeared.
    void ShowWarning(const std::string& text);

protected:
    void InitDesign() override;
};

} // namespace qv
