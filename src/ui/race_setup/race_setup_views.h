// Registers the race setup dialogs' views with the window system adapter.
#pragma once

namespace qv {

class QtUi;
class Program;

// The settings, race-format, options, roster editor and add/edit dialogs open through QtUi from now on.
void RegisterRaceSetupViews(QtUi& ui, Program& program);

} // namespace qv
