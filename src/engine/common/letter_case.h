// Upper and lower case of letters in UTF-8 texts (file names, list texts), and case-blind comparison.
#pragma once

#include <string>

namespace qv {

// The letters with a case here are ASCII, the Latin-1 Supplement and Latin Extended-A, taken as UTF-8.
// Only letters whose upper and lower forms map onto each other change (not dotless i, long s, kra, the
// dotted capital I or sharp s), so a name changed in case is found again by EqualsNoCase. A byte that is
// not part of a valid UTF-8 letter is kept as it stands; the length of a text never changes.
std::string LowerCaseText(const std::string& text);

// Each word's first letter upper case, the other letters lower case (words are separated by blanks, tabs,
// line ends and NUL).
std::string ProperCase(const std::string& text);

// Whether two texts are equal without regard to the case of the letters above.
bool EqualsNoCase(const std::string& a, const std::string& b);

} // namespace qv
