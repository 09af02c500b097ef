// Number rules shared by every part of the program: rounding, pattern formatting, reading numbers back.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// Conversion of a fraction to a whole number: round half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// Conversions to 16/32-bit integers with round half to even; out of range throws EngineError(errOverflow).
int16_t CInt(double value);
int32_t CLng(double value);

// Whole-number division and remainder cut toward zero, as the program's integer arithmetic does.
inline int32_t IntDiv(int32_t a, int32_t b) {
    return a / b;
}

// Formats a number with a pattern, rounding half away from zero at the pattern's last digit, with "." as
// decimal separator. Patterns: digits "0" (always shown) and "#" (shown when significant) before and after
// an optional "."; literal text after the digit part ("#Lap" of 12 -> "12Lap"). Examples: "0.00", "00.00",
// "00.##", "0.###", "0.0", "00", "0", "#0", "#Lap". The value is first taken to 15 significant decimal
// digits, so 12.345 formats as "12.35" with "0.00". As in the classic runtime, the "." stays even when no
// decimal digit follows it: 9 with "00.##" gives "09.", 20 with "0.###" gives "20.". A negative value that
// rounds to zero keeps no sign. Digits beyond the integer part's pattern are all shown (1234 "00" -> "1234").
// An infinite or NaN value throws errOverflow: the classic runtime would have failed where it arose.
std::string Format(double value, const std::string& pattern);

// Two decimals with digit grouping from 1000 on, rounding half away from zero: 12.345 -> "12.35",
// 0 -> "0.00", 1234.5 -> "1,234.50".
std::string FormatStandard(double value);

// The number at the start of a text: leading blanks, tabs and line feeds skipped, an optional sign, digits
// with at most one ".", an optional exponent; blanks inside the digits are skipped. Anything else ends
// the number. A text with no number gives 0. ("12abc" -> 12, " 2.5s" -> 2.5, "abc" -> 0, "" -> 0).
// "&H1F" (hex) and "&O17" (octal) are read as 16-bit, or beyond that 32-bit, patterns ("&HFFFF" -> -1).
// A number beyond a double, or a hex/octal one beyond 32 bits, throws errOverflow as the classic Val does.
double Val(const std::string& text);

// A number text of the program's own, such as FormatStandard writes, read back with its digit grouping
// passed over ("1,234.50" -> 1234.5); otherwise as Val.
double ValGrouped(const std::string& text);

// Whether the whole text (blanks around it allowed) reads as a number, as a strict conversion needs.
bool IsNumeric(const std::string& text);

// Strict conversion of a text to a number (blanks around allowed); not a number throws errTypeMismatch.
double CDbl(const std::string& text);

// Print form of a whole number in report files: a blank (or "-" when negative), the digits, one blank.
// 1 -> " 1 ", 12 -> " 12 ", -3 -> "-3 ", 0 -> " 0 ".
std::string PrintForm(int64_t value);

// The plain text of a number: a whole number without decimals, otherwise the shortest text with up to
// 15 significant digits ("2.5", "10", "-1", "0.25"). Leading zero kept ("0.5").
std::string NumberText(double value);

// The plain text of a single-precision number: up to 7 significant digits (2.5f -> "2.5", 0.1f -> "0.1").
std::string SingleText(float value);

} // namespace qv
