// Sort > Position gives the race's own order whatever filled the summary window: the race, its report file
// or the window's export opened, or a report appended to a window that was not open.
#include "results_fixture.h"

#include "race_results/summary_columns.h"
#include "race_results/summary_files.h"

#include <functional>
#include <map>

namespace qv::test {
namespace {

std::string Unpadded(std::string cell) {
    cell.erase(cell.find_last_not_of(' ') + 1);
    return cell;
}

struct Entry {
    std::string name;
    int flag;
    int laps;
    int32_t timeMs;
    int32_t bestMs;
};

class SummaryPosition : public ResultsTest {
protected:
    // The race as it ended: the entries in its own order.
    void Put(const std::vector<Entry>& field, bool qualifying) {
        LapRace(0);
        if (qualifying) {
            program.Format.IsLapRace = 0;
            program.Format.IsQualifyLaps = -1;
        }
        program.RaceTitle = qualifying ? "Qualifying 3 Lap Race" : "3 Lap Race";
        race.LapCount.fill(0);
        for (size_t k = 0; k < field.size(); ++k) {
            const Entry& e = field[k];
            SetLaps(e.flag, 1, std::vector<float>(static_cast<size_t>(e.laps), 10.0f));
            race.RaceTimeMs[e.flag] = e.timeMs;
            race.BestLapMs[e.flag] = e.bestMs;
            Racer(static_cast<int>(k) + 1, e.flag, e.name, e.flag);
        }
    }
    std::string Write(const std::string& name, const std::string& content) {
        bench.folder.Write("Data/" + name, content);
        return bench.folder.File("Data/" + name);
    }
    // The names in the grid's racer rows, and their positions, from row 1 on.
    std::vector<std::string> Names() {
        const Grid& g = Summary().grdGrid;
        const int name = GridColumns(g).Column(SummaryField::Name);
        std::vector<std::string> names;
        for (int r = 1; r < g.Rows(); ++r)
            names.push_back(Unpadded(g.TextMatrix(r, name)));
        return names;
    }
    std::vector<std::string> Positions() {
        const Grid& g = Summary().grdGrid;
        const int pos = GridColumns(g).Column(SummaryField::Position);
        std::vector<std::string> positions;
        for (int r = 1; r < g.Rows(); ++r)
            positions.push_back(g.TextMatrix(r, pos));
        return positions;
    }
};

TEST_F(SummaryPosition, PositionGivesTheRaceOrderOnEveryGridTheWindowCanHold) {
    struct Case {
        const char* what;
        bool qualifying;
        std::vector<Entry> race; // in the race's order
    } cases[] = {
        {"times either side of ten minutes",
         false,
         {{"Carl", 3, 3, 599000, 190000}, {"Anna", 1, 3, 601000, 195000}, {"Bert", 2, 2, 300000, 150000}}},
        {"times either side of a hundred minutes",
         false,
         {{"Finn", 6, 5, 5999000, 700000}, {"Dora", 4, 5, 6001000, 700000}, {"Eli", 5, 4, 4800000, 900000}}},
        {"qualifying by best lap",
         true,
         {{"Gina", 7, 3, 30000, 9000}, {"Carl", 3, 4, 41000, 10000}, {"Abe", 1, 2, 25000, NoBestLap}}},
        {"the qualifying laps in a lap race",
         false,
         {{"Carl", 3, 4, 41000, 10000}, {"Gina", 7, 3, 30000, 9000}, {"Abe", 1, 2, 25000, NoBestLap}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.race, c.qualifying);
        std::vector<std::string> expected;
        for (const Entry& e : c.race)
            expected.push_back(e.name);
        const std::string report = Write("Sum-race.txt", WriteSummaryBody(program));
        program.MainForm().mnuSummary_Click();
        const std::string ownExport =
            Write("Sum_race.txt", SummaryExportText(Summary().grdGrid, program.RaceTitle));
        Summary().Unload();
        const std::map<std::string, std::function<void()>> fills = {
            {"race", [&] { program.MainForm().mnuSummary_Click(); }},
            {"report opened",
             [&] {
                 bench.ui.openAnswers.push_back(report);
                 program.MainForm().mnuOpen_Click();
             }},
            {"own export opened",
             [&] {
                 bench.ui.openAnswers.push_back(ownExport);
                 program.MainForm().mnuOpen_Click();
             }},
            {"report appended by the main window",
             [&] {
                 bench.ui.openAnswers.push_back(report);
                 program.MainForm().mnuAppend_Click();
             }},
            {"report appended by the window",
             [&] {
                 bench.ui.openAnswers.push_back(report);
                 Summary().mnuAppend_Click();
             }},
        };
        for (const auto& [fill, filled] : fills) {
            SCOPED_TRACE(fill);
            Summary().Unload();
            Put(c.race, c.qualifying);
            filled();
            // The window holds the race it was filled from, whatever format comes next.
            LapRace(0);
            Summary().mnuName_Click();
            Summary().mnuPosition_Click();
            EXPECT_EQ(Names(), expected);
            EXPECT_EQ(Positions(), (std::vector<std::string>{"1", "2", "3"}))
                << "no empty row among the racers";
            EXPECT_EQ(Summary().grdGrid.FixedRows(), 1);
        }
        Summary().Unload();
    }
}

// Rows without text (a lap file's empty line opened as a summary, say) are never numbered, and no sort
// puts them among the racers; time cells of other forms keep an order of their own.
TEST_F(SummaryPosition, EmptyRowsStayBelowTheRacersInEverySort) {
    const std::string path = Write("Sum-odd.txt", "Heat\r\npos\tName\tLaps\tTime\tLag1st\tLag\tBest\t\r\n"
                                                  " 1\tAnn\t 3\t1:00:02.5\t\t\t9.5\t\r\n"
                                                  "\r\n"
                                                  " 2\tBen\t 3\t\t\t\t9.1\t\r\n"
                                                  " 3\tCy\t 3\tDNF\t\t\t9.7\t\r\n"
                                                  " 4\tDee\t 3\t59:59.9\t\t\t9.3\t\r\n"
                                                  "\r\n");
    bench.ui.openAnswers.push_back(path);
    program.MainForm().mnuOpen_Click();
    frmKv40Summary& s = Summary();
    s.mnuPosition_Click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ben", "Dee", "Ann", "Cy", "", ""}))
        << "an empty time first, then times, then other texts";
    EXPECT_EQ(Positions(), (std::vector<std::string>{"1", "2", "3", "4", "", ""}));
    for (void (frmKv40Summary::*sort)() :
         {&frmKv40Summary::mnuName_Click, &frmKv40Summary::mnuBestLap_Click, &frmKv40Summary::mnuCrash_Click,
          &frmKv40Summary::mnuPosition_Click}) {
        (s.*sort)();
        const std::vector<std::string> names = Names();
        EXPECT_EQ(std::vector<std::string>(names.begin() + 4, names.end()),
                  (std::vector<std::string>{"", ""}))
            << program.SortLabel;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ben", "Dee", "Ann", "Cy", "", ""}));
}

} // namespace
} // namespace qv::test
