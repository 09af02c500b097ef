#include "results_fixture.h"

#include "race_results/report_reader.h"
#include "read_faults.h"

#include <algorithm>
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

// A named pipe or a device chosen as a report is not read: each command ends at once as it does for a file
// that cannot be read, without a message, and the windows keep what they showed. Neither a pipe that no one
// writes to nor a device without end (its size reads 0) holds up the program or fills its memory.
TEST_F(ReopenReports, PipesAndDevicesAreNotRead) {
    ASSERT_TRUE(std::filesystem::exists("/dev/zero"));
    const std::string shown = Report("Sum-heat.txt", summaryFile);
    Open(shown);
    const IdlePipe pipe(bench.folder.File("Data/pipe.txt"));
    const IdlePipe lapPipe(bench.folder.File("Data/pipe.lap.txt"));
    ASSERT_TRUE(pipe.Made() && lapPipe.Made());
    CountModals();
    const long long growth = PeakMemoryGrowth([&] {
        for (const std::string& path : {pipe.Path(), lapPipe.Path(), std::string("/dev/zero")}) {
            SCOPED_TRACE(path);
            Open(path);
            Append(path);
            bench.ui.openAnswers.push_back(path);
            program.MainForm().mnuOpenLaps_Click();
            EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
        }
    });
    EXPECT_FALSE(pipe.Waited()) << "a command waited for a writer on the pipe";
    EXPECT_FALSE(lapPipe.Waited()) << "a command waited for a writer on the pipe";
    EXPECT_EQ(Summary().grdGrid.Rows(), 4);
    EXPECT_EQ(Summary().Caption, shown);
    EXPECT_EQ(modalShows, 0) << "no lap-times window for what was not read";
    EXPECT_TRUE(bench.ui.messages.empty());
    if (growth >= 0) {
        EXPECT_LT(growth, 32LL << 20) << "bytes held at the peak";
    }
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

// A lap of 1000 s or more (a first crossing 17 minutes in, say) shows with its digit grouping; saved and
// opened again it is one cell in its own row, and the laps after it stay in theirs.
TEST_F(ReopenReports, LapTimesOfAThousandSecondsReadBackInTheirRows) {
    struct Case {
        int16_t lapBase;
        const char* firstLabel;
    } cases[] = {{0, "1"}, {-1, "RT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLabel);
        LapRace(c.lapBase);
        Racer(1, 3, "Ann", 31);
        Racer(2, 5, "Ben", 52);
        SetLaps(3, c.lapBase + 1, {1020, 12.5f, 1001.25f, 11});
        SetLaps(5, c.lapBase + 1, {1033.5f, 13, 12345.5f});
        program.MainForm().mnuLapTimes_Click();
        const Grid& g = Laps().grdGrid;
        ASSERT_EQ(Row(g, 2, 3), (std::vector<std::string>{c.firstLabel, "1,020.00", "1,033.50"}));
        std::vector<std::vector<std::string>> shown;
        for (int r = 1; r < g.Rows(); ++r) // the header row is not read back
            shown.push_back(Row(g, r, 4));
        bench.ui.saveAnswers.push_back(bench.folder.File("Data/long laps.txt"));
        Laps().mnuSave_Click();
        bench.ui.openAnswers.push_back(bench.folder.File("Data/long laps.txt"));
        program.MainForm().mnuOpenLaps_Click();
        std::vector<std::vector<std::string>> read;
        for (int r = 0; r < g.Rows(); ++r)
            read.push_back(Row(g, r, 4));
        ASSERT_EQ(read.size(), shown.size());
        EXPECT_EQ(read[1], (std::vector<std::string>{c.firstLabel, "1020.00", "1033.50", ""}));
        EXPECT_EQ(read[3], (std::vector<std::string>{shown[3][0], "1001.25", "12345.50", ""}));
        for (size_t r = 0; r < shown.size(); ++r) {
            for (std::string& cell : shown[r])
                if (r > 0)
                    cell.erase(std::remove(cell.begin(), cell.end(), ','), cell.end());
            EXPECT_EQ(read[r], shown[r]) << "row " << r;
        }
        Laps().mnuExit_Click();
    }
}

// A lap table opened from a file is saved with all of its racers, whatever race the program holds, and the
// saved file opens as the table showed. The window's own export comes back byte for byte, and a title line
// that holds a comma stays one line.
TEST_F(ReopenReports, LapTableReadFromAFileSavesEveryRacerItHolds) {
    std::string exported = "\r\n\t31\t52\t77\t\r\nLaps\tAnna\tBen\tCarl\t\r\n";
    for (int lap = 1; lap <= 30; ++lap)
        exported += std::to_string(lap) + "\t10." + std::to_string(10 + lap) + "\t11.00\t" +
                    (lap == 30 ? "" : "1234.50") + "\t\r\n";
    // An automatic lap file whose race title holds a comma, and a line quoted for a comma in a name.
    const std::string automatic =
        "Heat 3, A Main 12/16/2026 2:05:07 PM\r\npos\tName\tLaps\t\r\n 1 \tAnna\t 3 \t\r\n"
        " 2 \tBen\t 2 \t\r\n 3 \tCarl\t 1 \t\r\n\r\n\"Laps\tAnna   \tBen, Jr\tCarl   \t\"\r\n"
        " 0 \t4.50\t5.00\t6.00\t\r\n 1 \t10.25\t12.00\t13.00\t\r\n 2 \t11.00\t12.50\t\r\n 3 \t10.75\t\r\n"
        " 4 \t\r\n---------------------------END---------------------------------------------\r\n";
    // The lines of a file written with CR LF line ends; the last is what follows the last line end.
    const auto linesOf = [](const std::string& text) {
        std::vector<std::string> lines;
        size_t from = 0;
        for (size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
            lines.push_back(text.substr(from, end - from));
        lines.push_back(text.substr(from));
        return lines;
    };
    const std::vector<std::string> exportedLines = linesOf(exported);
    // What Save writes of the automatic file: its title line as it was, then every row it showed, each with
    // the cells of the table's four columns.
    const std::vector<std::string> automaticSaved = {
        "Heat 3, A Main 12/16/2026 2:05:07 PM",
        "pos\tName\tLaps\t\t",
        " 1 \tAnna\t 3 \t\t",
        " 2 \tBen\t 2 \t\t",
        " 3 \tCarl\t 1 \t\t",
        "\t\t\t\t",
        "\"Laps\tAnna   \tBen, Jr\tCarl   \t\"",
        " 0 \t4.50\t5.00\t6.00\t",
        " 1 \t10.25\t12.00\t13.00\t",
        " 2 \t11.00\t12.50\t\t",
        " 3 \t10.75\t\t\t",
        " 4 \t\t\t\t",
        "---------------------------END---------------------------------------------\t\t\t\t",
        ""};
    // A title of two commas: its first two items are passed over, its third is the table's first row.
    const std::string twoCommas = "Heat 3, A Main, Final" + automatic.substr(automatic.find(" 12/16"));
    std::vector<std::string> twoCommasSaved = automaticSaved;
    twoCommasSaved[0] = "Heat 3, A Main";
    twoCommasSaved.insert(twoCommasSaved.begin() + 1, " Final 12/16/2026 2:05:07 PM\t\t\t\t");
    struct Case {
        const char* what;
        const std::string& file;
        int raceRacers;                        // 0: no race run
        const std::vector<std::string>& saved; // the lines of the file Save writes
    } cases[] = {
        {"export, no race", exported, 0, exportedLines},
        {"automatic file, no race", automatic, 0, automaticSaved},
        {"automatic file, after a race of one", automatic, 1, automaticSaved},
        {"export, after a race of two", exported, 2, exportedLines},
        {"automatic file, title of two commas", twoCommas, 0, twoCommasSaved},
    };
    const auto gridRows = [this] {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < Laps().grdGrid.Rows(); ++r)
            rows.push_back(Row(Laps().grdGrid, r));
        return rows;
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.raceRacers > 0) {
            LapRace(0);
            Racer(1, 3, "Dora", 13);
            Racer(2, 5, "Emil", 15);
            SetLaps(3, 1, {10, 11});
            if (c.raceRacers > 1)
                SetLaps(5, 1, {12});
            program.MainForm().mnuLapTimes_Click();
            ASSERT_EQ(Laps().grdGrid.TextMatrix(1, 1), "Dora");
            Laps().mnuExit_Click();
        }
        const std::string original = Report("laps in " + std::to_string(n) + ".txt", c.file);
        const std::string saved = bench.folder.File("Data/laps out " + std::to_string(n++) + ".txt");
        bench.ui.openAnswers.push_back(original);
        program.MainForm().mnuOpenLaps_Click();
        const std::vector<std::vector<std::string>> first = gridRows();
        ASSERT_GE(first.size(), 5u);
        if (&c.file == &automatic) {
            // The comma splits the title line in two items, both passed over; the quoted line is one row.
            EXPECT_EQ(first[0][0], "pos");
            ASSERT_EQ(first[5][2], "Ben, Jr");
            EXPECT_EQ(first[5][3], "Carl   ");
        }
        bench.ui.saveAnswers.push_back(saved);
        Laps().mnuSave_Click();
        EXPECT_EQ(bench.ui.messages.back().text, "File " + saved + " has been saved");
        EXPECT_EQ(linesOf(bench.folder.Read(saved.substr(bench.folder.path().size() + 1))), c.saved);
        Laps().mnuExit_Click();
        bench.ui.openAnswers.push_back(saved);
        program.MainForm().mnuOpenLaps_Click();
        EXPECT_EQ(gridRows(), first);
        Laps().mnuExit_Click();
    }
}

} // namespace
} // namespace qv::test
