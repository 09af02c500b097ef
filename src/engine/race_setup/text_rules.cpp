/*
 * Trims blanks and checks for digits by plain character comparison, independent of the locale.
 */
#include "race_setup/text_rules.h"

namespace qv {

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // Text that is empty or all blanks has no first character to cut from; substr would throw on
    // npos.
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(' ');
    // For "  12 " first is 2 and last is 3, so two characters are kept.
    return text.substr(first, last - first + 1);
}

bool AllDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace qv
