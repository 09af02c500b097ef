// Registers the announcement windows' views (sound dialog, countdown, start lights) with the window system.
#pragma once

namespace qv {

class QtUi;
class Program;

void RegisterAnnouncementViews(QtUi& ui, Program& program);

} // namespace qv
