/*
 * Checks the number rules the program relies on: rounding, conversion with range checks, pattern
 * formatting, reading numbers from text and writing them back. Most tests walk a table of inputs
 * and expected results. Where a call may fail, ErrorNumberOf turns the raised error into its
 * number, with 0 standing for no error. Two rounding rules live side by side and must not be
 * mixed: the conversions send ties to the even neighbour, Format and FormatStandard send them away
 * from zero. The round-trip test ties the writing half to the reading half.
 */
#include "common/errors.h"
#include "common/numbers.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::ErrorNumberOf;

// The last rows catch the shortcut of adding 0.5 and cutting. 0.49999999999999994 is the double
// just below a half, and adding 0.5 would lift it to 1. At 4503599627370497 doubles are one apart,
// so the added half would itself be rounded and give the next even number.
TEST(CommonRound, HalfEvenTiesGoToTheEvenNeighbour) {
    const struct {
        double value, expected;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {-2.5001, -3},
        {7, 7},
        {-7, -7},
        {0.49999999999999994, 0},
        {4503599627370497.0, 4503599627370497.0},
        {-1e-300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Negative zero equals zero in this comparison, so the sign of the zero that -0.5 rounds
        // to is left open.
        EXPECT_EQ(RoundHalfEven(c.value), c.expected);
    }
}

// The range is judged on the rounded value. 32767.5 ties to the even 32768 and overflows, whereas
// -32768.5 ties to -32768 and still fits; -32768.6 becomes -32769 and does not. NaN counts as an
// overflow too.
TEST(CommonRound, CIntRoundsHalfEvenAndChecksTheRange) {
    const struct {
        double value;
        int expected; // meaningful when no error
        int error;
    } cases[] = {
        {2.5, 2, 0},
        {3.5, 4, 0},
        {-2.5, -2, 0},
        {32767, 32767, 0},
        {32767.4, 32767, 0},
        {32767.5, 0, errOverflow},
        {-32768, -32768, 0},
        {-32768.5, -32768, 0},
        {-32769, 0, errOverflow},
        {-32768.6, 0, errOverflow},
        {1e10, 0, errOverflow},
        {std::nan(""), 0, errOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        int16_t result = 0;
        EXPECT_EQ(ErrorNumberOf([&] { result = CInt(c.value); }), c.error);
        // When CInt raises, the assignment never happens and result keeps its initial 0, so it is
        // compared only after a success.
        if (c.error == 0) {
            EXPECT_EQ(result, c.expected);
        }
    }
}

// Same order as for CInt, round first and check after: 2147483647.5 goes to 2147483648, one past
// the limit, while -2147483648.5 goes back to the lowest allowed value. 40000.5 shows a value that
// CInt would refuse.
TEST(CommonRound, CLngRoundsHalfEvenAndChecksTheRange) {
    const struct {
        double value;
        int64_t expected;
        int error;
    } cases[] = {
        {2147483647.0, 2147483647, 0},
        {2147483646.5, 2147483646, 0},
        {2147483647.5, 0, errOverflow},
        {-2147483648.5, -2147483648LL, 0},
        {-2147483649.0, 0, errOverflow},
        {40000.5, 40000, 0},
        {-0.5, 0, 0},
        {std::numeric_limits<double>::infinity(), 0, errOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        int32_t result = 0;
        EXPECT_EQ(ErrorNumberOf([&] { result = CLng(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(result, c.expected);
        }
    }
}

// -7 / 2 is -3.5 and gives -3; rounding down would give -4.
TEST(CommonRound, IntDivCutsTowardZero) {
    EXPECT_EQ(IntDiv(7, 2), 3);
    EXPECT_EQ(IntDiv(-7, 2), -3);
    EXPECT_EQ(IntDiv(7, -2), -3);
}

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

// A 0 in the pattern always shows a digit, a # only a needed one. The decimal point stays even
// when nothing follows it, so 20 with "0.###" is "20.". Whole digits beyond the pattern are kept
// (1234 with "00"), and other text is copied: 12 with "#Lap" gives "12Lap", but 0 leaves just
// "Lap".
TEST(CommonFormat, PatternsUsedByTheProgram) {
    const FormatCase cases[] = {
        {12.345, "0.00", "12.35"},
        {12346 / 1000.0, "0.00", "12.35"},
        {9004 / 1000.0, "00.##", "09."},
        {9.004, "0.###", "9.004"},
        {20, "0.###", "20."},
        {5, "00.00", "05.00"},
        {0, "#0", "0"},
        {5, "#0", "5"},
        {75.456, "00", "75"},
        {5, "00", "05"},
        {125.3, "00", "125"},
        {68.18182, "0.0", "68.2"},
        {12, "#Lap", "12Lap"},
        {0, "#Lap", "Lap"},
        {0, "#", ""},
        {1234, "00", "1234"},
        {3.1, "0.00", "3.10"},
        {3.1, "0.0#", "3.1"},
        {3.125, "0.0#", "3.13"},
        {0.5, "#.##", ".5"},
        {0.25, "0.00 s", "0.25 s"},
        {123456789012.0, "0", "123456789012"},
        {1e20, "0", "100000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.value));
        EXPECT_EQ(Format(c.value, c.pattern), c.expected);
    }
}

// Ties at the last pattern digit go away from zero (not to even), and the tie is judged on the value taken
// to 15 significant digits, not on the binary value which may lie just below the half.
TEST(CommonFormat, RoundsHalfAwayFromZeroAtFifteenDigits) {
    // 1.005 is stored slightly below the tie, yet at 15 digits it reads 1.00500000000000 and goes
    // up to 1.01; 1.0049999999 is below it even then and stays 1.00. A carry may add a digit, as
    // 99.5 with "00" gives "100".
    const FormatCase cases[] = {
        {0.5, "0", "1"},          {1.5, "0", "2"},         {2.5, "0", "3"},
        {-2.5, "0", "-3"},        {0.125, "0.00", "0.13"}, {3.25, "0.0", "3.3"},
        {1.005, "0.00", "1.01"},  {2.675, "0.00", "2.68"}, {1.0049999999, "0.00", "1.00"},
        {9.995, "0.00", "10.00"}, {99.5, "00", "100"},     {0.9996, "0.###", "1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.value));
        EXPECT_EQ(Format(c.value, c.pattern), c.expected);
    }
}

TEST(CommonFormat, NegativeSignOnlyWhenTheShownValueIsNotZero) {
    const FormatCase cases[] = {
        {-5, "00.00", "-05.00"},   {-0.004, "0.00", "0.00"}, {-0.4, "0", "0"},     {-0.3, "#", ""},
        {-0.005, "0.00", "-0.01"}, {-12, "#Lap", "-12Lap"},  {-0.0, "0.0", "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.value));
        EXPECT_EQ(Format(c.value, c.pattern), c.expected);
    }
}

// Grouping has to follow rounding: 999.995 has no thousands until the carry makes it 1,000.00.
TEST(CommonFormat, StandardHasTwoDecimalsAndGroupsThousands) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0.00"},
        {12.345, "12.35"},
        {1234.5, "1,234.50"},
        {999.995, "1,000.00"},
        {999.994, "999.99"},
        {1234567.891, "1,234,567.89"},
        {-1234.5, "-1,234.50"},
        {-0.001, "0.00"},
        {0.125, "0.13"},
        {100000, "100,000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatStandard(c.value), c.expected);
    }
}

// Blanks, tabs and line feeds are skipped even between digits, so " 1 2 3" is 123, but a carriage
// return ends the number. An exponent without digits is ignored: "1e+" is 1. Hexadecimal values
// that fit 16 bits are signed at that width, so &HFFFF is -1 while &H10000 is 65536; &HFFFFFFFF is
// again -1, at 32 bits. "&17" is octal, 8 + 7 = 15.
TEST(CommonVal, ReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12abc", 12},      {" 2.5s", 2.5},     {"abc", 0},     {"", 0},
        {" 1 2 3", 123},    {"\t\n 42", 42},    {"-3.5", -3.5}, {"+7", 7},
        {"- 5", -5},        {"1.2.3", 1.2},     {".5", 0.5},    {"5.", 5},
        {"-", 0},           {".", 0},           {"--5", 0},     {"1,000", 1},
        {"\r5", 0},         {"1e3", 1000},      {"1D2", 100},   {"2.5E-1", 0.25},
        {"1e", 1},          {"1e+", 1},         {"1E2x", 100},  {"e5", 0},
        {"&H1F", 31},       {"&h1f", 31},       {"&HFFFF", -1}, {"&H8000", -32768},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O17", 15},   {"&17", 15},
        {"&H", 0},          {"&HG", 0},         {"1e-400", 0},  {"12:30", 12},
        {"0.1", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Val(c.text), c.expected);
    }
}

// Only too large a size is an error. &H100000000 needs 33 bits and is refused, while a fraction
// too small for a double quietly becomes 0.
TEST(CommonVal, BeyondADoubleIsAnOverflow) {
    EXPECT_EQ(ErrorNumberOf([] { Val("1e400"); }), errOverflow);
    EXPECT_EQ(ErrorNumberOf([] { Val("&H100000000"); }), errOverflow);
    EXPECT_EQ(ErrorNumberOf([] { Val(std::string(400, '9')); }), errOverflow);
    EXPECT_EQ(Val("0." + std::string(400, '0') + "1"), 0);
}

// Stricter than Val: space around the number is allowed, a carriage return included, but none
// within it, so "1 2" fails here although Val skips such blanks. "1e400" is well formed but does
// not fit a double, and fails as well.
TEST(CommonVal, IsNumericNeedsTheWholeText) {
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {
        {" 12 ", true},    {"12abc", false}, {"", false},       {"   ", false}, {".", false},
        {"-.5", true},     {"5.", true},     {"+", false},      {"1e3", true},  {"1e", false},
        {"1e+", false},    {"&H1F", true},   {"&H", false},     {"1 2", false}, {"1.2.3", false},
        {"\t7\r\n", true}, {"1e400", false}, {"#TRUE#", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNumeric(c.text), c.numeric);
    }
}

TEST(CommonVal, CDblConvertsOrReportsTypeMismatch) {
    EXPECT_EQ(CDbl(" 2.5 "), 2.5);
    EXPECT_EQ(CDbl("-1E2"), -100);
    EXPECT_EQ(CDbl("&HFF"), 255);
    for (const char* text : {"abc", "12abc", "", "1 2"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorNumberOf([&] { CDbl(text); }), errTypeMismatch);
    }
    // A number in form but too large, so the error is an overflow and not a type mismatch, though
    // IsNumeric says false to both kinds of text.
    EXPECT_EQ(ErrorNumberOf([] { CDbl("1e400"); }), errOverflow);
}

TEST(CommonNumberText, PrintFormHasSignPlaceAndTrailingBlank) {
    EXPECT_EQ(PrintForm(12), " 12 ");
    EXPECT_EQ(PrintForm(-3), "-3 ");
    EXPECT_EQ(PrintForm(0), " 0 ");
    // The lowest 64-bit value has no positive counterpart in its type, so printing it by negating
    // first would overflow.
    EXPECT_EQ(PrintForm(std::numeric_limits<int64_t>::min()), "-9223372036854775808 ");
}

// Whole numbers stay plain up to 15 digits; 1e15 has 16 and switches to an exponent, which has at
// least two digits. 0.1 + 0.2 is stored slightly above 0.3, and the cut to 15 digits hides that.
TEST(CommonNumberText, DoubleTextIsShortestUpToFifteenDigits) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {10, "10"},
        {-1, "-1"},
        {2.5, "2.5"},
        {0.25, "0.25"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {-0.0, "0"},
        {0.001, "0.001"},
        {68.18181818181818, "68.1818181818182"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {0.0001, "0.0001"},
        {-1234.5678, "-1234.5678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NumberText(c.value), c.expected);
    }
}

// 1234567 just fits in seven digits; 16777216 has eight, so it is rounded to 1.677722E+07.
TEST(CommonNumberText, SingleTextHasSevenDigits) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {2.5f, "2.5"},           {0.1f, "0.1"},   {681.8182f, "681.8182"}, {10.0f, "10"},
        {1.0f / 3, "0.3333333"}, {-0.5f, "-0.5"}, {1234567.0f, "1234567"}, {16777216.0f, "1.677722E+07"},
        {68.18182f, "68.18182"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(SingleText(c.value), c.expected);
    }
}

// Holds only for values that 15 digits pin down; a third is written as 0.333333333333333 and would
// not read back equal. 1e20 and 1.5e-7 also prove that the exponent form is readable.
TEST(CommonNumberText, TextsReadBackToTheSameValue) {
    for (double v : {2.5, -1.0, 0.25, 1234.5678, 1e20, 1.5e-7, -987654.321, 0.1}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Val(NumberText(v)), v);
        EXPECT_EQ(CDbl(NumberText(v)), v);
    }
}

TEST(CommonErrors, NumbersCarryTheirStandardDescriptions) {
    const struct {
        int number;
        const char* description;
    } cases[] = {
        {errOverflow, "Overflow"},           {errTypeMismatch, "Type mismatch"},
        {errFileNotFound, "File not found"}, {errInputPastEnd, "Input past end of file"},
        {errPathNotFound, "Path not found"}, {errPermissionDenied, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const EngineError e(c.number);
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_EQ(e.Description(), c.description);
        EXPECT_EQ(ErrorDescription(c.number), c.description);
    }
}

} // namespace
} // namespace qv
