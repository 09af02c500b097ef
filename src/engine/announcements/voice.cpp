#include "announcements/voice.h"

namespace qv {

// The announcer (running order, new leader) arrives with the voice announcements; until then the race
// screen's repaint speaks nothing.
void AnnounceLeader(Program&) {}

} // namespace qv
