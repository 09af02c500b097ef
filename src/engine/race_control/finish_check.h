// White flag, checkered flag and race end, checked at every race tick.
#pragma once

namespace qv {

class Program;

// Runs once per race tick outside practice. Failures end the check for this tick silently.
void CheckFinish(Program& program);

} // namespace qv
