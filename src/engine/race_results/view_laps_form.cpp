#include "race_results/view_laps_form.h"

namespace qv {

frmKv40ViewLaps::frmKv40ViewLaps(Program& program) : Form(program, "Lap Times") {}

void frmKv40ViewLaps::InitDesign() {
    grdGrid = Grid{};
}

} // namespace qv
