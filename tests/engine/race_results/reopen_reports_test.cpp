#include "results_fixture.h"

#include "race_results/report_reader.h"

#include <filesystem>

namespace qv::test {
namespace {

TEST(ReportItems, ItemsEndAtCommasAndLineEndsWithQuotesRemoved) {
    struct Case {
        std::string content;
        std::vector<std::string> items;
    } cases[] = {
        {"a\tb\t\r\n\r\nc", {"a\tb\t", "", "c"}},
        {" 1 \tBob, Jr\t3\n", {" 1 \tBob", " Jr\t3"}},
        {"\"x,y\"z,w\n", {"x,y", "w"}},
        {"\"open, never closed\nnext", {"open, never closed", "next"}},
        {"a,\n", {"a", ""}},
        {std::string("n\0ul\n", 5), {std::string("n\0ul", 4)}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ReportItemReader reader(c.content);
        std::vector<std::string> items;
        while (!reader.AtEnd())
            items.push_back(reader.Next());
        EXPECT_EQ(items, c.items) << c.content;
        EXPECT_THROW(reader.Next(), EngineError);
    }
}

class ReopenReports : public ResultsTest {
protected:
    std::string Report(const std::string& name, const std::string& content) {
        bench.folder.Write("Data/" + name, content);
        return bench.folder.File("Data/" + name);
    }
    void Open(const std::string& path) {
        bench.ui.openAnswers.push_back(path);
        program.MainForm().mnuOpen_Click();
    }
    void Append(const std::string& path) {
        bench.ui.openAnswers.push_back(path);
        program.MainForm().mnuAppend_Click();
    }
    const std::string summaryFile =
        "Heat 1 12/16/2026\r\npos\tName\tLaps\t\r\n 1 \tAnn\t 5 \t\r\n 2 \tBen\t 4 \t\r\n"
        " 3 \tCy\t 4 \t\r\n";
};

TEST_F(ReopenReports, OpenSummaryFillsTheSummaryGridWithAFixedHeader) {
    const std::string path = Report("Sum-heat.txt", summaryFile);
    Open(path);
    frmKv40Summary& s = Summary();
    EXPECT_TRUE(s.Visible());
    EXPECT_EQ(s.Caption, path);
    EXPECT_EQ(s.grdGrid.Rows(), 4);
    EXPECT_EQ(s.grdGrid.Cols(), 16);
    EXPECT_EQ(s.grdGrid.FixedRows(), 1);
    EXPECT_EQ(Row(s.grdGrid, 1, 4), (std::vector<std::string>{" 1 ", "Ann", " 5 ", ""}));
    EXPECT_FALSE(s.mnuSave.Enabled);
    EXPECT_FALSE(s.mnuViewLaps.Enabled);
    EXPECT_EQ(s.grdGrid.ColWidth(1), 1135) << "the names take the Name column's share of the window";
    EXPECT_EQ(bench.ui.openDialogs.back().Filter, "Text Files(*.txt)|*.txt");
    EXPECT_EQ(bench.ui.openDialogs.back().InitDir, bench.folder.File("Data/"));
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
}

TEST_F(ReopenReports, AppendTwiceAddsTheRacerLinesAndTheWindowRenumbers) {
    const std::string path = Report("Sum-heat.txt", summaryFile);
    Open(path);
    Append(path);
    EXPECT_EQ(Summary().grdGrid.Rows(), 7);
    Append(path);
    EXPECT_EQ(Summary().grdGrid.Rows(), 10) << "4 + 3 + 3, duplicates kept";
    EXPECT_EQ(Column(Summary().grdGrid, 1)[9], "Cy");
    EXPECT_EQ(bench.ui.openDialogs.back().Filter, "Lap Files (*.txt)|*.txt");
    EXPECT_EQ(bench.ui.openDialogs.back().InitDir, bench.folder.File("Data/"));
}

TEST_F(ReopenReports, SummaryWindowAppendReordersByLapsOnTheFileLayout) {
    const std::string path = Report("Sum-heat.txt", summaryFile);
    Open(path);
    bench.ui.openAnswers.push_back(
        Report("Sum-other.txt", "t\r\nh\r\n 1 \tDee\t 7 \t1:00.000\t\r\n 2 \tEve\t 4 \t0:59.000\t\r\n"));
    Summary().mnuAppend_Click();
    const Grid& g = Summary().grdGrid;
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"Name", "Dee", "Ann", "Ben", "Cy", "Eve"}))
        << "at equal laps the time texts decide, an empty one first";
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"pos", "1", "2", "3", "4", "5"}));
    Summary().mnuName_Click(); // the file layout's name column
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"Name", "Ann", "Ben", "Cy", "Dee", "Eve"}));
}

TEST_F(ReopenReports, LowercaseLapInThePathTakesTheLapBranch) {
    std::string content = "first\r\n";
    for (int i = 0; i < 30; ++i)
        content += "line" + std::to_string(i) + "\r\n";
    const std::string lapPath = Report("mylaps.txt", content);
    CountModals();
    Open(lapPath);
    const Grid& g = Laps().grdGrid;
    EXPECT_EQ(modalShows, 1);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(0, 0), "line0");
    EXPECT_EQ(g.TextMatrix(1, 14), "line29");
    EXPECT_EQ(g.Alignment(0, 3), CellAlign::Left);
    EXPECT_EQ(g.Alignment(1, 3), CellAlign::Centre);
    EXPECT_EQ(Laps().Caption, lapPath);
    EXPECT_FALSE(Laps().mnuSort.Enabled);
    EXPECT_FALSE(Summary().Visible()) << "the lap branch unloads the summary window";
    Open(Report("Laps-Race.txt", summaryFile));
    EXPECT_EQ(modalShows, 1) << "\"Laps\" with a capital L is a summary";
    EXPECT_EQ(Summary().grdGrid.Rows(), 4);
}

TEST_F(ReopenReports, BadLapFilesEndQuietlyKeepingWhatWasRead) {
    struct Case {
        std::string name;
        std::string content;
        int rows;
    } cases[] = {
        {"half.lap.txt", "t\n" + std::string(15, '\n') + "a\nb\n", 2},
        {"bin.lap.txt", std::string("\0\x01\xff,\"\"\"\n\0", 9) + std::string(40, ','), 3},
    };
    for (const Case& c : cases) {
        Open(Report(c.name, c.content));
        EXPECT_EQ(Laps().grdGrid.Rows(), c.rows) << c.name;
        EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
    }
    std::string many = "t\n";
    for (int i = 0; i < 3005 * 15; ++i)
        many += "x\n";
    Open(Report("many.lap.txt", many));
    EXPECT_EQ(Laps().grdGrid.Rows(), 3001) << "more than 3001 rows fail after row 3000";
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(ReopenReports, TooLargeFileIsRefusedWithAMessage) {
    const std::string path = Report("huge.txt", "x");
    std::filesystem::resize_file(path, kReportFileLimit + 1);
    Open(path);
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, TooLargeText(path));
}

TEST_F(ReopenReports, LongLineWithoutLineEndIsOneRow) {
    const std::string path = Report("long.txt", "title\n" + std::string(10 * 1024 * 1024, 'y'));
    Open(path);
    EXPECT_EQ(Summary().grdGrid.Rows(), 1);
    EXPECT_EQ(Summary().grdGrid.CellText(0, 0).size(), 10u * 1024 * 1024);
}

TEST_F(ReopenReports, CancelOrBlankNameLoadsNothing) {
    program.MainForm().mnuOpen_Click(); // no scripted answer: cancel
    bench.ui.openAnswers.push_back(std::string("   "));
    program.MainForm().mnuOpenLaps_Click();
    EXPECT_FALSE(program.SummaryObject().Loaded());
    EXPECT_FALSE(program.ViewLapsObject().Visible());
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(ReopenReports, ExportsReadBackGiveTheSameGrids) {
    LapRace(-1);
    Racer(1, 3, "Ann", 31);
    Racer(2, 5, "Ben, Jr", 52); // a comma splits the line when read back: as the files always did
    program.Racers.RacerName[5] = "Ben";
    SetLaps(3, 0, {4.5f, 10.25f, 11});
    SetLaps(5, 0, {5, 12});
    program.MainForm().mnuLapTimes_Click();
    bench.ui.saveAnswers.push_back(bench.folder.File("Data/export.txt"));
    Laps().mnuSave_Click();
    std::vector<std::vector<std::string>> shown;
    for (int r = 0; r < Laps().grdGrid.Rows(); ++r)
        shown.push_back(Row(Laps().grdGrid, r, 3));
    bench.ui.openAnswers.push_back(bench.folder.File("Data/export.txt"));
    program.MainForm().mnuOpenLaps_Click();
    std::vector<std::vector<std::string>> read;
    for (int r = 0; r < Laps().grdGrid.Rows(); ++r)
        read.push_back(Row(Laps().grdGrid, r, 3));
    shown.erase(shown.begin()); // the export's first grid row (the header) is skipped
    EXPECT_EQ(read, shown);

    program.MainForm().mnuSummary_Click();
    std::vector<std::vector<std::string>> summary;
    for (int r = 0; r < Summary().grdGrid.Rows(); ++r)
        summary.push_back(Row(Summary().grdGrid, r, 13));
    bench.ui.saveAnswers.push_back(bench.folder.File("Data/sumexport.txt"));
    Summary().mnuSave_Click();
    Summary().Unload();
    Open(bench.folder.File("Data/sumexport.txt"));
    std::vector<std::vector<std::string>> back;
    for (int r = 0; r < Summary().grdGrid.Rows(); ++r) {
        back.push_back(Row(Summary().grdGrid, r, 13));
        for (int c : {1, 4}) // padded to 16 in the file
            back.back()[static_cast<size_t>(c)].erase(
                back.back()[static_cast<size_t>(c)].find_last_not_of(' ') + 1);
    }
    EXPECT_EQ(back, summary);
    EXPECT_EQ(Summary().grdGrid.FixedRows(), 1);
}

} // namespace
} // namespace qv::test
