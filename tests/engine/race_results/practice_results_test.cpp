// Practice results: the ranking of a practice run is the flag order, and the results list the flags that
// have laps, in that order.
#include "results_fixture.h"

#include "common/text_files.h"
#include "race_results/printouts.h"
#include "race_results/summary_files.h"

namespace qv::test {
namespace {

class PracticeResults : public ResultsTest {
protected:
    // The roster put racers on flags 3 and 7 only; both lap in practice, flag 7 more often.
    void Practice() {
        program.Format = RaceFormat{};
        program.Format.IsPractice = -1;
        program.RaceTitle = "Practice";
        program.Racers.RacerName[3] = "Tess";
        program.Racers.RacerName[7] = "Sven";
        StartRace(-1);
        int32_t ms = 1000;
        for (int lap = 0; lap <= 3; ++lap) {
            Cross(7, ms += 9000);
            if (lap <= 2)
                Cross(3, ms += 1000);
        }
        ASSERT_EQ(race.LapCount[7], 3);
        ASSERT_EQ(race.LapCount[3], 2);
        ASSERT_EQ(race.RacerAtRow[1], 1) << "practice ranks in flag order";
    }
    // The cells of a TAB line, trimmed.
    static std::vector<std::string> Cells(const std::string& line) {
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
            std::string cell = line.substr(start, tab - start);
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        return cells;
    }
};

TEST_F(PracticeResults, WindowFilesAndPrintoutListTheFlagsWithLapsInFlagOrder) {
    Practice();
    program.MainForm().mnuSummary_Click();
    const Grid& g = Summary().grdGrid;
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(Row(g, 1, 4), (std::vector<std::string>{"1", "3", "Tess", "2"}));
    EXPECT_EQ(Row(g, 2, 4), (std::vector<std::string>{"2", "7", "Sven", "3"}));

    SaveSummaryToFile(program, bench.folder.File("Data/Sum-practice.txt"));
    const std::vector<std::string> lines = SplitLines(bench.folder.Read("Data/Sum-practice.txt"));
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> first = Cells(lines[2]), second = Cells(lines[3]);
    ASSERT_GE(first.size(), 3u);
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 3),
              (std::vector<std::string>{"1", "Tess", "2"}));
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + 3),
              (std::vector<std::string>{"2", "Sven", "3"}));

    bench.ui.messages.clear();
    SaveLapsFileAuto(program, bench.folder.File("Data/Laps-practice.txt"));
    const std::string laps = bench.folder.Read("Data/Laps-practice.txt");
    EXPECT_NE(laps.find("Laps\tTess   \tSven   \t"), std::string::npos) << laps;

    // The lap-times window shows all fourteen flags; its export holds the two racers, names and every lap,
    // in the same order, sorted by lap number or by time.
    for (const bool byTime : {false, true}) {
        SCOPED_TRACE(byTime);
        program.LapsSortedByTime = byTime;
        program.MainForm().mnuLapTimes_Click();
        ASSERT_EQ(Laps().grdGrid.TextMatrix(1, 7), "Sven");
        bench.ui.saveAnswers.push_back(bench.folder.File("Data/Laps practice.txt"));
        Laps().mnuSave_Click();
        std::string expected = "\r\n\t3\t7\t\r\nLaps\tTess\tSven\t\r\nRT\t11.00\t10.00\t\r\n"
                               "1\t10.00\t10.00\t\r\n2\t10.00\t10.00\t\r\n3\t\t10.00\t\r\n";
        for (int row = 6; row < 20; ++row)
            expected += "\t\t\t\r\n";
        EXPECT_EQ(bench.folder.Read("Data/Laps practice.txt"), expected);
        Laps().Unload();
    }

    SummaryPrintAuto(program);
    std::vector<std::string> printed;
    for (const PrintedLine& line : bench.printer.lines) {
        if (line.text.find("Tess") != std::string::npos || line.text.find("Sven") != std::string::npos)
            printed.push_back(line.text.find("Tess") < line.text.find("Sven") ? "Tess" : "Sven");
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"Tess", "Sven"}));
    for (const PrintedLine& line : bench.printer.lines)
        EXPECT_EQ(line.text.find(" -1 "), std::string::npos)
            << "a flag without laps is listed: " << line.text;
}

} // namespace
} // namespace qv::test
