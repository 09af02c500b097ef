#include "common/letter_case.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(CommonLetterCase, ProperCaseOfFileNames) {
    const struct {
        const char* text;
        const char* proper;
    } cases[] = {
        {"ding DONG.WAV", "Ding Dong.wav"},
        {"café.wav", "Café.wav"},
        {"CAFÉ.WAV", "Café.wav"},
        {"école.wav", "École.wav"},
        {"ÉTÉ À L'ŒIL.wav", "Été À L'œil.wav"},
        {"łódź ŻYWIEC.wav", "Łódź Żywiec.wav"},
        {"ÿes ĳssel ĹĽ", "Ÿes Ĳssel Ĺľ"},
        {"straße über", "Straße Über"},
        // No simple partner: kept as they are, whatever their place in the word.
        {"ıi İx ſo ĸa ßa", "ıi İx ſo ĸa ßa"},
        // Not letters of these blocks, or not UTF-8: kept byte for byte.
        {"€uro ωmega \xe9t\xc9 \xc3", "€uro ωmega \xe9t\xc9 \xc3"},
        {"a\tb\r\nc d", "A\tB\r\nC D"},
        {"1abc x-ray", "1abc X-ray"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProperCase(c.text), c.proper);
        EXPECT_TRUE(EqualsNoCase(ProperCase(c.text), c.text));
    }
}

TEST(CommonLetterCase, LowerCaseAndComparison) {
    EXPECT_EQ(LowerCaseText("ÀÉÎÕÜÞ ŸĀĞŁŃŒŠŽ ABC"), "àéîõüþ ÿāğłńœšž abc");
    EXPECT_EQ(LowerCaseText("× ÷ µ"), "× ÷ µ");
    EXPECT_TRUE(EqualsNoCase("École.WAV", "école.wav"));
    EXPECT_TRUE(EqualsNoCase("ŻÓŁW", "żółw"));
    EXPECT_FALSE(EqualsNoCase("Ecole.wav", "école.wav"));
    EXPECT_FALSE(EqualsNoCase("ı", "I"));
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
}

// Whatever a case change does to a letter of these blocks, the changed name still compares equal to the
// original, and its length stays.
TEST(CommonLetterCase, EveryCaseChangeIsFoundAgain) {
    int changed = 0;
    for (char32_t c = 0x20; c < 0x250; ++c) {
        const std::string letter = Utf8(c);
        for (const std::string& text : {"x" + letter + "Y", letter + "a", "A" + letter}) {
            SCOPED_TRACE(text);
            const std::string proper = ProperCase(text);
            const std::string lower = LowerCaseText(text);
            EXPECT_EQ(proper.size(), text.size());
            EXPECT_TRUE(EqualsNoCase(proper, text));
            EXPECT_TRUE(EqualsNoCase(lower, text));
            EXPECT_EQ(LowerCaseText(proper), lower);
        }
        changed += ProperCase(letter) != letter || LowerCaseText(letter) != letter;
    }
    // Every letter with a partner: 52 ASCII, 61 Latin-1 and 123 Latin Extended-A ones (all but dotless i,
    // dotted capital I, kra, n preceded by apostrophe and long s).
    EXPECT_EQ(changed, 236);
}

} // namespace
} // namespace qv
