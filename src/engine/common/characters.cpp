/*
 * Walks texts that may mix UTF-8 with single 8-bit characters. Utf8SequenceLength makes the one
 * decision the rest builds on: a length of 2 to 4, or 0 for a byte that stands alone. Counting,
 * cutting and comparing all step by that result, taking 0 as one byte, so they agree on where
 * characters begin and always move forward.
 */
#include "common/characters.h"

namespace qv {

namespace {

// The characters of the Windows western code page at 0x80..0x9F; the five bytes it leaves unused stand
// for the control characters of the same number, as in Latin-1.
constexpr char32_t kWindowsHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The cast matters where plain char is signed: byte 0xFC would otherwise be negative and fail the
// range checks.
unsigned char ByteAt(const std::string& text, size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

// The bounds test comes first, so a sequence cut off by the end of the text is rejected without
// reading past it.
bool InRange(const std::string& text, size_t pos, unsigned char low, unsigned char high) {
    return pos < text.size() && ByteAt(text, pos) >= low && ByteAt(text, pos) <= high;
}

} // namespace

size_t Utf8SequenceLength(const std::string& text, size_t pos) {
    if (pos >= text.size())
        return 0;
    const unsigned char b = ByteAt(text, pos);
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (!InRange(text, pos + 1, low, high))
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!InRange(text, pos + i, 0x80, 0xBF))
            return 0;
    }
    return length;
}

// The position must lie inside the text, as the byte there is read without a check. It is passed
// by value, so a caller may give the same variable for both position and next.
char32_t CharacterAt(const std::string& text, size_t pos, size_t& next) {
    const size_t length = Utf8SequenceLength(text, pos);
    const unsigned char b = ByteAt(text, pos);
    if (length == 0) {
        next = pos + 1;
        if (b >= 0x80 && b <= 0x9F)
            return kWindowsHigh[b - 0x80];
        return b;
    }
    // The shift keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
    // C3 BC that leaves 3, and the loop makes (3 << 6) | 0x3C = 0xFC.
    char32_t c = b & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i)
        c = (c << 6) | (ByteAt(text, pos + i) & 0x3F);
    next = pos + length;
    return c;
}

size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) {
        const size_t length = Utf8SequenceLength(text, pos);
        pos += length == 0 ? 1 : length;
    }
    return count;
}

std::string LeftCharacters(const std::string& text, size_t count) {
    size_t pos = 0;
    for (size_t taken = 0; taken < count && pos < text.size(); ++taken) {
        const size_t length = Utf8SequenceLength(text, pos);
        pos += length == 0 ? 1 : length;
    }
    return text.substr(0, pos);
}

std::string LeftBytes(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    size_t pos = 0;
    for (;;) {
        const size_t length = Utf8SequenceLength(text, pos);
        const size_t next = pos + (length == 0 ? 1 : length);
        // The text is longer than maxBytes here, so this is reached before the end. With
        // "M\xC3\xBC" and a limit of 2, the second character would end at 3, and only "M" is
        // returned.
        if (next > maxBytes)
            return text.substr(0, pos);
        pos = next;
    }
}

std::string PadCharacters(const std::string& text, size_t width) {
    std::string result = LeftCharacters(text, width);
    // Counted in characters, not bytes: "M\xC3\xBC" padded to 4 gets two blanks and is 5 bytes
    // long.
    const size_t count = CharacterCount(result);
    if (count < width)
        result.append(width - count, ' ');
    return result;
}

bool SameCharacters(const std::string& a, const std::string& b) {
    size_t pa = 0, pb = 0;
    while (pa < a.size() && pb < b.size()) {
        if (CharacterAt(a, pa, pa) != CharacterAt(b, pb, pb))
            return false;
    }
    // Both texts must be used up, otherwise one that is merely the start of the other would count
    // as equal.
    return pa == a.size() && pb == b.size();
}

} // namespace qv
