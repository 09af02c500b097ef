/*
 * Builds the date texts by joining number fields from Padded and TwoDigitYear with month names
 * from MonthAbbrev. The fields of DateTime are not checked as a whole: only the formats that spell
 * the month reject a bad one, through the exception MonthAbbrev throws.
 */
#include "common/dates.h"

#include "common/errors.h"

#include <string>

namespace qv {

namespace {

// At least `width` digits with leading zeros; the printf family is avoided as it follows the locale.
std::string Padded(int value, size_t width) {
    // The sign is taken off before padding and put back after, so -5 at width 2 becomes "-05".
    // Longer numbers are kept whole, not cut.
    std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// Adding 100 before the second remainder keeps negative years in 0..99: -1 gives 99, and 2026
// gives 26.
std::string TwoDigitYear(int year) {
    return Padded(((year % 100) + 100) % 100, 2);
}

} // namespace

std::string MonthAbbrev(int month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > 12) {
        throw EngineError(errSubscriptOutOfRange);
    }
    return names[month - 1];
}

std::string RaceStampText(const DateTime& t, char separator) {
    return TwoDigitYear(t.year) + Padded(t.month, 2) + Padded(t.day, 2) + separator + Padded(t.hour, 2) +
           Padded(t.minute, 2);
}

std::string DayFileDate(const DateTime& t) {
    return TwoDigitYear(t.year) + MonthAbbrev(t.month) + Padded(t.day, 2);
}

std::string GeneralDate(const DateTime& t) {
    // Hours 0 and 12 both show as 12, and 13 shows as 1; the AM or PM comes from the 24-hour
    // value.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    return std::to_string(t.month) + "/" + std::to_string(t.day) + "/" + Padded(t.year, 4) + " " +
           std::to_string(hour12) + ":" + Padded(t.minute, 2) + ":" + Padded(t.second, 2) +
           (t.hour < 12 ? " AM" : " PM");
}

std::string LongPrintDate(const DateTime& t) {
    return MonthAbbrev(t.month) + ". " + Padded(t.day, 2) + " " + Padded(t.year, 4) + ", " +
           Padded(t.hour, 2) + ":" + Padded(t.minute, 2);
}

std::string ShortPrintDate(const DateTime& t) {
    return MonthAbbrev(t.month) + "-" + Padded(t.day, 2) + ", " + Padded(t.hour, 2) + ":" +
           Padded(t.minute, 2);
}

} // namespace qv

namespace qv {

// The hour is not padded, and a hyphen stands in place of the colon, which Windows does not allow
// in file names.
std::string LapsFileStamp(const DateTime& t) {
    return MonthAbbrev(t.month) + "-" + Padded(t.day, 2) + ", " + std::to_string(t.hour) + "-" +
           Padded(t.minute, 2);
}

std::string SummaryFileStamp(const DateTime& t) {
    return MonthAbbrev(t.month) + Padded(t.day, 2) + "_" + Padded(t.hour, 2) + Padded(t.minute, 2);
}

} // namespace qv
