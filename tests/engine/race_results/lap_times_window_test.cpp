/*
 * Drives the lap-times window through its menu handlers and checks the grid, captions, messages
 * and export that result. A test first puts a race together, then calls mnuLapTimes_Click on the
 * main form, which fills the window's grid from that race, and reads cells by row and column. Rows
 * 0 and 1 are headers, so the first time stands in row 2. The sort order is kept in the program
 * and not in the window, so it carries over when the window is closed and opened again.
 */
#include "results_fixture.h"

#include "common/numbers.h"
#include "race_results/lap_statistics.h"

#include <algorithm>
#include <functional>

namespace qv::test {
namespace {

class LapTimesWindow : public ResultsTest {};

TEST_F(LapTimesWindow, LapRaceWithFirstCrossingShowsRtRowAndPositionColumns) {
    LapRace(-1);
    Racer(1, 3, "Alice", 31);
    Racer(2, 5, "Bob", 52);
    // With lap base -1 the times start at index 0, the RT row, and index n stands in grid row n +
    // 2: Alice's 1234.5 at index 3 comes out in row 5.
    SetLaps(3, 0, {4.5f, 10.25f, 11, 1234.5f});
    SetLaps(5, 0, {5, 12, 13.5f});
    program.MainForm().lblName[1].BackColor = 0x00FF00;
    CountModals();
    program.MainForm().mnuLapTimes_Click();
    const Grid& g = Laps().grdGrid;
    EXPECT_EQ(modalShows, 1);
    EXPECT_EQ(Laps().Caption, "Lap Times sorted by Lap number");
    EXPECT_EQ(race.ActiveRacerCount, 2);
    EXPECT_EQ(g.Rows(), 20);
    EXPECT_TRUE(g.Visible);
    EXPECT_EQ(Row(g, 0, 4), (std::vector<std::string>{"", "31", "52", ""}));
    EXPECT_EQ(Row(g, 1, 4), (std::vector<std::string>{"Laps", "Alice", "Bob", ""}));
    EXPECT_EQ(g.BackColor(0, 1), 0x00FF00);
    EXPECT_EQ(g.Alignment(1, 1), CellAlign::Left);
    EXPECT_EQ(Row(g, 2, 3), (std::vector<std::string>{"RT", "4.50", "5.00"}));
    EXPECT_EQ(Row(g, 5, 3), (std::vector<std::string>{"3", "1,234.50", ""}));
    EXPECT_EQ(g.Alignment(5, 1), CellAlign::Centre);
    EXPECT_EQ(Row(g, 6, 3), (std::vector<std::string>{"", "", ""})) << "the leader's laps + 1 rows";
    EXPECT_EQ(g.ColWidth(1), 750);
    // Each racer column adds 750 to a fixed 1010, so two racers give 2510.
    EXPECT_EQ(g.Width, 2 * 750 + 510 + 500);
}

TEST_F(LapTimesWindow, LapBaseZeroLabelsOnePastTheLeadersLastLap) {
    LapRace(0);
    Racer(1, 2, "Leader", 2);
    SetLaps(2, 1, {10, 11, 12, 13, 14});
    program.MainForm().mnuLapTimes_Click();
    const Grid& g = Laps().grdGrid;
    // Five laps give six labels, the leader's laps + 1. With base 0 there is no RT row to use up
    // the extra one, so lap 6 is labelled in row 7 and has no time.
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"", "Laps", "1", "2", "3", "4", "5", "6", "", "",
                                                      "", "",     "",  "",  "",  "",  "",  "",  "", ""}));
    EXPECT_EQ(g.TextMatrix(7, 1), "");
}

TEST_F(LapTimesWindow, QualifyingLeaderWithFewerLapsHidesTheOthersLaterLaps) {
    LapRace(0);
    program.Format = RaceFormat{};
    program.Format.IsQualifyLaps = -1;
    Racer(1, 4, "Quick", 4);
    Racer(2, 6, "Steady", 6);
    // Two laps for the leader mean rows 2 to 4, so Steady's third lap is still shown in row 4
    // while the fourth and fifth are left out.
    SetLaps(4, 1, {9, 9.5f});
    SetLaps(6, 1, {10, 10, 10, 10, 10});
    program.MainForm().mnuLapTimes_Click();
    const Grid& g = Laps().grdGrid;
    EXPECT_EQ(Column(g, 2)[4], "10.00");
    EXPECT_EQ(g.TextMatrix(5, 0), "") << "rows stop one past the position-1 flag's laps";
    EXPECT_EQ(g.TextMatrix(5, 2), "");
}

TEST_F(LapTimesWindow, PracticeShowsAllFourteenFlagsUntilTheFirstLapWithoutTimes) {
    program.Settings.LapBase = -1;
    program.Format = RaceFormat{};
    program.Format.IsPractice = -1;
    program.Racers.RacerName[7] = "Seven";
    program.MainForm().lblID[7].Caption = "ID7";
    SetLaps(3, 0, {3, 10});
    SetLaps(7, 0, {4, 11, 12});
    race.LapTimesArray[7][5] = 9; // after a gap: not shown
    program.MainForm().mnuLapTimes_Click();
    const Grid& g = Laps().grdGrid;
    EXPECT_EQ(Laps().Caption, "Lap Times... sorted by LAP NUMBER");
    EXPECT_EQ(g.TextMatrix(0, 7), "ID7");
    EXPECT_EQ(g.TextMatrix(1, 7), "Seven");
    EXPECT_EQ(Row(g, 4, 8), (std::vector<std::string>{"2", "", "", "", "", "", "", "12.00"}));
    // Row 5 would be lap 3, for which no flag has a time, so the fill ends here and the 9 at index
    // 5 is not reached.
    EXPECT_EQ(g.TextMatrix(5, 0), "");
    // Fourteen columns of 750 plus the same 1010 as in a race.
    EXPECT_EQ(g.Width, 11510);
}

TEST_F(LapTimesWindow, SortCommandsSwitchBetweenTimeOrderAndLapOrder) {
    LapRace(0);
    Racer(1, 1, "A", 1);
    SetLaps(1, 1, {12, 10, 11});
    // The sorted array starts out unsorted, so the ascending times checked below can only come
    // from the sort command.
    race.SortedLapTimesArray[1] = race.LapTimesArray[1];
    program.MainForm().mnuLapTimes_Click();
    frmKv40ViewLaps& w = Laps();
    EXPECT_FALSE(w.mnuSortByLap.Enabled);
    w.mnuSortByLapTime_Click();
    EXPECT_EQ(w.Caption, "Lap Times sorted by Lap Times");
    EXPECT_EQ(Column(w.grdGrid, 1)[2] + Column(w.grdGrid, 1)[3] + Column(w.grdGrid, 1)[4], "10.0011.0012.00");
    EXPECT_FALSE(w.mnuSortByLapTime.Enabled);
    EXPECT_TRUE(w.mnuSortByLap.Enabled);
    w.mnuSortByLap_Click();
    EXPECT_EQ(w.grdGrid.TextMatrix(2, 1), "12.00");
    w.mnuSortByLapTime_Click();
    w.mnuExit_Click();
    EXPECT_FALSE(w.Loaded());
    program.MainForm().mnuLapTimes_Click();
    EXPECT_EQ(Laps().grdGrid.TextMatrix(2, 1), "10.00") << "the sort order outlives the window";
    EXPECT_FALSE(Laps().mnuSortByLap.Enabled);
}

TEST_F(LapTimesWindow, NoDataGivesTheMessageAndShowsNothing) {
    // Without a racer or a lap the command ends at the message, before the window is shown.
    LapRace(-1);
    CountModals();
    program.MainForm().mnuLapTimes_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "No data for current race.");
    EXPECT_EQ(bench.ui.messages[0].title, "Lap Times");
    EXPECT_EQ(bench.ui.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(modalShows, 0);
    EXPECT_FALSE(Laps().grdGrid.Visible);
}

TEST_F(LapTimesWindow, ExportWritesEveryRowWithATabAfterEachCell) {
    LapRace(0);
    Racer(1, 2, "Ann", 21);
    Racer(2, 9, "Ben", 90);
    SetLaps(2, 1, {10.5f, 11});
    SetLaps(9, 1, {12});
    program.MainForm().mnuLapTimes_Click();
    race.LapsUnsaved = true;
    // An empty stamp is built anew from the clock during the save, and it also gives the suggested
    // file name. At 5:07 it reads 5-07: the hour is not padded, the minute is.
    race.RaceStamp.clear();
    bench.clock.now = DateTime{2026, 12, 16, 5, 7, 0};
    const std::string target = bench.folder.File("Data/laps out.txt");
    bench.ui.saveAnswers.push_back(target);
    Laps().mnuSave_Click();
    // The file opens with an empty line, and each cell is followed by a tab, so the first header
    // row begins with one, its first cell being empty. Two laps for the leader give lap rows 1 to
    // 3, the last without times.
    std::string expected =
        "\r\n\t21\t90\t\r\nLaps\tAnn\tBen\t\r\n1\t10.50\t12.00\t\r\n2\t11.00\t\t\r\n3\t\t\t\r\n";
    // The grid's blank rows up to its 20 are written too: rows 0 to 4 are above, 5 to 19 follow
    // here.
    for (int r = 5; r < 20; ++r)
        expected += "\t\t\t\r\n";
    EXPECT_EQ(bench.folder.Read("Data/laps out.txt"), expected);
    EXPECT_FALSE(race.LapsUnsaved);
    EXPECT_EQ(race.RaceStamp, "Dec-16, 5-07");
    ASSERT_EQ(bench.ui.saveDialogs.size(), 1u);
    EXPECT_EQ(bench.ui.saveDialogs[0].DialogTitle, "Save Laps File");
    EXPECT_EQ(bench.ui.saveDialogs[0].FileName, bench.folder.File("Data/Laps Dec-16, 5-07"));
    EXPECT_TRUE(bench.ui.saveDialogs[0].OverwritePrompt);
    EXPECT_EQ(bench.ui.messages.back().text, "File " + target + " has been saved");
    EXPECT_EQ(bench.ui.messages.back().title, "File Saved");
}

TEST_F(LapTimesWindow, FailedOrCancelledExportKeepsTheUnsavedMark) {
    LapRace(0);
    Racer(1, 2, "Ann", 21);
    SetLaps(2, 1, {10});
    program.MainForm().mnuLapTimes_Click();
    race.LapsUnsaved = true;
    bench.ui.saveAnswers.push_back(std::nullopt);
    Laps().mnuSave_Click();
    EXPECT_TRUE(bench.ui.messages.empty()) << "a cancel says nothing";
    bench.ui.saveAnswers.push_back(bench.folder.File("NoSuchFolder/x.txt"));
    Laps().mnuSave_Click();
    EXPECT_TRUE(race.LapsUnsaved);
    // The cancel left no message, so the single one here belongs to the failed write.
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_NE(bench.ui.messages[0].text.find("could not be saved"), std::string::npos);
    EXPECT_FALSE(bench.folder.Exists("NoSuchFolder/x.txt"));
}

// A report read back into the grid leaves it without fixed rows; the next fill from the race makes its two
// header rows fixed again and holds only the race's headers, whichever way the file came in and whichever
// command refills.
TEST_F(LapTimesWindow, FillAfterAReopenedLapFileFixesTheHeaderRowsAgain) {
    // An export of a three-racer race: its header row is skipped when opened, its "Laps" row is row 0.
    std::string exported = "\r\n\t31\t52\t77\t\r\nLaps\tAnn\tBen\tCy\t\r\n";
    // With 31 rows from the file, more than the 20 expected after the refill, the grid also has to
    // shrink.
    for (int lap = 1; lap <= 30; ++lap)
        exported += std::to_string(lap) + "\t10.00\t11.00\t12.00\t\r\n";
    bench.folder.Write("Data/Laps Dec-16, 5-07.txt", exported);
    // This file is opened with the summary command and must still land in the lap-times grid, with
    // its second line, Laps, as the first cell.
    std::string lapBranch = "first\r\nLaps\r\n";
    for (int line = 1; line < 45; ++line)
        lapBranch += "cell" + std::to_string(line) + "\r\n";
    bench.folder.Write("Data/mylaps.txt", lapBranch);
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<void()> refill;
    };
    // The lambdas run in the loop further down, once the race is set up. Each open step queues its
    // dialog answer just before the command that takes it.
    const std::vector<Case> cases = {
        {"Open Laps, Refresh",
         [&] {
             bench.ui.openAnswers.push_back(bench.folder.File("Data/Laps Dec-16, 5-07.txt"));
             program.MainForm().mnuOpenLaps_Click();
         },
         [&] { Laps().mnuRefresh_Click(); }},
        {"Open Laps, sort by time",
         [&] {
             bench.ui.openAnswers.push_back(bench.folder.File("Data/Laps Dec-16, 5-07.txt"));
             program.MainForm().mnuOpenLaps_Click();
         },
         [&] { Laps().mnuSortByLapTime_Click(); }},
        {"Open Summary on a lap file, Refresh",
         [&] {
             bench.ui.openAnswers.push_back(bench.folder.File("Data/mylaps.txt"));
             program.MainForm().mnuOpen_Click();
         },
         [&] { Laps().mnuRefresh_Click(); }},
    };
    LapRace(0);
    Racer(1, 3, "Alice", 31);
    Racer(2, 5, "Bob", 52);
    SetLaps(3, 1, {10.25f, 11});
    SetLaps(5, 1, {12});
    // Sorting by time reads these arrays. The times already ascend, so lap 1 holds 10.25 and 12.00
    // in either order and one set of expectations serves the three cases.
    race.SortedLapTimesArray[3] = race.LapTimesArray[3];
    race.SortedLapTimesArray[5] = race.LapTimesArray[5];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second case leaves the order on time, and it would carry over into the third.
        program.LapsSortedByTime = false;
        program.MainForm().mnuLapTimes_Click();
        c.open();
        const Grid& g = Laps().grdGrid;
        ASSERT_EQ(g.FixedRows(), 0) << "the file's rows are not headers";
        ASSERT_EQ(g.TextMatrix(0, 0), "Laps");
        c.refill();
        EXPECT_EQ(g.FixedRows(), 2);
        EXPECT_EQ(g.FixedCols(), 1);
        EXPECT_EQ(Row(g, 0, 5), (std::vector<std::string>{"", "31", "52", "", ""}));
        EXPECT_EQ(Row(g, 1, 5), (std::vector<std::string>{"Laps", "Alice", "Bob", "", ""}));
        const std::vector<std::string> labels = Column(g, 0);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "Laps"), 1);
        EXPECT_EQ(Row(g, 2, 3), (std::vector<std::string>{"1", "10.25", "12.00"}));
        EXPECT_EQ(g.Rows(), 20);
        Laps().mnuExit_Click();
    }
}

TEST_F(LapTimesWindow, SummaryCommandUnloadsAndOpensTheSummary) {
    LapRace(0);
    Racer(1, 2, "Ann", 21);
    SetLaps(2, 1, {10});
    program.MainForm().mnuLapTimes_Click();
    Laps().mnuSummary_Click();
    EXPECT_FALSE(Laps().Loaded());
    EXPECT_TRUE(Summary().Visible());
    EXPECT_EQ(Summary().grdGrid.TextMatrix(1, 2), "Ann");
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

TEST_F(LapTimesWindow, TimeCellsMatchTheSharedTwoDecimalFormat) {
    LapRace(0);
    Racer(1, 1, "A", 1);
    std::vector<float> laps;
    // Steps of half a hundredth with a small shift land on and around the points where two
    // decimals round up or down, from 0 to about 10 seconds.
    for (int i = 0; i < 2000; ++i)
        laps.push_back(static_cast<float>(i) * 0.005f + 0.001f * static_cast<float>(i % 7));
    // 0.004 rounds to 0.00 and so must come out blank, 1234.5 needs a thousands separator, and
    // 0.125 lies exactly between two roundings.
    laps.insert(laps.end(), {0.125f, 0.004f, 1234.5f, 12.345f, 99999.99f});
    SetLaps(1, 1, laps);
    program.MainForm().mnuLapTimes_Click();
    for (size_t i = 0; i < laps.size(); ++i) {
        const std::string standard = FormatStandard(laps[i]);
        // Times start at index 1 with base 0, so laps[i] is in row i + 2. A blank cell inside the
        // list does not end the rows, since a race is filled up to the leader's laps.
        EXPECT_EQ(Laps().grdGrid.TextMatrix(static_cast<int>(i) + 2, 1), standard == "0.00" ? "" : standard)
            << laps[i];
    }
}

} // namespace
} // namespace qv::test
