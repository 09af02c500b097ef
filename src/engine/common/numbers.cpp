#include "common/numbers.h"

#include "common/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

// Number texts are made and read with <charconv> only: the GUI sets the process locale from the
// environment, and printf/strtod would then write and expect "," as decimal separator.

namespace qv {

namespace {

// A finite value as decimal digits: value = 0.d1d2d3... * 10^(exponent + 1), i.e. the first digit is the
// 10^exponent digit.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

template <typename T> DecimalDigits ToDecimalDigits(T value, int significant) {
    if (!std::isfinite(value)) {
        // The classic runtime never holds an infinity or NaN: the operation producing it failed with
        // Overflow, so showing one is reported the same way.
        throw EngineError(errOverflow);
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
    DecimalDigits d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            d.digits += *p;
        }
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    d.exponent = exponent;
    return d;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Shortest text of a value with at most `significant` digits, switching to an exponent form
// ("1E+20", "1.5E-07") outside the ordinary magnitudes as the classic number printing does.
template <typename T> std::string GeneralText(T value, int significant) {
    DecimalDigits d = ToDecimalDigits(value, significant);
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits == "0") {
        return "0"; // also for -0
    }
    std::string text = d.negative ? "-" : "";
    if (d.exponent < -4 || d.exponent >= significant) {
        text += d.digits[0];
        if (d.digits.size() > 1) {
            text += '.';
            text.append(d.digits, 1, std::string::npos);
        }
        const int e = d.exponent < 0 ? -d.exponent : d.exponent;
        text += d.exponent < 0 ? "E-" : "E+";
        if (e < 10) {
            text += '0';
        }
        text += std::to_string(e);
    } else if (d.exponent >= 0) {
        const size_t intDigits = static_cast<size_t>(d.exponent) + 1;
        if (d.digits.size() <= intDigits) {
            text += d.digits + std::string(intDigits - d.digits.size(), '0');
        } else {
            text += d.digits.substr(0, intDigits) + "." + d.digits.substr(intDigits);
        }
    } else {
        text += "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return text;
}

// The parts of a format pattern: literal text around one run of digit placeholders.
struct Pattern {
    std::string prefix, suffix;
    bool hasPlaceholders = false;
    bool hasPoint = false;
    bool grouping = false;
    int minIntDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

Pattern ParsePattern(const std::string& pattern) {
    Pattern p;
    const size_t n = pattern.size();
    size_t start = 0;
    while (start < n && !IsPlaceholder(pattern[start]) &&
           !(pattern[start] == '.' && start + 1 < n && IsPlaceholder(pattern[start + 1]))) {
        ++start;
    }
    p.prefix = pattern.substr(0, start);
    if (start == n) {
        return p;
    }
    p.hasPlaceholders = true;
    size_t i = start;
    int intPlaceholders = 0;
    int firstIntZero = -1;
    for (; i < n; ++i) {
        const char c = pattern[i];
        if (IsPlaceholder(c)) {
            if (c == '0' && firstIntZero < 0) {
                firstIntZero = intPlaceholders;
            }
            ++intPlaceholders;
        } else if (c == ',' && i + 1 < n && IsPlaceholder(pattern[i + 1])) {
            p.grouping = true;
        } else {
            break;
        }
    }
    // A "0" forces its own digit and every digit to its right, as in "#0" and "0#".
    p.minIntDigits = firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero;
    if (i < n && pattern[i] == '.') {
        p.hasPoint = true;
        for (++i; i < n && IsPlaceholder(pattern[i]); ++i) {
            ++p.maxDecimals;
            if (pattern[i] == '0') {
                p.minDecimals = p.maxDecimals;
            }
        }
    }
    p.suffix = pattern.substr(i);
    return p;
}

// |value| * 10^decimals rounded half away from zero, as a digit string, after the value has been taken
// to 15 significant digits so that binary noise (12.345 stored as 12.3449999...) does not decide a half.
std::string ScaledRoundedDigits(const DecimalDigits& d, int decimals) {
    const long keep = static_cast<long>(d.exponent) + decimals + 1;
    const long available = static_cast<long>(d.digits.size());
    if (keep <= 0) {
        return keep == 0 && d.digits[0] >= '5' ? "1" : "0";
    }
    if (keep >= available) {
        return d.digits + std::string(static_cast<size_t>(keep - available), '0');
    }
    std::string kept = d.digits.substr(0, static_cast<size_t>(keep));
    if (d.digits[static_cast<size_t>(keep)] >= '5') {
        size_t k = kept.size();
        while (k > 0 && kept[k - 1] == '9') {
            kept[--k] = '0';
        }
        if (k == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[k - 1];
        }
    }
    return kept;
}

std::string GroupThousands(const std::string& digits) {
    std::string grouped;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string TrimAround(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The value of "&H..." / "&O..." digits. Up to 16 bits they are a 16-bit pattern and up to 32 bits a
// 32-bit pattern ("&HFFFF" is -1), as the classic integer literals are.
double RadixValue(uint64_t value) {
    if (value <= 0xFFFFu) {
        return static_cast<int16_t>(static_cast<uint16_t>(value));
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int DigitValue(char c, int radix) {
    int v = -1;
    if (IsDigit(c)) {
        v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    return v >= 0 && v < radix ? v : -1;
}

// Accumulates one radix digit; more than 32 bits is an overflow in the classic runtime.
void AddRadixDigit(uint64_t& value, int digit, int radix) {
    value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
    if (value > 0xFFFFFFFFu) {
        throw EngineError(errOverflow);
    }
}

// The radix after "&": 16 for "H", 8 for "O"; a bare "&" before an octal digit is octal too.
int RadixAfterAmpersand(const std::string& text, size_t& i) {
    if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
        ++i;
        return 16;
    }
    if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
        ++i;
    }
    return 8;
}

// Mantissa text (sign, digits, at most one ".") and a decimal exponent to a double. Too large for a double
// is an overflow; too small gives 0.
double DecimalValue(const std::string& mantissa, long exponent) {
    // from_chars takes no "+" sign.
    std::string text = (!mantissa.empty() && mantissa[0] == '+' ? mantissa.substr(1) : mantissa) + "e" +
                       std::to_string(exponent);
    double value = 0;
    const char* first = text.data();
    const auto result = std::from_chars(first, first + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc()) {
        return value;
    }
    // Out of range: decide by the magnitude whether it was too large or too small.
    long magnitude = exponent;
    size_t i = mantissa.find_first_not_of("+-");
    while (i < mantissa.size() && mantissa[i] == '0') {
        ++i;
    }
    if (i < mantissa.size() && IsDigit(mantissa[i])) {
        const size_t point = mantissa.find('.', i);
        magnitude += static_cast<long>((point == std::string::npos ? mantissa.size() : point) - i);
    } else if (i < mantissa.size() && mantissa[i] == '.') {
        size_t j = i + 1;
        while (j < mantissa.size() && mantissa[j] == '0') {
            ++j;
        }
        magnitude -= static_cast<long>(j - i - 1);
    }
    if (magnitude > 0) {
        throw EngineError(errOverflow);
    }
    return 0;
}

// Keeps a parsed exponent finite; anything this large is out of range of a double either way.
void AddExponentDigit(long& exponent, char c) {
    if (exponent < 100000) {
        exponent = exponent * 10 + (c - '0');
    }
}

enum class StrictResult { Number, NotNumber };

// The whole (trimmed) text as a number, or NotNumber. Throws errOverflow for a number beyond a double.
StrictResult ParseStrict(const std::string& input, double& out) {
    const std::string text = TrimAround(input);
    const size_t n = text.size();
    size_t i = 0;
    if (n > 0 && text[0] == '&') {
        i = 1;
        const int radix = RadixAfterAmpersand(text, i);
        if (i == n) {
            return StrictResult::NotNumber;
        }
        uint64_t value = 0;
        for (; i < n; ++i) {
            const int digit = DigitValue(text[i], radix);
            if (digit < 0) {
                return StrictResult::NotNumber;
            }
            AddRadixDigit(value, digit, radix);
        }
        out = RadixValue(value);
        return StrictResult::Number;
    }
    std::string mantissa;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        mantissa += text[i++];
    }
    bool anyDigit = false;
    bool point = false;
    for (; i < n; ++i) {
        if (IsDigit(text[i])) {
            anyDigit = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        mantissa += text[i];
    }
    if (!anyDigit) {
        return StrictResult::NotNumber;
    }
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negative = text[i++] == '-';
        }
        if (i == n || !IsDigit(text[i])) {
            return StrictResult::NotNumber;
        }
        for (; i < n && IsDigit(text[i]); ++i) {
            AddExponentDigit(exponent, text[i]);
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    if (i != n) {
        return StrictResult::NotNumber;
    }
    out = DecimalValue(mantissa, exponent);
    return StrictResult::Number;
}

} // namespace

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double floor = std::floor(value);
    // The difference is exact except for tiny negative values, where it rounds to 1: never near a half.
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1;
    }
    if (fraction < 0.5) {
        return floor;
    }
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int16_t CInt(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0)) {
        throw EngineError(errOverflow);
    }
    return static_cast<int16_t>(r);
}

int32_t CLng(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        throw EngineError(errOverflow);
    }
    return static_cast<int32_t>(r);
}

std::string Format(double value, const std::string& pattern) {
    if (pattern.empty()) {
        return NumberText(value);
    }
    const Pattern p = ParsePattern(pattern);
    if (!p.hasPlaceholders) {
        return pattern;
    }
    const DecimalDigits d = ToDecimalDigits(value, 15);
    std::string scaled = ScaledRoundedDigits(d, p.maxDecimals);
    const bool isZero = scaled.find_first_not_of('0') == std::string::npos;
    const size_t decimals = static_cast<size_t>(p.maxDecimals);
    if (scaled.size() < decimals) {
        scaled.insert(0, decimals - scaled.size(), '0');
    }
    std::string intPart = scaled.substr(0, scaled.size() - decimals);
    std::string decPart = scaled.substr(scaled.size() - decimals);
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
    if (intPart.size() < static_cast<size_t>(p.minIntDigits)) {
        intPart.insert(0, static_cast<size_t>(p.minIntDigits) - intPart.size(), '0');
    }
    if (p.grouping) {
        intPart = GroupThousands(intPart);
    }
    while (decPart.size() > static_cast<size_t>(p.minDecimals) && decPart.back() == '0') {
        decPart.pop_back();
    }
    std::string text = d.negative && !isZero ? "-" : "";
    text += p.prefix + intPart;
    if (p.hasPoint) {
        text += "." + decPart;
    }
    return text + p.suffix;
}

std::string FormatStandard(double value) {
    return Format(value, "#,##0.00");
}

double Val(const std::string& text) {
    const size_t n = text.size();
    auto skipped = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    size_t i = 0;
    while (i < n && skipped(text[i])) {
        ++i;
    }
    if (i < n && text[i] == '&') {
        ++i;
        const int radix = RadixAfterAmpersand(text, i);
        uint64_t value = 0;
        for (; i < n; ++i) {
            if (skipped(text[i])) {
                continue;
            }
            const int digit = DigitValue(text[i], radix);
            if (digit < 0) {
                break;
            }
            AddRadixDigit(value, digit, radix);
        }
        return RadixValue(value);
    }
    std::string mantissa;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        mantissa += text[i++];
    }
    bool anyDigit = false;
    bool point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (skipped(c)) {
            continue;
        }
        if (IsDigit(c)) {
            anyDigit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        mantissa += c;
    }
    if (!anyDigit) {
        return 0;
    }
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        ++i;
        while (i < n && skipped(text[i])) {
            ++i;
        }
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negative = text[i++] == '-';
        }
        for (; i < n && (IsDigit(text[i]) || skipped(text[i])); ++i) {
            if (IsDigit(text[i])) {
                AddExponentDigit(exponent, text[i]);
            }
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return DecimalValue(mantissa, exponent);
}

bool IsNumeric(const std::string& text) {
    double value = 0;
    try {
        return ParseStrict(text, value) == StrictResult::Number;
    } catch (const EngineError&) {
        return false; // a number beyond a double is not one that can be used
    }
}

double CDbl(const std::string& text) {
    double value = 0;
    if (ParseStrict(text, value) != StrictResult::Number) {
        throw EngineError(errTypeMismatch);
    }
    return value;
}

std::string PrintForm(int64_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

std::string NumberText(double value) {
    return GeneralText(value, 15);
}

std::string SingleText(float value) {
    return GeneralText(value, 7);
}

double ValGrouped(const std::string& text) {
    std::string digits = text;
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    return Val(digits);
}

} // namespace qv
