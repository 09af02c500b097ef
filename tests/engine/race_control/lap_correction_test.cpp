#include "../timing_input/timing_helpers.h"
#include "race_fixture.h"

#include "file_bytes.h"
#include "race_control/race_tick.h"
#include "race_results/summary_files.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"
#include "race_setup/race_format_form.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace qv::test {
namespace {

// Laps put right by hand once the race is over, by the lap keys of the main window or by clicks in the
// summary window's lap column: the race is ranked again, and every result shows the one corrected order.
class LapCorrection : public RaceTest {
protected:
    // The main window's load makes the program folder the current one; the folder goes with the test.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    frmKv40Timer& main = program.MainForm();

    ~LapCorrection() override { std::filesystem::current_path(startFolder); }

    LapCorrection() {
        main.EnsureLoaded();
        LoadRosterLines(program, bench.folder,
                        {"1000001 Anna;1", "1000002 Ben;2", "1000003 Cleo;3", "1000004 Dora;4"});
        WriteLapRaceFormat(bench.folder, 3);
        program.RaceFormatForm().Unload();
        program.RaceFormatForm();
        program.Settings.LapBase = 0;
    }

    // A three-lap race through the race tick: Anna, Ben and Cleo run every lap a second apart, Dora
    // crosses once and then stops, so the race ends when the grace time runs out.
    void RunRace() {
        StartRaceNow(program);
        SetMinimumLapText("1");
        std::vector<Passing> passings = {{10500, "1000004"}};
        for (int lap = 1; lap <= 3; ++lap)
            for (int car = 1; car <= 3; ++car)
                passings.push_back({lap * 10000 + (car - 1) * 1000, "100000" + std::to_string(car)});
        RunPassings(bench, passings, {}, 60000);
        ASSERT_EQ(race.RaceOver, 1);
        ASSERT_EQ(ScreenRows(), (std::vector<std::string>{"Anna 3", "Ben 3", "Cleo 3", "Dora 1"}));
    }

    // The race screen's rows from the top, name (shown after a blank) and laps, as far as they show laps.
    std::vector<std::string> ScreenRows() const {
        std::vector<std::string> rows;
        for (int r = 1; r <= FlagCount && !main.lblLapNum[r].Caption.empty(); ++r) {
            const std::string& name = main.lblName[r].Caption;
            rows.push_back(name.substr(name.rfind(' ', 0) == 0 ? 1 : 0) + " " + main.lblLapNum[r].Caption);
        }
        return rows;
    }

    // The blocks of the day's summary file, each the racers' names and laps.
    std::vector<std::vector<std::string>> DailyBlocks() const {
        auto trim = [](std::string text) {
            text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
            return text.erase(text.find_last_not_of(' ') + 1);
        };
        std::istringstream in(FileBytes(DailySummaryPath(program)));
        std::vector<std::vector<std::string>> blocks;
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells;
            std::istringstream fields(line);
            for (std::string cell; std::getline(fields, cell, '\t');)
                cells.push_back(trim(cell));
            if (cells.size() < 3)
                continue; // the title line
            if (cells[0] == "pos")
                blocks.emplace_back();
            else if (!blocks.empty())
                blocks.back().push_back(cells[1] + " " + cells[2]);
        }
        return blocks;
    }

    // Clicks the summary window's lap cell of this racer's row: left adds a lap, right takes one.
    void ClickLaps(const std::string& name, int button) {
        frmKv40Summary& summary = program.SummaryObject();
        Grid& grid = summary.grdGrid;
        for (int row = 1; row < grid.Rows(); ++row) {
            if (grid.TextMatrix(row, 2) == name) {
                const double x = grid.ColPos(3) + 10, y = grid.RowPos(row) + 10;
                grid.MouseAt(x, y);
                summary.grdGrid_MouseDown(button, 0, x, y);
                return;
            }
        }
        ADD_FAILURE() << name << " is not in the summary window";
    }
};

struct Correction {
    int flag;
    int change;
    bool summaryClick; // a click in the summary window, else a lap key on the main window
};

TEST_F(LapCorrection, AfterRaceOverTheRaceIsRankedAgainEverywhere) {
    const struct {
        const char* what;
        std::vector<Correction> corrections;
        std::vector<std::string> order; // the racers with laps, first to last
        // The summary window clicked in, as it stands after the corrections: the clicked cells changed,
        // the rows where the last fill put them (a lap key fills it anew).
        std::vector<std::string> window;
    } cases[] = {
        {"a lap taken from the winner", {{1, -1, false}}, {"Ben 3", "Cleo 3", "Anna 2", "Dora 1"}, {}},
        {"a lap taken from the winner in the summary window",
         {{1, -1, true}},
         {"Ben 3", "Cleo 3", "Anna 2", "Dora 1"},
         {"Anna 2", "Ben 3", "Cleo 3", "Dora 1"}},
        {"a car taken to 0 laps above a 1-lap car",
         {{2, -1, false}, {2, -1, false}, {2, -1, false}},
         {"Anna 3", "Cleo 3", "Dora 1"},
         {}},
        {"a lap from the winner, then every lap of the second",
         {{1, -1, false}, {2, -1, true}, {2, -1, true}, {2, -1, true}},
         {"Cleo 3", "Anna 2", "Dora 1"},
         {"Cleo 3", "Anna 2", "Dora 1", "Ben 0"}},
        {"a lap given to the last car", {{4, 1, false}}, {"Anna 3", "Ben 3", "Cleo 3", "Dora 2"}, {}},
        {"a lap given to the third car in the summary window",
         {{3, 1, true}},
         {"Cleo 4", "Anna 3", "Ben 3", "Dora 1"},
         {"Anna 3", "Ben 3", "Cleo 4", "Dora 1"}},
        {"a lap taken in the summary window, then one by a lap key while the window stays open",
         {{1, -1, true}, {2, -1, false}},
         {"Cleo 3", "Anna 2", "Ben 2", "Dora 1"},
         {"Cleo 3", "Anna 2", "Ben 2", "Dora 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunRace();
        if (HasFatalFailure())
            return;
        for (const Correction& k : c.corrections) {
            if (k.summaryClick) {
                main.mnuSummary_Click();
                ClickLaps(program.Racers.RacerName[k.flag], k.change > 0 ? vbLeftButton : vbRightButton);
            } else {
                main.Form_KeyDown(vbKey0 + k.flag, k.change > 0 ? vbShiftMask : vbCtrlMask);
            }
        }
        // A car without laps stands last on the screen with a blank lap cell.
        EXPECT_EQ(ScreenRows(), c.order) << "the race screen at once";
        if (!c.window.empty()) {
            // A click changes its cell alone: the next click on the same place reaches the same racer.
            // A lap key pressed while the window stays open fills it anew in the new order.
            const Grid& open = program.SummaryObject().grdGrid;
            std::vector<std::string> shown;
            for (int row = 1; row < open.Rows(); ++row)
                shown.push_back(open.TextMatrix(row, 2) + " " + open.TextMatrix(row, 3));
            EXPECT_EQ(shown, c.window) << "the summary window clicked in";
        }

        // Reset appends the race to the day's summary before it asks; answered No, the race stays.
        std::filesystem::remove(DailySummaryPath(program));
        bench.ui.answers = {MsgResult::No};
        main.cmdStart_Click();
        ASSERT_EQ(main.cmdStart.Caption, "Reset");

        // The results windows, opened now, list the same order.
        main.mnuSummary_Click();
        const Grid& summary = program.SummaryObject().grdGrid;
        std::vector<std::string> listed;
        for (int row = 1; row < summary.Rows(); ++row)
            listed.push_back(summary.TextMatrix(row, 2) + " " + summary.TextMatrix(row, 3));
        EXPECT_EQ(listed, c.order) << "the summary window";
        main.mnuLapTimes_Click();
        const Grid& laps = program.ViewLapsObject().grdGrid;
        for (size_t k = 0; k < c.order.size(); ++k) {
            EXPECT_EQ(laps.TextMatrix(1, static_cast<int>(k) + 1), c.order[k].substr(0, c.order[k].find(' ')))
                << "the lap-times window, column " << k + 1;
        }

        // A repaint gives the same race the same order, and so does the day's summary at the next Reset.
        main.Form_KeyDown(vbKeyF4, 0);
        EXPECT_EQ(ScreenRows(), c.order) << "after F4";
        main.cmdStart_Click();
        ASSERT_EQ(main.cmdStart.Caption, "Start");
        EXPECT_EQ(DailyBlocks(), (std::vector<std::vector<std::string>>{c.order, c.order}))
            << "the day's summary";
        program.ViewLapsObject().Unload();
        program.SummaryObject().Unload();
    }
}

// The summary window, sorted by name, is filled anew in the race's order by a lap key after race over: its
// caption, and with it the printed sort line, says Position, as its rows are. A click in the window itself
// changes the cell alone: rows and caption stay by name.
TEST_F(LapCorrection, TheRefilledSummaryWindowSaysItsRowsAreInPositionOrder) {
    for (bool click : {false, true}) {
        SCOPED_TRACE(click ? "a click in the window" : "a lap key");
        RunRace();
        if (HasFatalFailure())
            return;
        main.mnuSummary_Click();
        frmKv40Summary& summary = program.SummaryObject();
        // Dora crossed once: by name she stands before no one, so the name order differs from the race's
        // once Anna has lost a lap.
        summary.mnuName_Click();
        ASSERT_EQ(summary.Caption, "Summary sorted by  Name");
        if (click)
            ClickLaps("Anna", vbRightButton);
        else
            main.Form_KeyDown(vbKey0 + 1, vbCtrlMask);
        std::vector<std::string> shown;
        for (int row = 1; row < summary.grdGrid.Rows(); ++row)
            shown.push_back(summary.grdGrid.TextMatrix(row, 2) + " " + summary.grdGrid.TextMatrix(row, 3));
        if (click) {
            EXPECT_EQ(shown, (std::vector<std::string>{"Anna 2", "Ben 3", "Cleo 3", "Dora 1"}));
            EXPECT_EQ(summary.Caption, "Summary sorted by  Name");
            EXPECT_EQ(program.SortLabel, " Name");
        } else {
            EXPECT_EQ(shown, (std::vector<std::string>{"Ben 3", "Cleo 3", "Anna 2", "Dora 1"}));
            EXPECT_EQ(summary.Caption, "Summary sorted by  Position");
            EXPECT_EQ(program.SortLabel, " Position");
        }
        bench.ui.answers = {MsgResult::Yes};
        main.cmdStart_Click();
        ASSERT_EQ(main.cmdStart.Caption, "Start");
        summary.Unload();
    }
}

} // namespace
} // namespace qv::test
