// Small text rules of the roster dialogs.
#pragma once

#include <string>

namespace qv {

// Without the blanks at both ends (blanks only, as the roster's writer trims).
std::string TrimBlanks(const std::string& text);

// Whether the text is one or more of the digits 0 to 9 and nothing else.
bool AllDigits(const std::string& text);

} // namespace qv
