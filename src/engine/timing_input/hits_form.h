// The hits window: each flag's hit statistics in a grid.
#pragma once

#include "core/controls.h"
#include "core/form.h"
#include "core/grid.h"

namespace qv {

class frmHits : public Form {
public:
    explicit frmHits(Program& program);

    Grid grdHits;
    CommandButton Command1;

    // Writes the flag's six statistics into its row.
    void DisplayHits(int16_t flag);
    // RESET: clears the counts and extremes of every flag (the grid shows them from the next passing).
    void Command1_Click();

protected:
    void InitDesign() override;
    void Form_Load() override;
};

} // namespace qv
