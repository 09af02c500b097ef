// Process settings the web view needs before the application object exists.
#pragma once

namespace qv {

// Call once, before the QApplication is made.
void PrepareWebEngine();

} // namespace qv
