// Registers the views of the lap-times and summary windows with the window system.
#pragma once

namespace qv {

class Program;
class QtUi;

void RegisterRaceResultsViews(QtUi& ui, Program& program);

} // namespace qv
