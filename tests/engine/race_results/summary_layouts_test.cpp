// The summary window's sorts on every layout its grid can hold: filled from the race, its own export or a
// report file opened again, and rows appended to each.
#include "results_fixture.h"

#include "common/numbers.h"
#include "race_results/summary_files.h"

#include <algorithm>
#include <functional>
#include <map>

namespace qv::test {
namespace {

// A racer's input laps together with the values the sorts are expected to rank by. best()
// dereferences the smallest lap, so laps must not be empty.
struct Entry {
    std::string name;
    int flag;
    std::vector<float> laps;
    std::string median;
    // What the summary shows of the racer.
    int crashes;
    // The average expected in the summary, written by hand instead of computed. It leaves the
    // first lap out: Cy's is (11 + 30 + 11 + 30) / 4 = 20.5 and Ann's 10 despite her opening 20.
    // Eve, with three laps, is expected at 0 and so sorts first.
    double average;
    double best() const { return *std::min_element(laps.begin(), laps.end()); }
};

// Two races: the one on the track now, and an earlier one whose files are appended.
const std::vector<Entry> kRace = {
    {"Ben", 9, {13, 13, 13, 13, 13, 13, 13, 13, 13}, "13.00", 0, 13},
    {"Ann", 5, {20, 10, 10, 10, 10, 10, 10}, "10.00", 1, 10},
    {"Cy", 2, {11, 11, 30, 11, 30}, "11.00", 2, 20.5},
};
// Dee has more laps than anyone in kRace and Eve fewer, so after an append Position has to place
// one at each end: Dee, Ben, Ann, Cy, Eve.
const std::vector<Entry> kEarlierRace = {
    {"Dee", 7, {9.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f}, "9.50", 0, 9.5},
    {"Eve", 1, {14, 14, 14}, "14.00", 0, 0},
};

class SummaryLayouts : public ResultsTest {
protected:
    // Keyed by name and never cleared between Put calls, so rows of both races are recognised.
    // Names must therefore differ across the two races.
    std::map<std::string, Entry> racers;

    // Makes field the race on the track. The entries must come in finishing order, because their
    // sequence becomes the row order.
    void Put(const std::vector<Entry>& field) {
        LapRace(0);
        program.RaceTitle = "3 Lap Race";
        // Only the flags in field are written below. Without this reset the earlier race's flags 7
        // and 1 would keep their laps in the next race.
        race.LapCount.fill(0);
        race.AverageLap.fill(0);
        std::vector<int> order;
        for (const Entry& r : field) {
            SetLaps(r.flag, 1, r.laps);
            race.BestLapMs[r.flag] = static_cast<int32_t>(r.best() * 1000);
            race.MedianText[r.flag] = r.median;
            float sum = 0;
            for (float lap : r.laps)
                sum += lap;
            race.RaceTimeMs[r.flag] = static_cast<int32_t>(sum * 1000);
            program.Racers.RacerName[r.flag] = r.name;
            order.push_back(r.flag);
            racers[r.name] = r;
        }
        // Adds the flags that did not race, so that order has an entry for each of the FlagCount
        // rows read below.
        for (int f = 1; f <= FlagCount; ++f) {
            if (std::find(order.begin(), order.end(), f) == order.end())
                order.push_back(f);
        }
        for (int k = 1; k <= FlagCount; ++k)
            race.RacerAtRow[k] = static_cast<int16_t>(order[static_cast<size_t>(k - 1)]);
    }
    // Leaves the window unloaded and returns the path written. The file name is queued before the
    // click, since saving takes its answer from that queue.
    std::string Export(const std::string& name) {
        program.MainForm().mnuSummary_Click();
        bench.ui.saveAnswers.push_back(bench.folder.File("Data/" + name));
        Summary().mnuSave_Click();
        Summary().Unload();
        return bench.folder.File("Data/" + name);
    }
    void Open(const std::string& path) {
        bench.ui.openAnswers.push_back(path);
        program.MainForm().mnuOpen_Click();
    }
    // The racer of a row, or empty for a row of no racer (such as a daily file's block titles and headers).
    std::string RacerOf(int row) {
        const Grid& g = Summary().grdGrid;
        // Looks in every column, because the name's column depends on the layout.
        for (int c = 0; c < g.Cols(); ++c) {
            std::string cell = g.TextMatrix(row, c);
            // In a cell of blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole
            // text is erased.
            cell.erase(cell.find_last_not_of(' ') + 1);
            if (racers.count(cell))
                return cell;
        }
        return std::string();
    }
    // The racers of the grid's rows, in row order, in one list per race: the rows of no racer between two
    // races separate them.
    std::vector<std::vector<std::string>> Races() {
        std::vector<std::vector<std::string>> races(1);
        for (int r = 0; r < Summary().grdGrid.Rows(); ++r) {
            // A title followed by a header makes one break, not two, since a new list is started
            // only after a list that has names.
            const std::string name = RacerOf(r);
            if (!name.empty())
                races.back().push_back(name);
            else if (!races.back().empty())
                races.emplace_back();
        }
        if (races.back().empty())
            races.pop_back();
        return races;
    }
};

TEST_F(SummaryLayouts, EverySortGivesTheOrderItsLabelNamesWhateverTheGridHolds) {
    // The earlier race's files must be written before Put(kRace) replaces its data. The second
    // append then puts the current race last in the daily file, and kRace stays on the track for
    // the "race" fill.
    Put(kEarlierRace);
    SaveSummaryToFile(program, bench.folder.File("Data/Sum-earlier.txt"));
    const std::string earlierExport = Export("Sum_earlier.txt");
    AppendSummaryToFile(program, bench.folder.File("Data/SummaryAllToday_26Dec16.txt"));
    Put(kRace);
    SaveSummaryToFile(program, bench.folder.File("Data/Sum-now.txt"));
    const std::string ownExport = Export("Sum_now.txt");
    AppendSummaryToFile(program, bench.folder.File("Data/SummaryAllToday_26Dec16.txt"));

    const std::map<std::string, std::function<void()>> fills = {
        {"race", [&] { program.MainForm().mnuSummary_Click(); }},
        {"own export", [&] { Open(ownExport); }},
        {"report file", [&] { Open(bench.folder.File("Data/Sum-now.txt")); }},
        {"daily file", [&] { Open(bench.folder.File("Data/SummaryAllToday_26Dec16.txt")); }},
        {"nothing", [] {}},
    };
    const std::map<std::string, std::string> appends = {
        {"", ""},
        {"report file", bench.folder.File("Data/Sum-earlier.txt")},
        {"own export", earlierExport},
    };
    using Key = std::function<double(const Entry&)>;
    struct Sort {
        void (frmKv40Summary::*command)();
        // Rows must ascend by this value; null means compare names. Position negates the lap count
        // so that more laps come first: -9, -7, -5 for Ben, Ann, Cy.
        Key key;
    } sorts[] = {
        {&frmKv40Summary::mnuName_Click, nullptr},
        {&frmKv40Summary::mnuBestLap_Click, [](const Entry& r) { return r.best(); }},
        {&frmKv40Summary::mnuAvgTime_Click, [](const Entry& r) { return r.average; }},
        {&frmKv40Summary::mnuMedian_Click, [](const Entry& r) { return std::stod(r.median); }},
        {&frmKv40Summary::mnuCrash_Click, [](const Entry& r) { return r.crashes; }},
        {&frmKv40Summary::mnuPosition_Click,
         [](const Entry& r) { return -static_cast<double>(r.laps.size()); }},
    };
    for (const auto& [fill, filled] : fills) {
        for (const auto& [appended, path] : appends) {
            if (fill == "nothing" && appended.empty())
                continue;
            SCOPED_TRACE(fill + (appended.empty() ? "" : " + appended " + appended));
            Summary().Unload();
            filled();
            if (!appended.empty()) {
                bench.ui.openAnswers.push_back(path);
                // After the "nothing" fill no window is loaded, so the append has to go through
                // the main window.
                if (Summary().Loaded())
                    Summary().mnuAppend_Click();
                else
                    program.MainForm().mnuAppend_Click();
            }
            // The daily file holds the earlier race, then the race now; an appended report joins the last.
            std::vector<size_t> counts;
            if (fill == "daily file")
                counts = {2, 3};
            else if (fill != "nothing")
                counts = {3};
            if (!appended.empty()) {
                // An append to nothing expects {2}, to the daily file {2, 5}, and to the other
                // fills {5}.
                if (counts.empty())
                    counts.push_back(0);
                counts.back() += 2;
            }
            // Each sort starts from the order the previous one left. Position must stay last in
            // the list, as the numbering check below reads the grid it leaves.
            for (const Sort& sort : sorts) {
                (Summary().*sort.command)();
                const std::vector<std::vector<std::string>> races = Races();
                // Stops the test on a mismatch, which keeps counts[k] below within range.
                ASSERT_EQ(races.size(), counts.size()) << program.SortLabel;
                for (size_t k = 0; k < races.size(); ++k) {
                    const std::vector<std::string>& names = races[k];
                    ASSERT_EQ(names.size(), counts[k]) << program.SortLabel;
                    // Compares neighbours and lets equal keys pass, as Ben, Dee and Eve all have 0
                    // crashes.
                    for (size_t i = 1; i < names.size(); ++i) {
                        const Entry &a = racers[names[i - 1]], &b = racers[names[i]];
                        if (sort.key)
                            EXPECT_LE(sort.key(a), sort.key(b))
                                << program.SortLabel << ": " << a.name << ", " << b.name;
                        else
                            EXPECT_LE(a.name, b.name) << program.SortLabel;
                    }
                }
            }
            // Position numbers each race's racers in the order it gave them, and no other row.
            const Grid& g = Summary().grdGrid;
            int position = 0;
            for (int r = 1; r < g.Rows(); ++r) {
                // Any row without a racer restarts the count, so a daily file with an append reads
                // 1, 2 and then 1 to 5.
                if (RacerOf(r).empty()) {
                    position = 0;
                    EXPECT_FALSE(IsNumeric(g.TextMatrix(r, 0))) << "row " << r;
                } else {
                    EXPECT_EQ(g.TextMatrix(r, 0), std::to_string(++position));
                }
            }
        }
    }
}

} // namespace
} // namespace qv::test
