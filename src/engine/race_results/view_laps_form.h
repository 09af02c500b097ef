// The lap-times window: every racer's lap times in a grid.
#pragma once

#include "core/controls.h"
#include "core/form.h"
#include "core/grid.h"

namespace qv {

class frmKv40ViewLaps : public Form {
public:
    explicit frmKv40ViewLaps(Program& program);

    Grid grdGrid;

protected:
    void InitDesign() override;
};

} // namespace qv
