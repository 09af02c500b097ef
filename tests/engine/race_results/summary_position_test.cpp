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

// Every cell of every row, blanks round the texts left out (Position writes " 1 " back as "1").
std::vector<std::vector<std::string>> TrimmedCells(const Grid& g) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < g.Rows(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < g.Cols(); ++c) {
            std::string cell = g.TextMatrix(r, c);
            const size_t first = cell.find_first_not_of(' ');
            cells.push_back(first == std::string::npos
                                ? std::string()
                                : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
        }
        rows.push_back(cells);
    }
    return rows;
}

// A report read from a file holds each race in the order the race ranked it: Sort > Name and then
// Sort > Position give every row back where the file has it. Only racers' lines move and are numbered, each
// race on its own; titles, header rows, a lap file's lap rows and its end line keep their places and texts.
TEST_F(SummaryPosition, PositionGivesBackTheOrderEachReportWasWrittenIn) {
    const std::vector<Entry> tied = {{"Zed", 1, 3, 30000, 9000}, {"Amy", 2, 3, 30000, 9500}};
    const std::vector<Entry> nearBest = {{"Yul", 2, 3, 40000, 18001}, {"Abe", 1, 4, 41000, 18004}};
    struct Case {
        const char* what;
        std::function<std::string()> write;
    } cases[] = {
        {"a qualifying report, titled as the lap race it was run as",
         [&] {
             Put({{"Ben", 2, 3, 60000, 18000}, {"Anna", 1, 4, 80000, 20000}, {"Cleo", 3, 2, 50000, 22000}},
                 true);
             program.RaceTitle = "3 Lap Race";
             return Write("Sum-3 Lap Race.txt", WriteSummaryBody(program));
         }},
        {"a day's file of two races",
         [&] {
             Put({{"Zed", 4, 5, 50000, 9000}, {"Amy", 2, 4, 41000, 9500}, {"Kim", 6, 4, 42000, 9800}}, false);
             std::string day = WriteSummaryBody(program);
             Put({{"Yul", 3, 6, 61000, 9000}, {"Bo", 5, 6, 62000, 9100}}, false);
             day += WriteSummaryBody(program);
             return Write("SummaryAllToday_26Dec16.txt", day);
         }},
        {"a lap file",
         [&] {
             Put({{"Zed", 4, 3, 30000, 9000}, {"Amy", 2, 2, 20000, 9500}}, false);
             const std::string path = bench.folder.File("Data/Laps-3 Lap Race.txt");
             SaveLapsFileAuto(program, path);
             return path;
         }},
        {"one racer",
         [&] {
             Put({{"Abe", 4, 3, 30000, 9000}}, false); // a name before "Name"
             return Write("Sum-one.txt", WriteSummaryBody(program));
         }},
        {"laps and time tied",
         [&] {
             Put(tied, false);
             return Write("Sum-tied.txt", WriteSummaryBody(program));
         }},
        {"best laps within a hundredth",
         [&] {
             Put(nearBest, true);
             return Write("Sum-near.txt", WriteSummaryBody(program));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Summary().Unload();
        const std::string path = c.write();
        ASSERT_EQ(path.find("lap"), std::string::npos) << "the summary window reads the file";
        bench.ui.openAnswers.push_back(path);
        program.MainForm().mnuOpen_Click();
        const Grid& g = Summary().grdGrid;
        const auto written = TrimmedCells(g);
        ASSERT_GT(g.Rows(), 1);
        Summary().mnuName_Click();
        Summary().mnuPosition_Click();
        EXPECT_EQ(TrimmedCells(g), written);
        // Saved while sorted by name, the report holds its rows in that order with their own positions:
        // opened again, Position orders them by those positions.
        Summary().mnuName_Click();
        const auto byName = TrimmedCells(g);
        bench.ui.saveAnswers.push_back(bench.folder.File("Data/Sum_by name.txt"));
        Summary().mnuSave_Click();
        bench.ui.openAnswers.push_back(bench.folder.File("Data/Sum_by name.txt"));
        program.MainForm().mnuOpen_Click();
        ASSERT_EQ(TrimmedCells(g), byName);
        Summary().mnuPosition_Click();
        EXPECT_EQ(TrimmedCells(g), written) << "saved after Sort > Name";
    }
    // The race's own summary ranks by the race's rule, ties in the race's order.
    for (const auto& [field, qualifying] : {std::make_pair(tied, false), std::make_pair(nearBest, true)}) {
        SCOPED_TRACE(qualifying ? "the race's own summary, best laps within a hundredth"
                                : "the race's own summary, laps and time tied");
        Summary().Unload();
        Put(field, qualifying);
        program.MainForm().mnuSummary_Click();
        Summary().mnuName_Click();
        ASSERT_EQ(Names(), (std::vector<std::string>{field[1].name, field[0].name}));
        Summary().mnuPosition_Click();
        EXPECT_EQ(Names(), (std::vector<std::string>{field[0].name, field[1].name}));
        EXPECT_EQ(Positions(), (std::vector<std::string>{"1", "2"}));
    }
}

// The window's export keeps the order the window was sorted in, and each racer's position: a race that
// ended Zed, Mia, Abe, saved sorted by name, holds Abe, Mia, Zed numbered 3, 2, 1. Opened, Position gives
// the race's order back, numbered 1, 2, 3, and so does the printout of the window under that sort line.
TEST_F(SummaryPosition, AReportSavedAfterAnotherSortGivesTheRaceOrderBack) {
    for (const bool qualifying : {false, true}) {
        SCOPED_TRACE(qualifying ? "qualifying" : "lap race");
        Summary().Unload();
        // Ranked by laps, Zed would come last in qualifying; by best lap, Abe first in the lap race.
        Put({{"Zed", 3, qualifying ? 2 : 5, 50000, 9000},
             {"Mia", 2, 4, 40000, 9100},
             {"Abe", 1, qualifying ? 5 : 3, 30000, qualifying ? 9200 : 8000}},
            qualifying);
        program.MainForm().mnuSummary_Click();
        Summary().mnuName_Click();
        ASSERT_EQ(Names(), (std::vector<std::string>{"Abe", "Mia", "Zed"}));
        const std::string saved = bench.folder.File("Data/Sum_by name.txt");
        bench.ui.saveAnswers.push_back(saved);
        Summary().mnuSave_Click();
        Summary().Unload();
        // A race of another format is on meanwhile.
        LapRace(0);

        bench.ui.openAnswers.push_back(saved);
        program.MainForm().mnuOpen_Click();
        ASSERT_EQ(Names(), (std::vector<std::string>{"Abe", "Mia", "Zed"}));
        ASSERT_EQ(Positions(), (std::vector<std::string>{"3", "2", "1"}));
        Summary().mnuPosition_Click();
        EXPECT_EQ(Names(), (std::vector<std::string>{"Zed", "Mia", "Abe"}));
        EXPECT_EQ(Positions(), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(Summary().Caption, "Summary sorted by  Position");

        bench.printer.lines.clear();
        Summary().mnuPrint_Click();
        std::string printed;
        for (const PrintedLine& line : bench.printer.lines)
            printed += line.text + "\n";
        ASSERT_NE(printed.find("Sorted by Position"), std::string::npos) << printed;
        const size_t zed = printed.find("Zed"), mia = printed.find("Mia"), abe = printed.find("Abe");
        ASSERT_NE(abe, std::string::npos) << printed;
        EXPECT_TRUE(zed < mia && mia < abe) << printed;
    }
}

// Position follows the positions a report's racer lines hold, each race of the file on its own; lines of
// the same position, and lines without one, keep the order the file has them in, those without one after
// the numbered.
TEST_F(SummaryPosition, PositionOrdersTheLinesOfAFileByTheirOwnPositions) {
    const std::string header = "pos\tName\tLaps\tTime\tLag1st\tLag\tBest\t\r\n";
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> names, positions;
    } cases[] = {
        {"positions out of order",
         "Heat\r\n" + header + " 3 \tAbe\t 3\t1:00.0\t\t\t9.5\t\r\n 1 \tZed\t 2\t2:00.0\t\t\t9.1\t\r\n" +
             " 2 \tMia\t 4\t0:50.0\t\t\t9.7\t\r\n",
         {"Zed", "Mia", "Abe"},
         {"1", "2", "3"}},
        {"positions shared and missing",
         "Heat\r\n" + header + "\tNed\t 3\t\t\t\t\t\r\n 2 \tBo\t 3\t\t\t\t\t\r\n 1 \tCy\t 3\t\t\t\t\t\r\n" +
             "\tAl\t 3\t\t\t\t\t\r\n 1 \tDi\t 3\t\t\t\t\t\r\n",
         {"Cy", "Di", "Bo", "Ned", "Al"},
         {"1", "2", "3", "4", "5"}},
        {"a day's file of two races, each in another order",
         "Heat 1\r\n" + header + " 2 \tBo\t 3\t\t\t\t\t\r\n 1 \tCy\t 4\t\t\t\t\t\r\n" + "Heat 2\r\n" +
             header + " 1 \tAl\t 2\t\t\t\t\t\r\n 3 \tDi\t 5\t\t\t\t\t\r\n 2 \tEd\t 1\t\t\t\t\t\r\n",
         {"Cy", "Bo", "", "Name", "Al", "Ed", "Di"},
         {"1", "2", "Heat 2", "pos", "1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Summary().Unload();
        bench.ui.openAnswers.push_back(Write("Sum-heat.txt", c.file));
        program.MainForm().mnuOpen_Click();
        Summary().mnuPosition_Click();
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Positions(), c.positions);
        // Sorted by name and back, the lines stand where Position put them.
        Summary().mnuName_Click();
        Summary().mnuPosition_Click();
        EXPECT_EQ(Names(), c.names);
    }
}

// Rows without text (a lap file's empty line opened as a summary, say) are never numbered, and no sort
// moves them: the racers on either side of one stay on their side.
TEST_F(SummaryPosition, EmptyRowsKeepTheirPlacesInEverySort) {
    const std::string path = Write("Sum-odd.txt", "Heat\r\npos\tName\tLaps\tTime\tLag1st\tLag\tBest\t\r\n"
                                                  " 1\tDee\t 3\t1:00:02.5\t\t\t9.5\t\r\n"
                                                  "\r\n"
                                                  " 1\tCy\t 3\t\t\t\t9.1\t\r\n"
                                                  " 2\tBen\t 3\tDNF\t\t\t9.7\t\r\n"
                                                  " 3\tAnn\t 3\t59:59.9\t\t\t9.3\t\r\n"
                                                  "\r\n");
    bench.ui.openAnswers.push_back(path);
    program.MainForm().mnuOpen_Click();
    frmKv40Summary& s = Summary();
    s.mnuPosition_Click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dee", "", "Cy", "Ben", "Ann", ""}));
    EXPECT_EQ(Positions(), (std::vector<std::string>{"1", "", "1", "2", "3", ""}));
    s.mnuName_Click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dee", "", "Ann", "Ben", "Cy", ""}));
    for (void (frmKv40Summary::*sort)() : {&frmKv40Summary::mnuBestLap_Click, &frmKv40Summary::mnuCrash_Click,
                                           &frmKv40Summary::mnuPosition_Click}) {
        (s.*sort)();
        const std::vector<std::string> names = Names();
        EXPECT_EQ(names[1], "") << program.SortLabel;
        EXPECT_EQ(names[5], "") << program.SortLabel;
        EXPECT_EQ(Positions()[1], "") << program.SortLabel;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dee", "", "Cy", "Ben", "Ann", ""}));
}

// Racers of several reports joined by Append rank by laps and then by their times, whatever form a time
// cell has: an empty one first, then times, then other texts.
TEST_F(SummaryPosition, AppendedReportsRankByTimesOfEveryForm) {
    const std::string header = "Heat\r\npos\tName\tLaps\tTime\tLag1st\tLag\tBest\t\r\n";
    bench.ui.openAnswers.push_back(Write("Sum-first.txt", header + " 1\tAnn\t 3\t1:00:02.5\t\t\t9.5\t\r\n"));
    program.MainForm().mnuOpen_Click();
    bench.ui.openAnswers.push_back(Write("Sum-second.txt", header + " 1\tBen\t 3\t\t\t\t9.1\t\r\n"
                                                                    " 2\tCy\t 3\tDNF\t\t\t9.7\t\r\n"
                                                                    " 3\tDee\t 3\t59:59.9\t\t\t9.3\t\r\n"));
    Summary().mnuAppend_Click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ben", "Dee", "Ann", "Cy"}));
    EXPECT_EQ(Positions(), (std::vector<std::string>{"1", "2", "3", "4"}));
}

} // namespace
} // namespace qv::test
