/*
 * Checks the text reports of a race byte by byte: the summary block, the files that replace or
 * append it, and the lap file that puts a lap table and an end line after it. Each test lays race
 * state into a bench, calls one writer and compares the returned text or the file read back from
 * the bench's folder. The bench also supplies the clock that dates the title line and records the
 * messages shown. The summary writers throw on failure, while the lap file writer reports both
 * success and failure in a message.
 */
#include "race_results/summary_files.h"

#include "common/errors.h"
#include "fakes.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Joins the race title set by the fixture's constructor to the bench clock's starting time. A test
// that changes either one must build its own title line.
const std::string kTitle = "Heat 1 - 12/16/2026 2:05:07 PM\r\n";
// Name is filled up to 16 characters, the width of a racer's name in the lines below it, and every
// line ends in a tab before the line break.
const std::string kHeader =
    "pos\tName            \tLaps\tTime    \tLag1st\tLag\tBest\tAVG\tMedian\tCrash\tCrash%\t\r\n";
const std::string kEnd = std::string(27, '-') + "END" + std::string(45, '-') + "\r\n";

// Splits at CRLF. The break that ends the text adds no empty last line, but a blank line in the
// middle is kept as "", so line counts include it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class SummaryFiles : public ::testing::Test {
protected:
    test::TestBench bench;
    Program& program = *bench.program;
    RaceState& race = program.Race;

    // Benches that a test creates for itself do not get this title.
    SummaryFiles() { program.RaceTitle = "Heat 1 - "; }

    // Three racers in positions 1..3 (flags 3, 1, 2) of a race with lap base 0.
    void ThreeRacerRace() {
        program.Racers.RacerName[3] = "Alice";
        program.Racers.RacerName[1] = "Bob";
        program.Racers.RacerName[2] = "Maximilian Longname";
        test::PutThreeRacerRace(program);
    }

    // Worked from laps of 4, 3 and 1: Bob is 4 - 3 = 1 lap down, and the third racer is 4 - 1 = 3
    // laps behind the leader and 3 - 1 = 2 behind Bob. One crash each gives 1/4 = 25, 1/3 = 33 and
    // 1/1 = 100 percent. The long name is cut after 16 characters.
    static std::string ThreeRacerBlock() {
        return kTitle + kHeader +
               " 1 \tAlice           \t 4 \t0:47.000\t\t\t10.00\t11.00\t11.00\t 1 \t 25 \t\r\n"
               " 2 \tBob             \t 3 \t0:44.500\t1 Lap\t1L\t12.00\t0.00\t12.50\t 1 \t 33 \t\r\n"
               " 3 \tMaximilian Longn\t 1 \t0:09.000\t3 Laps\t2 Laps\t999.99\t0.00\t\t 1 \t 100 \t\r\n";
    }
};

// ---- The summary block ----

TEST_F(SummaryFiles, BlockHasTitleHeaderAndOneLinePerPosition) {
    ThreeRacerRace();
    EXPECT_EQ(WriteSummaryBody(program), ThreeRacerBlock());
    EXPECT_EQ(race.ActiveRacerCount, 3);
}

TEST_F(SummaryFiles, NoRacerWithLapsGivesOnlyTheTwoHeaderLines) {
    // With base -1 a count of 0 is already one above the base, yet such a racer still gets no
    // line: neither the 0 of the even flags nor the -1 of the odd ones makes a racer active.
    program.Settings.LapBase = -1;
    for (int f = 1; f <= FlagCount; ++f)
        race.LapCount[f] = f % 2 == 0 ? 0 : -1;
    // A stale count, which the body must replace by counting again; the 0 expected below could not
    // come from leaving it alone.
    race.ActiveRacerCount = 5;
    EXPECT_EQ(WriteSummaryHeader(program), kTitle + kHeader);
    EXPECT_EQ(WriteSummaryBody(program), kTitle + kHeader);
    EXPECT_EQ(race.ActiveRacerCount, 0);
}

// Title and date are joined with nothing between them, so "Q" gives "Q7/4/2026"; a title needs its
// own trailing space. Month, day and hour have no leading zero, and hour 0 reads 12 AM.
TEST_F(SummaryFiles, TitleLineIsTheRaceTitleFollowedByTheDate) {
    const struct {
        const char* title;
        DateTime now;
        const char* line;
    } cases[] = {
        {"", {2026, 12, 16, 14, 5, 7}, "12/16/2026 2:05:07 PM"},
        {"Final ", {2027, 1, 3, 0, 0, 9}, "Final 1/3/2027 12:00:09 AM"},
        {"Q", {2026, 7, 4, 12, 30, 0}, "Q7/4/2026 12:30:00 PM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        program.RaceTitle = c.title;
        bench.clock.now = c.now;
        EXPECT_EQ(WriteSummaryHeader(program), std::string(c.line) + "\r\n" + kHeader);
    }
}

// Race time keeps minutes beyond an hour: 3600000 ms is 60:00.000. Best lap rounds to two
// decimals, 12345 ms to 12.35. The median arrives as text and is formatted anew, so "8" becomes
// 8.00 and "1,234.50" loses its grouping comma.
TEST_F(SummaryFiles, RacerLineColumns) {
    const struct {
        const char* what;
        std::string name;
        int32_t raceMs, bestMs;
        std::string median;
        const char* line;
    } cases[] = {
        {"name of 16 exactly", "ABCDEFGHIJKLMNOP", 83456, 9990, "9.99",
         " 1 \tABCDEFGHIJKLMNOP\t 2 \t1:23.456\t\t\t9.99\t0.00\t9.99\t 0 \t 0 \t"},
        {"empty name", "", 0, 0, "8",
         " 1 \t                \t 2 \t0:00.000\t\t\t0.00\t0.00\t8.00\t 0 \t 0 \t"},
        {"eight-bit name", "J\xF6rg", 600010, 12345, "10.005",
         " 1 \tJ\xF6rg            \t 2 \t10:00.010\t\t\t12.35\t0.00\t10.01\t 0 \t 0 \t"},
        // Typed names are UTF-8: filled up and cut by characters, never in the middle of one.
        {"accented name", "J\xC3\xB6rg", 600010, 12345, "10.005",
         " 1 \tJ\xC3\xB6rg            \t 2 \t10:00.010\t\t\t12.35\t0.00\t10.01\t 0 \t 0 \t"},
        {"accented name longer than 16", "\xC3\x89lodie Fran\xC3\xA7oise Dupr\xC3\xA9", 0, 0, "8",
         " 1 \t\xC3\x89lodie Fran\xC3\xA7oise\t 2 \t0:00.000\t\t\t0.00\t0.00\t8.00\t 0 \t 0 \t"},
        {"accent at the cut", "ABCDEFGHIJKLMNO\xC3\xA9xyz", 0, 0, "8",
         " 1 \tABCDEFGHIJKLMNO\xC3\xA9\t 2 \t0:00.000\t\t\t0.00\t0.00\t8.00\t 0 \t 0 \t"},
        {"no best lap", "Ann", 3600000, NoBestLap, "9.00",
         " 1 \tAnn             \t 2 \t60:00.000\t\t\t999.99\t0.00\t9.00\t 0 \t 0 \t"},
        {"median with digit grouping", "Ann", 0, 0, "1,234.50",
         " 1 \tAnn             \t 2 \t0:00.000\t\t\t0.00\t0.00\t1234.50\t 0 \t 0 \t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bench for each case keeps laps, names and times of one case out of the next.
        test::TestBench fresh;
        Program& p = *fresh.program;
        p.Racers.RacerName[1] = c.name;
        // Laps of 5 and 6 seconds make the racer active, but their sum of 11 seconds shows up in
        // no expected line: race time and best lap come from the stored fields set below.
        p.Race.LapTimesArray[1][1] = 5;
        p.Race.LapTimesArray[1][2] = 6;
        p.Race.LapCount[1] = 2;
        p.Race.RaceTimeMs[1] = c.raceMs;
        p.Race.BestLapMs[1] = c.bestMs;
        p.Race.MedianText[1] = c.median;
        const std::vector<std::string> lines = Lines(WriteSummaryBody(p));
        // Title, header and one racer. It has to be an ASSERT, because lines[2] is read next.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2], c.line);
    }
}

// ---- Summary files ----

TEST_F(SummaryFiles, SaveReplacesAndAppendAdds) {
    ThreeRacerRace();
    const std::string path = bench.folder.File("Data/Summary.txt");
    // Had the save appended, this text would still stand in front of the block.
    bench.folder.Write("Data/Summary.txt", "old content that is longer than nothing\r\n");

    SaveSummaryToFile(program, path);
    EXPECT_EQ(bench.folder.Read("Data/Summary.txt"), ThreeRacerBlock());
    SaveSummaryToFile(program, path);
    EXPECT_EQ(bench.folder.Read("Data/Summary.txt"), ThreeRacerBlock());

    const std::string daily = bench.folder.File("Data/Daily.txt");
    AppendSummaryToFile(program, daily);
    EXPECT_EQ(bench.folder.Read("Data/Daily.txt"), ThreeRacerBlock());
    // A second append adds a whole block, title and header included, with no separator between the
    // two.
    AppendSummaryToFile(program, daily);
    EXPECT_EQ(bench.folder.Read("Data/Daily.txt"), ThreeRacerBlock() + ThreeRacerBlock());
    // Unlike the lap file, a summary is saved without any message.
    EXPECT_TRUE(bench.ui.messages.empty());
}

// The error goes to the caller, who must handle it, and the missing folder is not created on the
// way.
TEST_F(SummaryFiles, SummaryIntoAMissingFolderThrows) {
    ThreeRacerRace();
    fs::remove_all(bench.folder.File("Data"));
    EXPECT_THROW(SaveSummaryToFile(program, bench.folder.File("Data/Summary.txt")), EngineError);
    EXPECT_THROW(AppendSummaryToFile(program, bench.folder.File("Data/Daily.txt")), EngineError);
    EXPECT_FALSE(bench.folder.Exists("Data"));
}

// The name depends on the clock's date alone, with a two-digit year and day (5 March 2027 gives
// 27Mar05), so all races of one day share a path and the next day starts another file.
TEST_F(SummaryFiles, DailySummaryIsNamedAfterTheDayInTheDataFolder) {
    EXPECT_EQ(DailySummaryPath(program), bench.folder.File("Data/SummaryAllToday_26Dec16.txt"));
    bench.clock.now = {2027, 3, 5, 23, 59, 59};
    EXPECT_EQ(DailySummaryPath(program), bench.folder.File("Data/SummaryAllToday_27Mar05.txt"));
}

// ---- The lap file ----

TEST_F(SummaryFiles, LapFileHoldsBlockLapTableAndEndLine) {
    ThreeRacerRace();
    // Set beforehand so that the check at the end can see the save clear it.
    race.LapsUnsaved = true;
    const std::string path = bench.folder.File("Data/Laps.txt");

    SaveLapsFileAuto(program, path);

    // Columns follow the positions, with names filled or cut to 7 characters. A racer who has run
    // out of laps gets no cell, not even an empty one, and row 5, which has a number but no times,
    // closes the table.
    EXPECT_EQ(bench.folder.Read("Data/Laps.txt"), ThreeRacerBlock() +
                                                      "\r\n"
                                                      "Laps\tAlice  \tBob    \tMaximil\t\r\n"
                                                      " 1 \t14.00\t12.00\t9.00\t\r\n"
                                                      " 2 \t10.00\t12.50\t\r\n"
                                                      " 3 \t11.00\t20.00\t\r\n"
                                                      " 4 \t12.00\t\r\n"
                                                      " 5 \t\r\n" +
                                                      kEnd);
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "File " + path + " has been saved");
    EXPECT_EQ(bench.ui.messages[0].title, "File Saved");
    EXPECT_EQ(bench.ui.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(bench.ui.messages[0].buttons, MsgButtons::OK);
    EXPECT_FALSE(race.LapsUnsaved);
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
}

TEST_F(SummaryFiles, LapFileWithoutRacersHasNoLapRows) {
    race.LapsUnsaved = true;
    const std::string path = bench.folder.File("Data/Laps.txt");
    // The report comes to about 200 characters, so 500 old ones would leave a visible tail if the
    // file were overwritten without being emptied.
    bench.folder.Write("Data/Laps.txt", std::string(500, 'x'));
    SaveLapsFileAuto(program, path);
    // With no racers the table is its heading alone; the closing numbered row appears only when
    // there are racers.
    EXPECT_EQ(bench.folder.Read("Data/Laps.txt"), kTitle + kHeader + "\r\nLaps\t\r\n" + kEnd);
    EXPECT_FALSE(race.LapsUnsaved);
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].title, "File Saved");
}

// Rows run from lapBase + 1 to the first one in which no racer has a time, and that row is still
// written. In the fourth case lap 2 is empty for both, so the table ends at " 2 " and the times of
// lap 3, 12 and 22, do not reach the file.
TEST_F(SummaryFiles, LapTableRowsStopAfterTheFirstEmptyRow) {
    const struct {
        const char* what;
        int lapBase;
        std::vector<float> leader, second; // from lap index lapBase + 1
        std::vector<std::string> rows;
    } cases[] = {
        {"leader 10 laps, second 8",
         0,
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         {20, 21, 22, 23, 24, 25, 26, 27},
         {" 1 \t10.00\t20.00\t", " 2 \t11.00\t21.00\t", " 3 \t12.00\t22.00\t", " 4 \t13.00\t23.00\t",
          " 5 \t14.00\t24.00\t", " 6 \t15.00\t25.00\t", " 7 \t16.00\t26.00\t", " 8 \t17.00\t27.00\t",
          " 9 \t18.00\t", " 10 \t19.00\t", " 11 \t"}},
        {"lap base -1 starts at row 0",
         -1,
         {3.5f, 10, 11},
         {4.25f, 12},
         {" 0 \t3.50\t4.25\t", " 1 \t10.00\t12.00\t", " 2 \t11.00\t", " 3 \t"}},
        {"a lap without time leaves no cell",
         0,
         {10, 11, 12},
         {20, 0, 22},
         {" 1 \t10.00\t20.00\t", " 2 \t11.00\t", " 3 \t12.00\t22.00\t", " 4 \t"}},
        {"a lap row with no time ends the table",
         0,
         {10, 0, 12},
         {20, 0, 22},
         {" 1 \t10.00\t20.00\t", " 2 \t"}},
        {"times round to two decimals",
         0,
         {9.996f, 10.004f, 0.01f},
         {65.5f},
         {" 1 \t10.00\t65.50\t", " 2 \t10.00\t", " 3 \t0.01\t", " 4 \t"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestBench fresh;
        Program& p = *fresh.program;
        p.RaceTitle = "Heat 1 - ";
        p.Settings.LapBase = static_cast<int16_t>(c.lapBase);
        p.Racers.RacerName[5] = "Leader";
        p.Racers.RacerName[8] = "Sam";
        // Rows and flags are swapped in pairs, 1 with 5 and 2 with 8, so these four rows name four
        // different flags.
        p.Race.RacerAtRow[1] = 5;
        p.Race.RacerAtRow[2] = 8;
        p.Race.RacerAtRow[5] = 1;
        p.Race.RacerAtRow[8] = 2;
        // For base -1 the int sum lapBase + 1 gives 0 before the unsigned i is added, so the first
        // lap lands at index 0.
        for (size_t i = 0; i < c.leader.size(); ++i)
            p.Race.LapTimesArray[5][c.lapBase + 1 + i] = c.leader[i];
        for (size_t i = 0; i < c.second.size(); ++i)
            p.Race.LapTimesArray[8][c.lapBase + 1 + i] = c.second[i];
        // LapCount is the index of the last lap, not the number of laps: base -1 with three laps
        // gives 2.
        p.Race.LapCount[5] = static_cast<int16_t>(c.lapBase + static_cast<int>(c.leader.size()));
        p.Race.LapCount[8] = static_cast<int16_t>(c.lapBase + static_cast<int>(c.second.size()));

        const std::string path = fresh.folder.File("Data/Laps.txt");
        SaveLapsFileAuto(p, path);
        const std::vector<std::string> lines = Lines(fresh.folder.Read("Data/Laps.txt"));
        // Title and header, two racers, a blank line, the table heading, the rows and the end
        // line; the first case has 2 + 2 + 1 + 1 + 11 + 1 = 18. The fixed indexes below rely on
        // it.
        ASSERT_EQ(lines.size(), 2 + 2 + 1 + 1 + c.rows.size() + 1);
        EXPECT_EQ(lines[4], "");
        EXPECT_EQ(lines[5], "Laps\tLeader \tSam    \t");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end() - 1), c.rows);
        EXPECT_EQ(lines.back() + "\r\n", kEnd);
        ASSERT_EQ(fresh.ui.messages.size(), 1u);
        EXPECT_EQ(fresh.ui.messages[0].title, "File Saved");
    }
}

// The stamp is the clock's time as two-digit year, month, day, then hour and minute. It is filled
// in only when empty, so a later save of the same race keeps the first stamp even though the clock
// has moved on.
TEST_F(SummaryFiles, LapFileSetsTheRaceStampWhenEmpty) {
    const std::string path = bench.folder.File("Data/Laps.txt");
    SaveLapsFileAuto(program, path);
    EXPECT_EQ(race.RaceStamp, "261216_1405");

    race.RaceStamp = "250101_0900";
    bench.clock.now = {2027, 2, 3, 4, 5, 6};
    SaveLapsFileAuto(program, path);
    EXPECT_EQ(race.RaceStamp, "250101_0900");

    race.RaceStamp.clear();
    SaveLapsFileAuto(program, path);
    EXPECT_EQ(race.RaceStamp, "270203_0405");
}

TEST_F(SummaryFiles, LapFileFailureIsReportedAndLeavesTheLapsUnsaved) {
    ThreeRacerRace();
    race.LapsUnsaved = true;
    fs::remove_all(bench.folder.File("Data"));

    // The same missing folder makes the summary writers throw; here the error is turned into a
    // message, and LapsUnsaved stays set so the laps still count as not saved.
    ASSERT_NO_THROW(SaveLapsFileAuto(program, bench.folder.File("Data/Laps.txt")));

    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text,
              "File " + bench.folder.File("Data/Laps.txt") + " could not be saved: Path not found");
    EXPECT_EQ(bench.ui.messages[0].title, "File Not Saved");
    EXPECT_TRUE(race.LapsUnsaved);
    EXPECT_FALSE(bench.folder.Exists("Data"));
    // The pointer must return to normal on the failing path as well.
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
}

// A lap table that runs past the last lap the race can hold fails before the file is touched: an earlier
// report of that name stays as it was.
TEST_F(SummaryFiles, LapFileBeyondTheLastLapKeepsTheEarlierReport) {
    program.Racers.RacerName[1] = "Ann";
    // Every lap up to the last index holds a time, so no empty row ends the table within the
    // array, and the row after it is out of range.
    for (int n = 1; n <= MaxLapIndex; ++n)
        race.LapTimesArray[1][n] = 10;
    race.LapCount[1] = MaxLapIndex;
    race.LapsUnsaved = true;
    const std::string earlier = "Heat 1 - earlier\r\n" + kHeader + "\r\nLaps\tAnn    \t\r\n" + kEnd;
    bench.folder.Write("Data/Laps.txt", earlier);

    SaveLapsFileAuto(program, bench.folder.File("Data/Laps.txt"));

    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text,
              "File " + bench.folder.File("Data/Laps.txt") + " could not be saved: Subscript out of range");
    EXPECT_TRUE(race.LapsUnsaved);
    // Holds only as long as the whole table is built before the file is opened for writing;
    // opening first would already have emptied the earlier report.
    EXPECT_EQ(bench.folder.Read("Data/Laps.txt"), earlier);
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
}

} // namespace
} // namespace qv
