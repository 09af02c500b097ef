// A lap click in the summary window's Laps column acts on the race only while the window holds the race's
// own summary; on a report read from a file it changes nothing, neither the race nor the cell.
#include "results_fixture.h"

#include "race_control/race_screen.h"
#include "race_control/time_texts.h"
#include "race_results/lap_statistics.h"
#include "race_results/summary_files.h"

#include <algorithm>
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

// The five race formats, each with a length that ends it.
struct FormatCase {
    const char* what;
    std::function<void(RaceFormat&)> set;
};
const std::vector<FormatCase>& Formats() {
    static const std::vector<FormatCase> formats = {
        {"practice", [](RaceFormat& f) { f.IsPractice = -1; }},
        {"lap race",
         [](RaceFormat& f) {
             f.IsLapRace = -1;
             f.RaceLaps = 3;
         }},
        {"lap qualifying",
         [](RaceFormat& f) {
             f.IsQualifyLaps = -1;
             f.RaceLaps = 3;
         }},
        {"timed race",
         [](RaceFormat& f) {
             f.IsTimedRace = -1;
             f.RaceMinutes = 5;
         }},
        {"timed qualifying",
         [](RaceFormat& f) {
             f.IsQualifyMinutes = -1;
             f.RaceMinutes = 5;
         }},
    };
    return formats;
}

// An official takes two laps from Ben with two right clicks on the same spot of his Laps cell: both come
// off Ben, and the cell alone changes; the rows stand as they were sorted (here by name) until the next
// fill. The race itself is ranked again at once after race over; the window shows that order at its next
// fill: Sort > Position, a lap key on the race screen, Refresh.
TEST_F(SummaryClicks, TwoClicksOnOneRacersLapsCellTakeTwoLapsFromThatRacer) {
    frmKv40Timer& main = program.MainForm();
    for (const FormatCase& format : Formats()) {
        for (const bool over : {false, true}) {
            program.Format = RaceFormat{};
            format.set(program.Format);
            const bool practice = program.Format.IsPractice != 0;
            if (practice && over)
                continue; // practice has no end
            SCOPED_TRACE(std::string(format.what) + (over ? ", race over" : ", running"));
            Summary().Unload();
            program.Settings.LapBase = 0;
            race.LapCount.fill(0);
            race.BestLapMs.fill(NoBestLap);
            // Three laps each: Anna first over the line, Ben second with the best lap, Cleo third.
            Racer(1, 1, "Anna", 1);
            Racer(2, 2, "Ben", 2);
            Racer(3, 3, "Cleo", 3);
            SetLaps(1, 1, {10, 10, 10});
            SetLaps(2, 1, {11, 9, 11});
            SetLaps(3, 1, {12, 10, 10});
            race.RaceTimeMs[1] = 30000;
            race.RaceTimeMs[2] = 31000;
            race.RaceTimeMs[3] = 32000;
            race.BestLapMs[1] = 10000;
            race.BestLapMs[2] = 9000;
            race.BestLapMs[3] = 10000;
            race.RaceOver = over ? 1 : 0;
            main.cmdStart.Caption = over ? "Reset" : "Abort";
            UpdateRaceScreen(program);

            main.mnuSummary_Click();
            frmKv40Summary& s = Summary();
            s.mnuName_Click();
            auto names = [&s] {
                std::vector<std::string> shown;
                for (int row = 1; row < s.grdGrid.Rows(); ++row)
                    shown.push_back(s.grdGrid.TextMatrix(row, 2));
                return shown;
            };
            ASSERT_EQ(names(), (std::vector<std::string>{"Anna", "Ben", "Cleo"}));
            // The racers' order by the format's rule: practice, qualifying, race.
            auto byFormat = [&](std::vector<std::string> practiceOrder,
                                std::vector<std::string> qualifyingOrder,
                                std::vector<std::string> raceOrder) {
                return practice ? practiceOrder : program.Format.Qualifying() ? qualifyingOrder : raceOrder;
            };
            auto expected = Cells(s.grdGrid);
            const double x = s.grdGrid.ColPos(3) + 10, y = s.grdGrid.RowPos(2) + 10;
            for (int click = 0; click < 2; ++click) {
                s.grdGrid.MouseAt(x, y);
                s.grdGrid_MouseDown(vbRightButton, 0, x, y);
            }
            EXPECT_EQ(race.LapCount[1], 3);
            EXPECT_EQ(race.LapCount[2], 1);
            EXPECT_EQ(race.LapCount[3], 3);
            expected[2][3] = "1";
            EXPECT_EQ(Cells(s.grdGrid), expected) << "the clicked cell alone changes";
            EXPECT_EQ(s.Caption, "Summary sorted by  Name");
            EXPECT_EQ(program.SortLabel, " Name");
            EXPECT_TRUE(bench.ui.messages.empty());

            // The race's order: best lap first in qualifying, flag order in practice, else laps then time.
            // Ranked at the click after race over; during a race the next tick ranks it.
            if (!over)
                UpdateRaceScreen(program);
            std::vector<std::string> order;
            for (int k = 1; k <= CountActiveRacers(program); ++k)
                order.push_back(program.Racers.RacerName[ResultFlag(program, k)]);
            const std::vector<std::string> ranked =
                byFormat({"Anna", "Ben", "Cleo"}, {"Ben", "Anna", "Cleo"}, {"Anna", "Cleo", "Ben"});
            EXPECT_EQ(order, ranked);
            if (!practice) {
                s.mnuPosition_Click();
                EXPECT_EQ(names(), ranked) << "Sort > Position";
                s.mnuName_Click();
            }
            // A lap key on the race screen (Shift+3: a lap for Cleo) fills the open window anew after race
            // over; in practice or during a race it stays as it is until a Refresh.
            main.Form_KeyDown(vbKey0 + 3, vbShiftMask);
            const std::vector<std::string> afterKey =
                byFormat({"Anna", "Ben", "Cleo"}, {"Ben", "Anna", "Cleo"}, {"Cleo", "Anna", "Ben"});
            if (over) {
                EXPECT_EQ(names(), afterKey) << "after a lap key";
                EXPECT_EQ(s.Caption, "Summary sorted by  Position");
            } else {
                EXPECT_EQ(names(), (std::vector<std::string>{"Anna", "Ben", "Cleo"})) << "after a lap key";
                UpdateRaceScreen(program);
            }
            s.mnuRefresh_Click();
            std::vector<std::string> rows;
            for (int row = 1; row < s.grdGrid.Rows(); ++row)
                rows.push_back(s.grdGrid.TextMatrix(row, 2) + " " + s.grdGrid.TextMatrix(row, 3));
            EXPECT_EQ(rows, byFormat({"Anna 3", "Ben 1", "Cleo 4"}, {"Ben 1", "Anna 3", "Cleo 4"},
                                     {"Cleo 4", "Anna 3", "Ben 1"}))
                << "after Refresh";
        }
    }
}

// Abort ends the race the window shows, as Reset does: a summary window opened during the race and left
// open takes no lap click for the race started next. Abort answered No leaves the race and the window's
// clicks as they were.
TEST_F(SummaryClicks, AfterAbortTheRacesSummaryTakesNoLapClicks) {
    frmKv40Timer& main = program.MainForm();
    for (const FormatCase& format : Formats()) {
        SCOPED_TRACE(format.what);
        Summary().Unload();
        program.Format = RaceFormat{};
        format.set(program.Format);
        program.Settings.LapBase = 0;
        program.Settings.InstantStart = -1;
        main.cmdStart.Caption = "Start";
        main.cmdStart_Click();
        ASSERT_EQ(main.cmdStart.Caption, "Abort");
        SetMinimumLapText("1");
        Cross(1, 1000);
        Cross(1, 11000);
        Cross(2, 1500);
        main.mnuSummary_Click();
        ASSERT_TRUE(Summary().Visible());
        ASSERT_EQ(Summary().grdGrid.Rows(), 3);
        const int flagOfRow1 = std::stoi(Summary().grdGrid.TextMatrix(1, 1));

        bench.ui.answers = {MsgResult::No};
        main.cmdStart_Click();
        ASSERT_EQ(main.cmdStart.Caption, "Abort");
        const int lapsBefore = race.LapCount[flagOfRow1];
        ClickEveryLapsCell();
        EXPECT_EQ(race.LapCount[flagOfRow1], lapsBefore + 1) << "the race runs on, and takes clicks";

        bench.ui.answers = {MsgResult::Yes};
        main.cmdStart_Click();
        ASSERT_EQ(main.cmdStart.Caption, "Start");
        main.cmdStart_Click();
        ASSERT_EQ(main.cmdStart.Caption, "Abort");
        ASSERT_TRUE(Summary().Visible());
        const auto before = Cells(Summary().grdGrid);
        bench.ui.messages.clear();
        ClickEveryLapsCell();
        ClickEveryLapsCell();
        EXPECT_TRUE(bench.ui.messages.empty());
        for (int f = 1; f <= FlagCount; ++f)
            EXPECT_EQ(race.LapCount[f], program.Settings.LapBase) << "flag " << f << " of the new race";
        EXPECT_EQ(Cells(Summary().grdGrid), before);
        // The new race's own summary takes clicks again.
        Cross(1, 2000);
        main.mnuSummary_Click();
        ClickEveryLapsCell();
        EXPECT_EQ(race.LapCount[1], 2);
        bench.ui.answers = {MsgResult::Yes};
        main.cmdStart_Click();
    }
}

} // namespace
} // namespace qv::test
