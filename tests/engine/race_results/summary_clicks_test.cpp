// A lap click in the summary window's Laps column acts on the race only while the window holds the race's
// own summary; on a report read from a file it changes nothing, neither the race nor the cell.
#include "results_fixture.h"

#include "race_results/summary_files.h"

#include <functional>

namespace qv::test {
namespace {

class SummaryClicks : public ResultsTest {
protected:
    // A finished three-lap race whose names read as flags: a click that took column 1 of a report for the
    // flag would find flags 7 and 10 (and 10 again in a lap file's "10.00").
    void FinishedRace() {
        LapRace(0);
        program.RaceTitle = "3 Lap Race";
        race.LapCount.fill(0);
        Racer(1, 3, "7", 3);
        Racer(2, 5, "10", 5);
        Racer(3, 9, "Carl", 9);
        SetLaps(3, 1, {10, 10, 10});
        SetLaps(5, 1, {10, 11, 12});
        SetLaps(9, 1, {10, 12});
        race.RaceTimeMs[3] = 30000;
        race.RaceTimeMs[5] = 33000;
        race.RaceTimeMs[9] = 22000;
        race.BestLapMs[3] = race.BestLapMs[5] = race.BestLapMs[9] = 10000;
    }
    // A left click on the Laps cell (column 3) of every row below the header.
    void ClickEveryLapsCell() {
        frmKv40Summary& s = Summary();
        Grid& g = s.grdGrid;
        for (int row = 1; row < g.Rows(); ++row) {
            const double x = g.ColPos(3) + 10, y = g.RowPos(row) + 10;
            g.MouseAt(x, y);
            s.grdGrid_MouseDown(vbLeftButton, 0, x, y);
        }
    }
    static std::vector<std::vector<std::string>> Cells(const Grid& g) {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < g.Rows(); ++r)
            rows.push_back(Row(g, r));
        return rows;
    }
    // The Reset button of the race that is over: it adds the race to the day's file.
    void Reset() {
        program.MainForm().cmdStart.Caption = "Reset";
        race.SummaryUnsaved = false;
        race.LapsUnsaved = false;
        program.MainForm().cmdStart_Click();
    }
};

TEST_F(SummaryClicks, OnlyTheRacesOwnSummaryTakesLapClicks) {
    FinishedRace();
    const std::string summaryFile = bench.folder.File("Data/Sum-3 Lap Race261216_1405.txt");
    SaveSummaryToFile(program, summaryFile);
    const std::string lapFile = bench.folder.File("Data/Laps-3 Lap Race261216_1405.txt");
    SaveLapsFileAuto(program, lapFile);
    ASSERT_EQ(lapFile.find("lap"), std::string::npos) << "the summary window reads the lap file";
    const std::string day = DailySummaryPath(program);
    AppendSummaryToFile(program, day);
    auto open = [&](const std::string& path) {
        bench.ui.openAnswers.push_back(path);
        program.MainForm().mnuOpen_Click();
    };
    struct Case {
        const char* what;
        std::function<void()> fill;
        bool raceChanges;
    } cases[] = {
        {"the race", [&] { program.MainForm().mnuSummary_Click(); }, true},
        {"the race-end summary file", [&] { open(summaryFile); }, false},
        {"the day's file", [&] { open(day); }, false},
        {"the lap file", [&] { open(lapFile); }, false},
        {"the race, then a report appended",
         [&] {
             program.MainForm().mnuSummary_Click();
             bench.ui.openAnswers.push_back(summaryFile);
             Summary().mnuAppend_Click();
         },
         false},
        {"a report, then the race again by Refresh",
         [&] {
             open(summaryFile);
             Summary().mnuRefresh_Click();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Summary().Unload();
        FinishedRace();
        const std::string untouched = WriteSummaryBody(program);
        c.fill();
        ASSERT_TRUE(Summary().Visible());
        const auto before = Cells(Summary().grdGrid);
        const auto lapsBefore = race.LapCount;
        const std::string dayBefore = bench.folder.Read("Data/" + day.substr(day.rfind('/') + 1));
        bench.ui.messages.clear();
        ClickEveryLapsCell();
        EXPECT_TRUE(bench.ui.messages.empty()) << bench.ui.messages.front().text;
        if (c.raceChanges) {
            EXPECT_EQ(race.LapCount[3], 4);
            EXPECT_EQ(race.LapCount[5], 4);
            EXPECT_EQ(race.LapCount[9], 3);
            EXPECT_EQ(Column(Summary().grdGrid, 3), (std::vector<std::string>{"Laps", "4", "4", "3"}));
        } else {
            EXPECT_EQ(race.LapCount, lapsBefore);
            EXPECT_EQ(Cells(Summary().grdGrid), before);
        }
        const std::string changed = WriteSummaryBody(program);
        EXPECT_EQ(changed != untouched, c.raceChanges);
        Reset();
        EXPECT_EQ(bench.folder.Read("Data/" + day.substr(day.rfind('/') + 1)), dayBefore + changed)
            << "the day's file gets the race as it stands";
    }
}

// Reset ends the race the window shows: its rows stay to be read, but they are the past race's, and a click
// changes neither the race that follows nor the cell.
TEST_F(SummaryClicks, AfterResetTheRacesSummaryTakesNoLapClicks) {
    FinishedRace();
    program.MainForm().mnuSummary_Click();
    Reset();
    ASSERT_EQ(program.MainForm().cmdStart.Caption, "Start");
    ASSERT_TRUE(Summary().Visible());
    const auto before = Cells(Summary().grdGrid);
    ASSERT_EQ(Column(Summary().grdGrid, 3), (std::vector<std::string>{"Laps", "3", "3", "2"}));
    bench.ui.messages.clear();
    ClickEveryLapsCell();
    EXPECT_TRUE(bench.ui.messages.empty());
    for (int f = 1; f <= FlagCount; ++f)
        EXPECT_EQ(race.LapCount[f], program.Settings.LapBase) << "flag " << f;
    EXPECT_EQ(Cells(Summary().grdGrid), before);
    // The next race's summary takes clicks again.
    FinishedRace();
    program.MainForm().mnuSummary_Click();
    ClickEveryLapsCell();
    EXPECT_EQ(race.LapCount[3], 4);
}

} // namespace
} // namespace qv::test
