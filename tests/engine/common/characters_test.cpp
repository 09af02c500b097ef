#include "common/characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The code points of a text, read character by character.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t pos = 0, next = 0; pos < text.size(); pos = next)
        points.push_back(CharacterAt(text, pos, next));
    return points;
}

TEST(CommonCharacters, EachTextReadsAsUtf8WhereItIsAndAsTheWesternCodePageElsewhere) {
    const struct {
        std::string text;
        std::vector<char32_t> points;
    } cases[] = {
        {"Abc", {'A', 'b', 'c'}},
        {"Caf\xC3\xA9", {'C', 'a', 'f', 0xE9}},                             // UTF-8 é
        {"Caf\xE9", {'C', 'a', 'f', 0xE9}},                                 // 8-bit é of an older file
        {"\xE2\x80\x94 \xCE\xA9", {0x2014, ' ', 0x3A9}},                    // em dash, Omega
        {"\xF0\x9F\x8F\x81", {0x1F3C1}},                                    // four bytes
        {"\x80\x96\x92\x9F\x81", {0x20AC, 0x2013, 0x2019, 0x178, 0x81}},    // the code page's 0x80..0x9F
        {"M\xFCller \xC3\xBC", {'M', 0xFC, 'l', 'l', 'e', 'r', ' ', 0xFC}}, // both kinds in one text
        // Not well-formed UTF-8: each byte a character of its own.
        {"\xC3", {0xC3}},                                   // cut short at the end
        {"\xC3(", {0xC3, '('}},                             // no continuation
        {"\xC0\xAF", {0xC0, 0xAF}},                         // overlong
        {"\xE0\x80\xAF", {0xE0, 0x20AC, 0xAF}},             // overlong, three bytes
        {"\xED\xA0\x80", {0xED, 0xA0, 0x20AC}},             // a surrogate
        {"\xF4\x90\x80\x80", {0xF4, 0x90, 0x20AC, 0x20AC}}, // past U+10FFFF
        {"\xF5\x80", {0xF5, 0x20AC}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CodePoints(c.text), c.points);
        EXPECT_EQ(CharacterCount(c.text), c.points.size());
    }
}

TEST(CommonCharacters, CutsAndPadsCountCharactersAndNeverSplitOne) {
    const struct {
        std::string text;
        size_t width;
        std::string left, padded;
    } cases[] = {
        {"Smith", 3, "Smi", "Smi"},
        {"Smith", 8, "Smith", "Smith   "},
        {"", 2, "", "  "},
        {"Jos\xC3\xA9 Mu\xC3\xB1oz Garc\xC3\xAD"
         "a",
         12, "Jos\xC3\xA9 Mu\xC3\xB1oz G", "Jos\xC3\xA9 Mu\xC3\xB1oz G"},
        {"Ren\xC3\xA9", 3, "Ren", "Ren"},
        {"Ren\xC3\xA9", 4, "Ren\xC3\xA9", "Ren\xC3\xA9"},
        {"Ren\xC3\xA9", 6, "Ren\xC3\xA9", "Ren\xC3\xA9  "},
        {"Ren\xE9", 6, "Ren\xE9", "Ren\xE9  "},
        {"\xCE\xA9\xCE\xA9\xCE\xA9", 2, "\xCE\xA9\xCE\xA9", "\xCE\xA9\xCE\xA9"},
        {"\xC3", 1, "\xC3", "\xC3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.width));
        EXPECT_EQ(LeftCharacters(c.text, c.width), c.left);
        EXPECT_EQ(PadCharacters(c.text, c.width), c.padded);
        EXPECT_EQ(CharacterCount(PadCharacters(c.text, c.width)), c.width);
    }
}

// A cut by bytes steps back to the start of a character it would split; 8-bit characters and bytes that
// start no well-formed sequence are one byte each.
TEST(CommonCharacters, LeftBytesNeverSplitsACharacter) {
    const struct {
        std::string text;
        size_t bytes;
        std::string left;
    } cases[] = {
        {"Smith", 3, "Smi"},
        {"Smith", 5, "Smith"},
        {"Smith", 50, "Smith"},
        {"", 0, ""},
        {"Ren\xC3\xA9", 4, "Ren"},
        {"Ren\xC3\xA9", 5, "Ren\xC3\xA9"},
        {"Ren\xE9 Lee", 4, "Ren\xE9"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},
        {"a\xF0\x9F\x8F\x81", 4, "a"},
        {"a\xF0\x9F\x8F\x81", 5, "a\xF0\x9F\x8F\x81"},
        {"\xC3\xC3\xA9", 2, "\xC3"},           // a lead byte without its follower is a character of its own
        {"\x80\x80\x80", 2, "\x80\x80"},      // so is a stray continuation byte
        {"\xC3\xA9", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.bytes));
        EXPECT_EQ(LeftBytes(c.text, c.bytes), c.left);
    }
}

} // namespace
} // namespace qv
