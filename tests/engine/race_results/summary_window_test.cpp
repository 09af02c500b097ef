/*
 * Drives the race summary window from the main form's menu and checks what its grid, its caption,
 * the shared race arrays and the exported file hold afterwards. A test fills the race, opens the
 * window with mnuSummary_Click, then calls the form's own handlers as a menu or mouse would. The
 * race arrays are indexed by flag, the grid rows by position, and the ID in column 1 ties the two
 * together. File dialogs are answered from queues on the bench, so an answer has to be pushed
 * before the command that asks for it.
 */
#include "results_fixture.h"

namespace qv::test {
namespace {

// The base data gives the three racers different laps, times and best laps, so a wrong sort column
// shows up as a wrong order of names.
class SummaryWindow : public ResultsTest {
protected:
    // Flags 4, 2, 9 in positions 1..3 of a finished lap race.
    void ThreeRacers() {
        // The vectors below are indexed by flag, not by position: slot 4 holds Zed's 46000 ms,
        // slot 2 Amy's 33456 and slot 9 Bo's 48000.
        LapRace(0);
        Racer(1, 4, "Zed Quickfoot the Third", 4);
        Racer(2, 2, "Amy", 2);
        Racer(3, 9, "Bo", 9);
        SetLaps(4, 1, {10, 11, 12, 13});
        SetLaps(2, 1, {10, 11, 12});
        SetLaps(9, 1, {15, 16, 17});
        race.RaceTimeMs = {0, 0, 33456, 0, 46000, 0, 0, 0, 0, 48000};
        race.BestLapMs = {0, 0, 10000, 0, 9876, 0, 0, 0, 0, NoBestLap};
        race.LagFirstText[2] = "1 Lap";
        race.MedianText[4] = "11.00";
    }
};

TEST_F(SummaryWindow, FillShowsEveryRacerInPositionOrderWithAFixedHeader) {
    ThreeRacers();
    program.MainForm().mnuSummary_Click();
    frmKv40Summary& s = Summary();
    const Grid& g = s.grdGrid;
    EXPECT_TRUE(s.Visible());
    EXPECT_FALSE(s.ShownModal());
    EXPECT_EQ(s.Caption, "Summary");
    EXPECT_EQ(program.SortLabel, " Position");
    // Three racers plus the header row.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(Row(g, 0), (std::vector<std::string>{"Pos", "ID", "Name", "Laps", " Time", "lag1st", "Lag",
                                                   "Best", "AVG", "Med", "Crash", "Crash%", ""}));
    EXPECT_EQ(g.Alignment(0, 5), CellAlign::Centre);
    // The name is cut to 12 characters. 9876 ms shows rounded as 9.88, and the average 12.00 is
    // (11 + 12 + 13) / 3, so lap 1 with its 10 seconds stays out of it.
    EXPECT_EQ(Row(g, 1), (std::vector<std::string>{"1", "4", "Zed Quickfoo", "4", "0:46.000", "", "", "9.88",
                                                   "12.00", "11.00", "0", "0", ""}));
    EXPECT_EQ(g.TextMatrix(2, 5), "1 Lap");
    // Bo's NoBestLap marker shows as 999.99, which also puts him behind real laps in an ascending
    // sort.
    EXPECT_EQ(g.TextMatrix(3, 7), "999.99");
}

// With one racer the grid has two rows and FixedRows stays 0; the header becomes fixed in the
// three-racer test, where there are four rows.
TEST_F(SummaryWindow, OneRacerLeavesTheHeaderUnfixedAndNoneLeavesTheHeaderAlone) {
    LapRace(0);
    program.MainForm().mnuSummary_Click();
    EXPECT_EQ(Summary().grdGrid.Rows(), 1);
    EXPECT_EQ(Summary().grdGrid.FixedRows(), 0);
    Summary().Unload();
    Racer(1, 3, "Solo", 3);
    SetLaps(3, 1, {10});
    program.MainForm().mnuSummary_Click();
    EXPECT_EQ(Summary().grdGrid.Rows(), 2);
    EXPECT_EQ(Summary().grdGrid.FixedRows(), 0);
}

TEST_F(SummaryWindow, RefreshOfTheOpenWindowKeepsTheHeaderFixedForTheNextSort) {
    ThreeRacers();
    program.MainForm().mnuSummary_Click();
    Summary().mnuRefresh_Click();
    EXPECT_EQ(Summary().grdGrid.FixedRows(), 1);
    // If the refresh had left the header unfixed, this sort would move it: "Name" falls between
    // "Bo" and "Zed Quickfoo", and "Pos" would leave row 0.
    Summary().mnuName_Click();
    EXPECT_EQ(Summary().grdGrid.TextMatrix(0, 0), "Pos");
}

TEST_F(SummaryWindow, SortsOnTheOwnLayoutUseTheColumnTheirLabelNames) {
    ThreeRacers();
    race.AverageLap[9] = 5; // Amy keeps 0 (too few laps for an average), Zed gets 12
    program.MainForm().mnuSummary_Click();
    frmKv40Summary& s = Summary();
    struct Case {
        void (frmKv40Summary::*command)();
        const char* label;
        // The expected column includes its header, so a header that was sorted along with the
        // racers fails the comparison too.
        std::vector<std::string> names;
    } cases[] = {
        {&frmKv40Summary::mnuName_Click, " Name", {"Name", "Amy", "Bo", "Zed Quickfoo"}},
        {&frmKv40Summary::mnuBestLap_Click, " Best Lap", {"Name", "Zed Quickfoo", "Amy", "Bo"}},
        {&frmKv40Summary::mnuAvgTime_Click, " Average Time", {"Name", "Amy", "Bo", "Zed Quickfoo"}},
        {&frmKv40Summary::mnuMedian_Click, " Median Time", {"Name", "Amy", "Bo", "Zed Quickfoo"}},
        {&frmKv40Summary::mnuCrash_Click, " Crashes", {"Name", "Zed Quickfoo", "Amy", "Bo"}},
        {&frmKv40Summary::mnuPosition_Click, " Position", {"Name", "Zed Quickfoo", "Amy", "Bo"}},
    };
    // The cases run on one grid, so each sort starts from the order the one before it left. Amy
    // and Bo tie on the median (both blank) and on crashes (both 3), and stay in the order they
    // had. Best lap has to compare as numbers: as text, "10.00" would come before "9.88".
    for (const Case& c : cases) {
        (s.*c.command)();
        EXPECT_EQ(Column(s.grdGrid, 2), c.names) << c.label;
        EXPECT_EQ(program.SortLabel, c.label);
        // The label brings its own leading blank, so the caption holds two blanks before the word.
        EXPECT_EQ(s.Caption, std::string("Summary sorted by ") + c.label);
    }
    EXPECT_EQ(Column(s.grdGrid, 0), (std::vector<std::string>{"Pos", "1", "2", "3"}));
}

TEST_F(SummaryWindow, PositionOrdersByLapsThenTimeAndRenumbers) {
    ThreeRacers();
    program.MainForm().mnuSummary_Click();
    Grid& g = Summary().grdGrid;
    // The sort reads the grid's text and not the race. With laps equal, 0:33.456 comes before
    // 0:46.000 and 0:48.000, so Amy moves to the top and column 0 is numbered afresh.
    g.SetTextMatrix(1, 3, "3"); // all three on 3 laps now: the time text decides
    Summary().mnuPosition_Click();
    EXPECT_EQ(Column(g, 2), (std::vector<std::string>{"Name", "Amy", "Zed Quickfoo", "Bo"}));
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"Pos", "1", "2", "3"}));
}

TEST_F(SummaryWindow, LapClicksInTheLapsColumnChangeTheLiveRace) {
    ThreeRacers();
    program.MainForm().mnuSummary_Click();
    frmKv40Summary& s = Summary();
    Grid& g = s.grdGrid;
    // Ten units in from the cell's corner lands inside the cell. The grid has to be told where the
    // mouse is before the handler runs, since the handler is called directly here.
    auto click = [&](int button, int row, int col) {
        const double x = g.ColPos(col) + 10, y = g.RowPos(row) + 10;
        g.MouseAt(x, y);
        s.grdGrid_MouseDown(button, 0, x, y);
    };
    // Row 2 shows ID 2, so a left click raises LapCount[2] from 3 to 4. The right click on row 3
    // lowers Bo's count, at index 9, from 3 to 2.
    click(vbLeftButton, 2, 3);
    EXPECT_EQ(race.LapCount[2], 4);
    EXPECT_EQ(g.TextMatrix(2, 3), "4");
    click(vbRightButton, 3, 3);
    EXPECT_EQ(race.LapCount[9], 2);
    EXPECT_EQ(g.TextMatrix(3, 3), "2");
    click(vbLeftButton, 0, 3); // header
    click(vbLeftButton, 2, 2); // another column
    // A point far to the right of the last column counts as no cell, so the click is ignored like
    // the two before it.
    g.MouseAt(100000, 10);
    s.grdGrid_MouseDown(vbLeftButton, 0, 100000, 10);
    EXPECT_EQ(race.LapCount[2], 4);
    EXPECT_TRUE(bench.ui.messages.empty());
    // The ID cell is the index into the race, so text that is no number ends in a type mismatch
    // before a lap is changed.
    g.SetTextMatrix(1, 1, "Zed");
    click(vbLeftButton, 1, 3);
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text,
              "Error 13 (Type mismatch) in procedure grdGrid_MouseDown of Form frmKv40Summary");
    EXPECT_EQ(g.TextMatrix(1, 3), "4") << "nothing else changed";
    // 15 is a number but no valid index, which takes the other error path.
    g.SetTextMatrix(1, 1, "15");
    click(vbLeftButton, 1, 3);
    EXPECT_EQ(bench.ui.messages.back().text,
              "Error 9 (Subscript out of range) in procedure grdGrid_MouseDown of Form frmKv40Summary");
}

TEST_F(SummaryWindow, ExportWritesThirteenCellsPerRowWithColumnsOneAndFourPadded) {
    ThreeRacers();
    program.MainForm().mnuSummary_Click();
    // Set beforehand so that the export has something to clear. With the race stamp empty, the
    // suggested file name takes its Aug15_1432 from the bench clock.
    race.SummaryUnsaved = true;
    race.RaceStamp.clear();
    bench.clock.now = DateTime{2026, 8, 15, 14, 32, 0};
    bench.ui.saveAnswers.push_back(bench.folder.File("Data/sum.txt"));
    Summary().mnuSave_Click();
    // The race title comes first, then the rows. A tab follows each cell, the empty thirteenth
    // included, which is why the lines end in two tabs. Columns 1 and 4 are filled up to 16
    // characters: "4" gets 15 blanks, "0:46.000" gets 8.
    const std::string expected =
        "10 Lap Race\r\n"
        "Pos\tID              \tName\tLaps\t Time           "
        "\tlag1st\tLag\tBest\tAVG\tMed\tCrash\tCrash%\t\t\r\n"
        "1\t4               \tZed Quickfoo\t4\t0:46.000        \t\t\t9.88\t12.00\t11.00\t0\t0\t\t\r\n"
        "2\t2               \tAmy\t3\t0:33.456        \t1 Lap\t\t10.00\t0.00\t\t3\t100\t\t\r\n"
        "3\t9               \tBo\t3\t0:48.000        \t\t\t999.99\t0.00\t\t3\t100\t\t\r\n";
    EXPECT_EQ(bench.folder.Read("Data/sum.txt"), expected);
    EXPECT_FALSE(race.SummaryUnsaved);
    EXPECT_EQ(program.SummaryFileTitle, "10 Lap Race");
    EXPECT_EQ(bench.ui.saveDialogs[0].FileName, bench.folder.File("Data/Sum_10 Lap RaceAug15_1432"));
    EXPECT_EQ(bench.ui.saveDialogs[0].DialogTitle, "Save Summary File");
}

TEST_F(SummaryWindow, ExportOfMoreThan253RowsIsWhole) {
    ThreeRacers();
    program.MainForm().mnuSummary_Click();
    // Enough rows to go well past the 253 the test is named for. The count below is one title
    // line, the four grid rows and these 300.
    for (int i = 0; i < 300; ++i)
        Summary().grdGrid.AddItem(std::to_string(i));
    bench.ui.saveAnswers.push_back(bench.folder.File("Data/big.txt"));
    Summary().mnuSave_Click();
    const std::string text = bench.folder.Read("Data/big.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 4 + 300);
    EXPECT_NE(text.find("\r\n299\t"), std::string::npos);
}

TEST_F(SummaryWindow, ExportToAReadOnlyFileIsNotReportedSaved) {
    ThreeRacers();
    program.MainForm().mnuSummary_Click();
    race.SummaryUnsaved = true;
    // On Linux this file takes no writes, so the save fails whichever user runs the tests.
    bench.ui.saveAnswers.push_back(std::string("/proc/version"));
    Summary().mnuSave_Click();
    EXPECT_TRUE(race.SummaryUnsaved);
    ASSERT_FALSE(bench.ui.messages.empty());
    EXPECT_EQ(bench.ui.messages.back().title, "File Not Saved");
}

TEST_F(SummaryWindow, SortLabelKeepsItsValueAfterUnloadUntilTheNextLoad) {
    ThreeRacers();
    program.MainForm().mnuSummary_Click();
    Summary().mnuCrash_Click();
    Summary().mnuExit_Click();
    EXPECT_FALSE(Summary().Loaded());
    EXPECT_EQ(program.SortLabel, " Crashes");
    // Touching the form again loads it, and loading is what sets the label back; unloading leaves
    // it alone.
    program.Summary();
    EXPECT_EQ(program.SortLabel, " Position");
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

// Cells whose leading number is beyond a double read as the grid's sort reads them: as 0.
TEST_F(SummaryWindow, PositionReadsNumbersBeyondADoubleAsTheSortDoes) {
    // The window is filled from a saved file here, and two cells start with numbers too large for
    // a double. Bo's "1e999" laps count as 0, so he comes last behind Zed's 4 and Amy's 3, and the
    // position command must not throw on the way.
    ThreeRacers();
    program.Racers.RacerName[2] = "1E400 Amy";
    program.MainForm().mnuSummary_Click();
    bench.ui.saveAnswers.push_back(bench.folder.File("Data/own.txt"));
    Summary().mnuSave_Click();
    Summary().Unload();
    bench.ui.openAnswers.push_back(bench.folder.File("Data/own.txt"));
    program.MainForm().mnuOpen_Click();
    Grid& g = Summary().grdGrid;
    g.SetTextMatrix(3, 3, "1e999"); // Bo's laps
    EXPECT_NO_THROW(Summary().mnuPosition_Click());
    EXPECT_EQ(Column(g, 2), (std::vector<std::string>{"Name", "Zed Quickfoo", "1E400 Amy", "Bo"}));
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"Pos", "1", "2", "3"}));
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

TEST_F(SummaryWindow, SortsOfAnEmptyFileOpenedChangeNothingAndFailNothing) {
    bench.folder.Write("Data/empty.txt", "");
    bench.ui.openAnswers.push_back(bench.folder.File("Data/empty.txt"));
    program.MainForm().mnuOpen_Click();
    ASSERT_EQ(Summary().grdGrid.Rows(), 0);
    // The file gave not even a header row, so the sorts have neither a fixed row nor a racer to
    // work on. The caption is still updated, and Position comes last in the list, so it is the one
    // shown at the end.
    for (auto command : {&frmKv40Summary::mnuName_Click, &frmKv40Summary::mnuBestLap_Click,
                         &frmKv40Summary::mnuPosition_Click}) {
        EXPECT_NO_THROW((Summary().*command)());
    }
    EXPECT_EQ(Summary().Caption, "Summary sorted by  Position");
}

} // namespace
} // namespace qv::test
