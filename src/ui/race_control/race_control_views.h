// Registers the views of the race-control, timing-input and information windows with the window system.
#pragma once

namespace qv {

class Program;
class QtUi;

void RegisterRaceControlViews(QtUi& ui, Program& program);

} // namespace qv
