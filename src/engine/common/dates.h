// Date and time values and the date texts of report names, title lines and printouts.
#pragma once

#include <string>

namespace qv {

struct DateTime {
    int year = 2000, month = 1, day = 1; // month 1..12
    int hour = 0, minute = 0, second = 0;
};

// "YYMMDD" + separator + "HHMM": 14:05 on 25 December 2026 with '_' gives "261225_1405".
std::string RaceStampText(const DateTime& t, char separator);
// "YYMMMDD" with English month abbreviations: 16 December 2026 gives "26Dec16".
std::string DayFileDate(const DateTime& t);
// General date form: short date, a blank, long time: "12/16/2026 2:05:07 PM".
std::string GeneralDate(const DateTime& t);
// "MMM. DD YYYY, HH:MM": "Dec. 16 2026, 14:05".
std::string LongPrintDate(const DateTime& t);
// "MMM-DD, HH:MM": "Dec-16, 14:05".
std::string ShortPrintDate(const DateTime& t);
// "MMM-DD, H-MM": "Dec-16, 5-07" (the lap-times export's stamp).
std::string LapsFileStamp(const DateTime& t);
// "MMMDD_HHMM": "Dec16_0507" (the summary export's stamp).
std::string SummaryFileStamp(const DateTime& t);
// "Jan".."Dec".
std::string MonthAbbrev(int month);

} // namespace qv
