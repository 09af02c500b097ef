/*
 * Pins the exact text that the date formatters give for fixed moments, so a change of padding,
 * separator or clock shows up as a failed comparison. The first table runs each moment through
 * five formatters at once, and the last does the same for the two stamps used in file names.
 * Between them, the month table is checked from 1 to 12 and just outside that range.
 */
#include "common/dates.h"
#include "common/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(CommonDate, TextsOfOneMoment) {
    const struct {
        DateTime t;
        const char* stamp; // with '_'
        const char* dayFile;
        // The one text here with seconds and a 12-hour clock: hour 0 becomes 12 AM and hour 12
        // becomes 12 PM, while month and day get no leading zero.
        const char* general;
        const char* longPrint;
        const char* shortPrint;
    } cases[] = {
        {{2026, 12, 16, 14, 5, 7},
         "261216_1405",
         "26Dec16",
         "12/16/2026 2:05:07 PM",
         "Dec. 16 2026, 14:05",
         "Dec-16, 14:05"},
        {{2026, 1, 5, 0, 0, 0},
         "260105_0000",
         "26Jan05",
         "1/5/2026 12:00:00 AM",
         "Jan. 05 2026, 00:00",
         "Jan-05, 00:00"},
        {{2009, 7, 31, 12, 30, 0},
         "090731_1230",
         "09Jul31",
         "7/31/2009 12:30:00 PM",
         "Jul. 31 2009, 12:30",
         "Jul-31, 12:30"},
        {{2000, 2, 29, 23, 59, 59},
         "000229_2359",
         "00Feb29",
         "2/29/2000 11:59:59 PM",
         "Feb. 29 2000, 23:59",
         "Feb-29, 23:59"},
        {{2031, 10, 1, 11, 59, 5},
         "311001_1159",
         "31Oct01",
         "10/1/2031 11:59:05 AM",
         "Oct. 01 2031, 11:59",
         "Oct-01, 11:59"},
        {{2027, 5, 9, 1, 2, 3},
         "270509_0102",
         "27May09",
         "5/9/2027 1:02:03 AM",
         "May. 09 2027, 01:02",
         "May-09, 01:02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(RaceStampText(c.t, '_'), c.stamp);
        EXPECT_EQ(DayFileDate(c.t), c.dayFile);
        EXPECT_EQ(GeneralDate(c.t), c.general);
        EXPECT_EQ(LongPrintDate(c.t), c.longPrint);
        EXPECT_EQ(ShortPrintDate(c.t), c.shortPrint);
    }
}

TEST(CommonDate, StampUsesTheGivenSeparator) {
    EXPECT_EQ(RaceStampText({2026, 12, 25, 14, 5, 0}, '-'), "261225-1405");
}

TEST(CommonDate, MonthAbbreviations) {
    const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(MonthAbbrev(month), names[month - 1]);
    }
    // The nearest numbers outside 1 to 12, and a negative one: each must raise the subscript error
    // and never reach a neighbouring name.
    for (int month : {0, 13, -1}) {
        SCOPED_TRACE(month);
        try {
            MonthAbbrev(month);
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Number(), errSubscriptOutOfRange);
        }
    }
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST(Dates, ExportStampsOfTheResultWindows) {
    struct Case {
        DateTime t;
        // The hour has no leading zero here but the minute has: 5:07 gives "5-07", while the
        // summary stamp pads both to "0507".
        const char* laps;
        const char* summary;
    } cases[] = {
        {{2026, 12, 16, 5, 7, 0}, "Dec-16, 5-07", "Dec16_0507"},
        {{2026, 8, 15, 14, 32, 59}, "Aug-15, 14-32", "Aug15_1432"},
        {{2027, 1, 1, 0, 0, 0}, "Jan-01, 0-00", "Jan01_0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LapsFileStamp(c.t), c.laps);
        EXPECT_EQ(SummaryFileStamp(c.t), c.summary);
    }
}

} // namespace
} // namespace qv
