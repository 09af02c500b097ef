#include "common/letter_case.h"

namespace qv {

namespace {

enum class Case { Lower, Upper };

// The other-case partner of a letter, or the code point itself when it has none.
char32_t Partner(char32_t c, Case to) {
    const bool toUpper = to == Case::Upper;
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return toUpper ? c - 0x20 : c;
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return toUpper ? c : c + 0x20;
    if (c == 0xFF)
        return toUpper ? 0x178 : c;
    if (c == 0x178)
        return toUpper ? c : 0xFF;
    // Latin Extended-A pairs letters at neighbouring code points: upper case on the even one in these
    // runs, on the odd one in the others.
    const bool evenUpper =
        (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (!evenUpper && !oddUpper)
        return c;
    const bool isUpper = ((c & 1) == 0) == evenUpper;
    if (isUpper == toUpper)
        return c;
    // Upper case comes first in every pair.
    return isUpper ? c + 1 : c - 1;
}

bool IsContinuation(unsigned char b) {
    return b >= 0x80 && b <= 0xBF;
}

// Rewrites one character of `text` at `pos` into the given case and returns the position after it. Every
// letter with a case is one byte (ASCII) or a two-byte sequence, and so is its partner.
size_t SetCase(std::string& text, size_t pos, Case to) {
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
        text[pos] = static_cast<char>(Partner(b, to));
        return pos + 1;
    }
    if (b >= 0xC2 && b <= 0xDF && pos + 1 < text.size() &&
        IsContinuation(static_cast<unsigned char>(text[pos + 1]))) {
        const char32_t c =
            (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(text[pos + 1]) & 0x3F);
        const char32_t p = Partner(c, to);
        text[pos] = static_cast<char>(0xC0 | (p >> 6));
        text[pos + 1] = static_cast<char>(0x80 | (p & 0x3F));
        return pos + 2;
    }
    return pos + 1;
}

bool IsWordBreak(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0' || c == '\f' || c == '\v';
}

} // namespace

std::string LowerCaseText(const std::string& text) {
    std::string result = text;
    for (size_t pos = 0; pos < result.size();)
        pos = SetCase(result, pos, Case::Lower);
    return result;
}

std::string ProperCase(const std::string& text) {
    std::string result = text;
    bool wordStart = true;
    for (size_t pos = 0; pos < result.size();) {
        const bool isBreak = IsWordBreak(result[pos]);
        pos = SetCase(result, pos, wordStart ? Case::Upper : Case::Lower);
        wordStart = isBreak;
    }
    return result;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && LowerCaseText(a) == LowerCaseText(b);
}

} // namespace qv
