// Characters of the engine's texts: where each one starts and ends, for cutting and padding by characters.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

// The engine's texts are bytes in one stated form. Text made by this program (typed, chosen, file names
// as the file system spells them) is UTF-8. Texts read from older 8-bit files keep their bytes; a byte
// that does not start a well-formed UTF-8 sequence is one character of its own, in the Windows western
// code page (Latin-1 with printable characters at 0x80..0x9F). So one text may hold both kinds, and
// either kind reads, counts and shows the same everywhere.

// The length in bytes of the well-formed UTF-8 sequence of two to four bytes that starts at `pos`, or 0
// when the byte there is ASCII or does not start one (an 8-bit character of its own).
size_t Utf8SequenceLength(const std::string& text, size_t pos);

// The code point of the character at `pos` and, through `next`, the position after it.
char32_t CharacterAt(const std::string& text, size_t pos, size_t& next);

// How many characters the text holds.
size_t CharacterCount(const std::string& text);

// The first `count` characters (the whole text when it is shorter); a character is never cut in two.
std::string LeftCharacters(const std::string& text, size_t count);

// The longest start of the text of at most `maxBytes` bytes that cuts no character in two: a text bound by
// its size in bytes.
std::string LeftBytes(const std::string& text, size_t maxBytes);

// Exactly `width` characters: cut to that many, or filled up with blanks at the end.
std::string PadCharacters(const std::string& text, size_t width);

// Whether two texts hold the same characters, whichever form each is in: an 8-bit "M\xFC" and a UTF-8
// "M\xC3\xBC" are the same text, as every window shows both.
bool SameCharacters(const std::string& a, const std::string& b);

} // namespace qv
