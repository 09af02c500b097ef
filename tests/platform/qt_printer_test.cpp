/*
 * Prints through QtPrinter and the program's own printouts to a real cupsd, then checks the jobs
 * the server received. The base fixture joins a TestBench, the printer and a Program; the fixtures
 * derived from it add a server with a default queue, with queues made from PPD texts, or with no
 * destination. A test fills race or grid data, prints, and reads the job back, starting with
 * JobText() because that call waits for the job. Lines() and ColumnOf() then compare wording and
 * alignment, and JobWords() gives positions in points. Each test has a fresh server, so its jobs
 * count from 1.
 */
#include "cups_server.h"

#include "../engine/timing_input/timing_helpers.h"

#include "common/errors.h"
#include "fakes.h"
#include "platform/qt_printer.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_control/race_tick.h"
#include "race_results/printouts.h"
#include "race_results/summary_files.h"
#include "race_results/summary_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// The text lines of a printout as pdftotext lays them out, without the empty ones, blanks squeezed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string squeezed;
        for (char c : line) {
            // pdftotext ends a page with a form feed, which would otherwise stick to the first
            // line of the next page.
            if (c == '\f')
                continue;
            // A blank is kept only after another character: "  1   12.350 " becomes "1 12.350 ",
            // and the loop below takes off the last blank.
            if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' '))
                squeezed += c;
        }
        while (!squeezed.empty() && squeezed.back() == ' ')
            squeezed.pop_back();
        if (!squeezed.empty())
            lines.push_back(squeezed);
    }
    return lines;
}

// The position where `part` begins in the line of the printout that holds `key`, or npos.
size_t ColumnOf(const std::string& text, const std::string& key, const std::string& part) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Only the first line with `key` is looked at. The position counts bytes, so multi-byte
        // letters before `part` push it up.
        if (line.find(key) != std::string::npos)
            return line.find(part);
    }
    return std::string::npos;
}

// Members are destroyed in reverse order, so the program goes before the printer and the bench
// whose parts it was given.
class QtPrinterTest : public ::testing::Test {
protected:
    TestBench bench;
    QtPrinter printer;
    std::unique_ptr<Program> program;

    QtPrinterTest() {
        Platform platform = bench.MakePlatform();
        // The rest of the platform comes from the bench; only the printer is the real one.
        platform.printer = &printer;
        program = std::make_unique<Program>(bench.folder.path(), platform);
        WriteSilentSoundOptions(bench.folder);
    }
};

// ---- A server with a default queue ----

class QtPrinterDefaultQueue : public QtPrinterTest {
protected:
    // Built after the base fixture, so the QtPrinter object already exists when CUPS_SERVER is
    // set, but no print operation of the test has run yet.
    CupsServer cups{CupsServer::Destinations::DefaultQueue};
    // A fatal failure in SetUp() makes googletest skip the test body, so no test prints without
    // its server.
    void SetUp() override { ASSERT_EQ(cups.Failure(), ""); }
};

// Places items by column number and checks three rules: an item at a column already passed starts
// a new line, an overrunning text pushes the next item down, and equal columns line up across
// lines.
TEST_F(QtPrinterDefaultQueue, LinesAtColumnsOnALandscapePage) {
    printer.SetOrientation(PageOrientation::Landscape);
    printer.SetFontSize(20);
    // Ends a line with nothing on it; Lines() drops empty lines, so the expected text starts with
    // the title.
    printer.EndLine();
    printer.PrintAt(9, "Kestrel Raceway");
    printer.EndLine();
    printer.SetFontSize(10);
    printer.PrintAt(12, "First");
    printer.PrintAt(23, "Second");
    printer.PrintAt(34, "Third");
    // Column 7 lies behind the position: the lap line begins a new line.
    printer.PrintAt(7, " 1 ");
    printer.PrintAt(12, "12.350");
    // Nothing is printed at column 23 for this lap, so 14.000 shows that a gap does not shift
    // later items.
    printer.PrintAt(34, "14.000");
    // A text that runs past the next column pushes the next item to that column of the next line.
    printer.PrintAt(7, " 2 ");
    // Starting at 12, these 32 characters run well past column 23, where the next item belongs.
    printer.PrintAt(12, "ThisNameRunsFarPastTheNextColumn");
    printer.PrintAt(23, "pushed");
    printer.EndDoc();
    ASSERT_EQ(bench.ui.messages.size(), 0u);

    const std::string text = cups.JobText(1);
    ASSERT_FALSE(text.empty()) << "no job arrived";
    EXPECT_EQ(Lines(text),
              (std::vector<std::string>{"Kestrel Raceway", "First Second Third", "1 12.350 14.000",
                                        "2 ThisNameRunsFarPastTheNextColumn", "pushed"}));
    // Columns line up across lines: the lap times stand under their position's header.
    EXPECT_EQ(ColumnOf(text, "First", "First"), ColumnOf(text, "12.350", "12.350"));
    EXPECT_EQ(ColumnOf(text, "First", "Third"), ColumnOf(text, "12.350", "14.000"));
    // Both were printed at column 23, one of them on a line of its own after the overrun.
    EXPECT_EQ(ColumnOf(text, "pushed", "pushed"), ColumnOf(text, "First", "Second"));
    const std::string info = cups.JobInfo(1);
    // Stays 0 if no number can be read, which fails the comparison below.
    int pages = 0;
    std::sscanf(info.c_str() + info.find("Pages:"), "Pages: %d", &pages);
    EXPECT_EQ(pages, 1) << info;
    // pdfinfo gives the page size as "w x h pts": landscape is the wider one.
    const size_t at = info.find("Page size:");
    // Must hold before `at` is used as an offset into the text.
    ASSERT_NE(at, std::string::npos) << info;
    double width = 0, height = 0;
    std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height);
    EXPECT_GT(width, height) << info;
}

// Prints 120 laps without ending a line by hand: each return to column 7 starts the next one, and
// the page breaks come from the printer.
TEST_F(QtPrinterDefaultQueue, LongTableRunsOnToTheNextPages) {
    printer.SetOrientation(PageOrientation::Landscape);
    printer.SetFontSize(10);
    for (int lap = 1; lap <= 120; ++lap) {
        printer.PrintAt(7, " " + std::to_string(lap) + " ");
        printer.PrintAt(20, "Lap" + std::to_string(lap));
    }
    printer.EndDoc();
    const std::string text = cups.JobText(1);
    const std::vector<std::string> lines = Lines(text);
    // Exactly 120 lines means that no lap was lost or printed twice at a page break.
    ASSERT_EQ(lines.size(), 120u) << text;
    for (int lap = 1; lap <= 120; ++lap)
        EXPECT_EQ(lines[static_cast<size_t>(lap - 1)], std::to_string(lap) + " Lap" + std::to_string(lap));
    const std::string info = cups.JobInfo(1);
    int pages = 0;
    std::sscanf(info.c_str() + info.find("Pages:"), "Pages: %d", &pages);
    // 120 lines of 10-point type need roughly 1200 points, while a landscape Letter or A4 page is
    // about 600 high, so one page cannot hold them.
    EXPECT_GE(pages, 2) << info;
}

// Checks the printed lap table line by line for two racers whose finishing order is the reverse of
// their flag order.
TEST_F(QtPrinterDefaultQueue, LapTableOfARace) {
    Program& p = *program;
    p.Settings.TrackName = "Kestrel Raceway";
    p.RaceTitle = "3 Lap Race";
    // Flags such as this one hold -1 for true.
    p.Format.IsLapRace = -1;
    p.Settings.LapBase = -1;
    // Sets the count of every flag to -1 first; the two racers of this race get theirs below.
    for (int f = 1; f <= FlagCount; ++f)
        p.Race.LapCount[f] = -1;
    p.Racers.RacerName[1] = "Anna";
    p.Racers.RacerName[2] = "Benedictus Long";
    p.Racers.RacerNameId[1] = 1234;
    p.Racers.RacerNameId[2] = 5678;
    // Row 1 holds racer 2, so Benedictus must fill the column "First" and Anna the column
    // "Second".
    p.Race.RacerAtRow[1] = 2;
    p.Race.RacerAtRow[2] = 1;
    // Element 0 does not appear in the expected table: lap 1 is element 1, here 10.25.
    p.Race.LapTimesArray[2] = {1.5f, 10.25f, 10.5f, 10.75f};
    // The 0.0 of lap 2 prints as an empty cell, so the expected line for that lap is "2 10.500"
    // with one time.
    p.Race.LapTimesArray[1] = {1.75f, 11.0f, 0.0f, 11.5f};
    p.Race.LapCount[2] = 3;
    p.Race.LapCount[1] = 3;
    p.MainForm().PrintLaps();
    ASSERT_TRUE(bench.ui.messages.empty()) << bench.ui.messages[0].text;
    const std::string text = cups.JobText(1);
    const std::vector<std::string> lines = Lines(text);
    // Guards the fixed indexes up to lines[8] below.
    ASSERT_GE(lines.size(), 9u) << text;
    EXPECT_EQ(lines[0], "Kestrel Raceway");
    EXPECT_EQ(lines[1], "Lap Times, 3 Lap Race");
    EXPECT_EQ(lines[2], "Dec. 16 2026, 14:05");
    EXPECT_EQ(lines[3], "First Second");
    // Positions without a racer print as "ID 0", so only the beginning of the line is compared.
    EXPECT_EQ(lines[4].rfind("ID 5678 ID 1234 ID 0 ID 0", 0), 0u) << lines[4];
    // "Benedictus Long" is cut to its first nine characters.
    EXPECT_EQ(lines[5], "Benedictu Anna");
    EXPECT_EQ(lines[6], "1 10.250 11.000");
    EXPECT_EQ(lines[7], "2 10.500");
    EXPECT_EQ(lines[8], "3 10.750 11.500");
    EXPECT_EQ(ColumnOf(text, "First", "Second"), ColumnOf(text, "11.000", "11.000"));
}

// Mixes UTF-8 text with a name in an 8-bit encoding, and expects both to come out of the PDF as
// proper UTF-8.
TEST_F(QtPrinterDefaultQueue, AccentedNamesPrintAsTheyShowTypedOrFromAnOlderFile) {
    Program& p = *program;
    // The literal is split before the "d" because a hex escape takes in every hex digit after it:
    // "\xB3d" would be read as one escape.
    p.Settings.TrackName = "Caf\xC3\xA9 Raceway \xE2\x80\x94 \xC5\x81\xC3\xB3"
                           "d\xC5\xBA"; // typed: UTF-8
    p.RaceTitle = "3 Lap Race";
    p.Format.IsLapRace = -1;
    p.Settings.LapBase = -1;
    for (int f = 1; f <= FlagCount; ++f)
        p.Race.LapCount[f] = -1;
    p.Racers.RacerName[1] = "J\xF6rg";                                      // an older 8-bit roster
    p.Racers.RacerName[2] = "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82towski"; // cut to nine characters
    p.Race.RacerAtRow[1] = 2;
    p.Race.RacerAtRow[2] = 1;
    p.Race.LapTimesArray[2] = {1.5f, 10.25f};
    p.Race.LapTimesArray[1] = {1.75f, 11.0f};
    p.Race.LapCount[2] = 1;
    p.Race.LapCount[1] = 1;
    p.MainForm().PrintLaps();
    ASSERT_TRUE(bench.ui.messages.empty()) << bench.ui.messages[0].text;
    const std::vector<std::string> lines = Lines(cups.JobText(1));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Caf\xC3\xA9 Raceway \xE2\x80\x94 \xC5\x81\xC3\xB3"
                        "d\xC5\xBA");
    // The name is cut by characters, not bytes: its first nine characters take twelve bytes here.
    // The lone byte F6 comes back as the two bytes of "ö".
    EXPECT_EQ(lines[5], "\xC5\x81ukasz \xC5\xBB\xC3\xB3 J\xC3\xB6rg");
}

// Fills the summary window's grid by hand and prints it, so the expected page depends on the print
// code and not on race results.
TEST_F(QtPrinterDefaultQueue, SummaryWindowsGrid) {
    Program& p = *program;
    p.Settings.TrackName = "Kestrel Raceway";
    p.MainForm().lblRaceFormat.Caption = "3 Lap Race";
    Grid& grid = p.Summary().grdGrid;
    // Row 0 holds the headings. The 77 over column 1 appears nowhere else in the data, so its
    // absence from the page shows that the column is left out.
    const std::vector<std::vector<std::string>> rows = {
        {"Pos", "77", "Name", "Laps", " Time", "lag1st", "Lag", "Best", "AVG", "Med", "Crash", "Crash%"},
        {"1", "2", "Anna", "3", "0:31.250", "", "", "10.25", "10.42", "10.50", "0", "0"},
        {"2", "1", "Benedictus", "3", "0:34.000", "2.75", "2.75", "11.00", "11.33", "11.50", "1", "33"}};
    grid.SetRows(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            grid.SetTextMatrix(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    p.Summary().mnuPrint_Click();
    ASSERT_TRUE(bench.ui.messages.empty()) << bench.ui.messages[0].text;
    // The grid must still be showing after the printout.
    EXPECT_TRUE(grid.Visible);
    const std::string text = cups.JobText(1);
    // Empty cells leave no trace in the squeezed lines: Anna has no lag values, so 10.25 follows
    // her time directly.
    EXPECT_EQ(Lines(text), (std::vector<std::string>{
                               "Kestrel Raceway", "Summary, 3 Lap Race", "261216_1405 Sorted by Position",
                               "Pos Name Laps Time lag1st Lag Best AVG Med Crash Crash%",
                               "1 Anna 3 0:31.250 10.25 10.42 10.50 0 0",
                               "2 Benedictus 3 0:34.000 2.75 2.75 11.00 11.33 11.50 1 33"}))
        << text;
    // The flag numbers of column 1 are not printed; each cell stands under its heading.
    EXPECT_EQ(text.find("77"), std::string::npos);
    // Taken from the second racer, whose lag cells are filled, so that each column before Best is
    // in use.
    EXPECT_EQ(ColumnOf(text, "lag1st", "Name"), ColumnOf(text, "Benedictus", "Benedictus"));
    EXPECT_EQ(ColumnOf(text, "lag1st", "Best"), ColumnOf(text, "Benedictus", "11.00"));
    EXPECT_LT(ColumnOf(text, "lag1st", "lag1st"), ColumnOf(text, "lag1st", "Lag "));
}

// A report file and the window's own export, opened in the summary window and printed, print as the race's
// own summary does: each racer on one line with its name, every cell under its heading.
TEST_F(QtPrinterDefaultQueue, ReopenedReportsPrintAsTheRacesOwnSummary) {
    Program& p = *program;
    p.Settings.TrackName = "Kestrel Raceway";
    p.MainForm().lblRaceFormat.Caption = "3 Lap Race";
    p.RaceTitle = "3 Lap Race";
    p.Format.IsLapRace = -1;
    // Sets up the race first; the names below then replace those of its three racers.
    PutThreeRacerRace(p);
    p.Racers.RacerName[1] = "Benedictus";
    p.Racers.RacerName[2] = "Cy Young";
    p.Racers.RacerName[3] = "Anna";
    const std::string report = bench.folder.File("Data/Sum-3 Lap Race.txt");
    SaveSummaryToFile(p, report);
    p.MainForm().mnuSummary_Click();
    const std::string ownExport = bench.folder.File("Data/Sum_3 Lap Race.txt");
    // The export is made from the grid while it still shows the race; opening a file below
    // replaces what it holds.
    bench.folder.Write("Data/Sum_3 Lap Race.txt", SummaryExportText(p.Summary().grdGrid, p.RaceTitle));
    // This is job 1, the pattern that jobs 2 and 3 from the loop below are compared with.
    p.Summary().mnuPrint_Click();
    for (const std::string& path : {report, ownExport}) {
        // Queues the answer that the open dialog will get, so the click below opens this file.
        bench.ui.openAnswers.push_back(path);
        p.MainForm().mnuOpen_Click();
        // The caption shows that the file was really opened; otherwise the old grid would be
        // printed and pass as a match.
        ASSERT_EQ(p.Summary().Caption, path);
        p.Summary().mnuPrint_Click();
    }
    ASSERT_TRUE(bench.ui.messages.empty()) << bench.ui.messages[0].text;
    const std::string own = cups.JobText(1);
    const std::vector<std::string> ownLines = Lines(own);
    // Three title lines, one of headings and three racers.
    ASSERT_EQ(ownLines.size(), 7u) << own;
    ASSERT_EQ(ownLines[4].rfind("1 Anna 4 0:47.000 ", 0), 0u) << own;
    for (int job : {2, 3}) {
        SCOPED_TRACE(job == 2 ? "report file" : "own export");
        const std::string text = cups.JobText(job);
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), ownLines.size()) << text;
        // Only the lines from index 4 on, the racers, must be equal; titles and headings may be
        // worded differently.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
                  std::vector<std::string>(ownLines.begin() + 4, ownLines.end()))
            << text;
        for (const char* name : {"Anna", "Benedictus", "Cy Young"})
            EXPECT_EQ(ColumnOf(text, name, name), ColumnOf(own, name, name)) << name;
        EXPECT_EQ(ColumnOf(text, "Crash%", "Name"), ColumnOf(own, "Crash%", "Name"));
        // The report's numbers keep the blank before them, so a cell may show one place further right.
        EXPECT_NEAR(static_cast<double>(ColumnOf(text, "Benedictus", "0:44.500")),
                    static_cast<double>(ColumnOf(text, "Crash%", "Time")), 1)
            << text;
    }
}

// Names too wide for the Name column, of ordinary letters or of wide ones, are cut to it: every racer's cells
// stand on one printed line, in the window's own layout, in a report opened again and in the summary printed
// at race end, and each name ends before the Laps column.
TEST_F(QtPrinterDefaultQueue, LongNamesKeepEachRacersCellsOnOneLine) {
    Program& p = *program;
    p.Settings.TrackName = "Kestrel Raceway";
    p.MainForm().lblRaceFormat.Caption = "3 Lap Race";
    p.RaceTitle = "3 Lap Race";
    p.Format.IsLapRace = -1;
    PutThreeRacerRace(p);
    // The race finishes in the order of flags 3, 1, 2, so the names are given to those flags to
    // match positions 1 to 3.
    const std::array<std::string, 3> names = {"Carla Longname", "WWWWWWWWWWWW", "Anna"}; // positions 1..3
    p.Racers.RacerName[3] = names[0];
    p.Racers.RacerName[1] = names[1];
    p.Racers.RacerName[2] = names[2];
    const std::string report = bench.folder.File("Data/Sum-3 Lap Race.txt");
    SaveSummaryToFile(p, report);
    p.MainForm().mnuSummary_Click();
    p.Summary().mnuPrint_Click();
    bench.ui.openAnswers.push_back(report);
    p.MainForm().mnuOpen_Click();
    ASSERT_EQ(p.Summary().Caption, report);
    p.Summary().mnuPrint_Click();
    // Prints job 3 from the race itself, after the window has been used for the reopened report.
    SummaryPrintAuto(p);
    ASSERT_TRUE(bench.ui.messages.empty()) << bench.ui.messages[0].text;
    const std::array<const char*, 3> jobs = {"the window's own layout", "a report file",
                                             "the summary printed at race end"};
    for (int job : {1, 2, 3}) {
        SCOPED_TRACE(jobs[static_cast<size_t>(job - 1)]);
        const std::string text = cups.JobText(job);
        ASSERT_FALSE(text.empty()) << "no job arrived";
        const std::vector<CupsServer::Word> words = cups.JobWords(job);
        const CupsServer::Word* header = nullptr; // the table's "Crash%" heading
        const CupsServer::Word* laps = nullptr;   // and its "Laps" heading
        for (const CupsServer::Word& w : words) {
            // Takes the first match only, so a later word of the same text cannot move the
            // reference point.
            if (w.text == "Crash%" && header == nullptr)
                header = &w;
            if (w.text == "Laps" && laps == nullptr)
                laps = &w;
        }
        ASSERT_TRUE(header != nullptr && laps != nullptr) << text;
        // The two headings must share a line, since header gives the height and laps the left edge
        // for the checks below.
        ASSERT_NEAR(laps->yMax, header->yMax, 0.5) << text;
        // The table lines below the headings: one per racer.
        std::vector<double> baselines;
        // Collects the distinct heights of the words below the headings, counting those within
        // half a point as one. A name that wrapped would add a fourth.
        for (const CupsServer::Word& w : words) {
            if (w.yMax < header->yMax + 0.5)
                continue;
            if (std::none_of(baselines.begin(), baselines.end(),
                             [&w](double b) { return std::abs(b - w.yMax) < 0.5; }))
                baselines.push_back(w.yMax);
        }
        EXPECT_EQ(baselines.size(), 3u) << text;
        // Each racer's time and the first word of its name on the same line, the name clear of the Laps
        // column.
        const std::array<const char*, 3> times = {"0:47.000", "0:44.500", "0:09.000"};
        // names and times are both in finishing order, so index k means the same racer in each.
        for (size_t k = 0; k < names.size(); ++k) {
            SCOPED_TRACE(names[k]);
            const auto time = std::find_if(words.begin(), words.end(),
                                           [&](const CupsServer::Word& w) { return w.text == times[k]; });
            ASSERT_NE(time, words.end()) << text;
            // "Carla Longname" gives "Carla". For "Anna" find returns npos, and substr then takes
            // the whole name.
            const std::string first = names[k].substr(0, names[k].find(' '));
            const auto name = std::find_if(words.begin(), words.end(), [&](const CupsServer::Word& w) {
                // Accepts a name cut short: the printed word must be the beginning of the first
                // word and have at least five letters, or all of a shorter one, such as the four
                // of "Anna".
                return w.text.size() >= std::min<size_t>(first.size(), 5) && first.rfind(w.text, 0) == 0;
            });
            ASSERT_NE(name, words.end()) << text;
            EXPECT_NEAR(name->yMax, time->yMax, 0.5) << text;
            for (const CupsServer::Word& w : words) {
                // Covers whatever starts left of the Laps heading on this racer's line, the
                // position number as well as the words of the name.
                if (std::abs(w.yMax - time->yMax) < 0.5 && w.xMin < laps->xMin) {
                    EXPECT_LT(w.xMax, laps->xMin) << w.text;
                }
            }
        }
        // The ordinary long name may lose its end but not its first word.
        EXPECT_NE(text.find("Carla"), std::string::npos) << text;
    }
}

// CUPS itself takes jobs for a stopped queue and holds them, so the error has to come from the
// printer class, before anything is sent.
TEST_F(QtPrinterDefaultQueue, StoppedQueueIsAPrinterError) {
    ASSERT_TRUE(cups.Command(std::string("cupsdisable ") + CupsServer::QueueName));
    printer.SetOrientation(PageOrientation::Landscape);
    printer.PrintAt(1, "held");
    try {
        printer.EndDoc();
        // Reached only when EndDoc() returns without throwing.
        ADD_FAILURE() << "a stopped queue took the job";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Number(), errPrinterError);
    }
    // No file in the spool shows that the document was turned away rather than left waiting.
    EXPECT_EQ(cups.JobCount(), 0);
}

// Here the queue is running but does not accept jobs, a separate setting in CUPS from being
// stopped.
TEST_F(QtPrinterDefaultQueue, QueueRefusingJobsIsAPrinterError) {
    ASSERT_TRUE(cups.Command(std::string("cupsreject ") + CupsServer::QueueName));
    printer.SetOrientation(PageOrientation::Landscape);
    printer.PrintAt(1, "refused");
    EXPECT_THROW(printer.EndDoc(), EngineError);
    EXPECT_EQ(cups.JobCount(), 0);
}

// After KillDoc() the same printer object must start a clean document: the job holds "sent" alone,
// and it is the only one.
TEST_F(QtPrinterDefaultQueue, DroppedDocumentIsNeverSent) {
    printer.SetOrientation(PageOrientation::Landscape);
    printer.PrintAt(1, "dropped");
    printer.KillDoc();
    printer.SetOrientation(PageOrientation::Landscape);
    printer.PrintAt(1, "sent");
    printer.EndDoc();
    EXPECT_EQ(Lines(cups.JobText(1)), std::vector<std::string>{"sent"});
    EXPECT_EQ(cups.JobCount(), 1);
}

// The race end of a demo lap race with Auto Print and Auto Save on: the summary goes to the printer, the
// report files to the data folder.
TEST_F(QtPrinterDefaultQueue, DemoLapRaceEndPrintsTheSummary) {
    Program& p = *program;
    // The format file has to be in place before the form is opened; the check on RaceLaps shows
    // that its 3 laps were loaded.
    WriteLapRaceFormat(bench.folder, 3);
    p.RaceFormatForm();
    ASSERT_EQ(p.Format.RaceLaps, 3);
    p.RaceTitle = "Demo - 3 Lap Race";
    p.Settings.TrackName = "Kestrel Raceway";
    p.Settings.DemoMode = -1;
    p.Settings.LapBase = -1;
    p.Settings.AutoPrint = 1;
    p.Settings.AutoSave = 1;
    p.SortLabel = " Position";
    SetMinimumLapText(p, "2");
    LoadRosterLines(p, bench.folder, {"1000001 Anna", "1000002 Benedictus Longname", "1000003 Cy"});
    // Passes the bench's timer ticks to the program's race tick, so the race runs as fast as the
    // loop below can drive it.
    bench.raceTimer.SetHandler([&p](int32_t ms) { Timer1_Timer(p, ms); });
    StartRaceNow(p);
    // Ends when the race switches its timer off. The bound of 120000 on the race clock turns a
    // race that never finishes into a failure of the next check instead of a hang.
    while (bench.raceTimer.Enabled() && p.Race.RaceClockMs < 120000)
        bench.raceTimer.Tick(10);
    ASSERT_EQ(p.Race.RaceOver, 1);

    const std::string text = cups.JobText(1);
    const std::vector<std::string> lines = Lines(text);
    // Four lines of titles and headings, then three racers.
    ASSERT_EQ(lines.size(), 4u + 3u) << text;
    EXPECT_EQ(lines[0], "Kestrel Raceway");
    EXPECT_EQ(lines[1], "Summary,");
    EXPECT_EQ(lines[2], "Dec-16, 14:05 Sorted by Position");
    EXPECT_EQ(lines[3], "POS Name Laps Time Lag1st Lag Best AVG MED Crash Crash%");
    const RaceState& race = p.Race;
    // The demo decides the finishing order, so names and lap counts are read from the race state
    // and not written down here.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("position " + std::to_string(k));
        const int f = race.RacerAtRow[k];
        const std::string& line = lines[static_cast<size_t>(3 + k)];
        // Names are cut to twelve characters: "Benedictus Longname" prints as "Benedictus L".
        EXPECT_EQ(line.rfind(std::to_string(k) + " " + p.Racers.RacerName[f].substr(0, 12) + " " +
                                 std::to_string(race.LapCount[f]) + " ",
                             0),
                  0u)
            << line;
        // The columns of each racer line stand under their headings.
        EXPECT_EQ(ColumnOf(text, p.Racers.RacerName[f].substr(0, 12), p.Racers.RacerName[f].substr(0, 3)),
                  ColumnOf(text, "POS", "Name"));
    }
    EXPECT_TRUE(bench.folder.Exists("Data/Sum-Demo - 3 Lap Race261216_1405.txt"));
    EXPECT_TRUE(bench.folder.Exists("Data/Laps-Demo - 3 Lap Race261216_1405.txt"));
}

// ---- Queues with their own page size and printable area ----

// A PostScript-style description of a printer whose default paper is `size` and which cannot print within
// `margin` points of the paper's edges.
std::string Ppd(const std::string& size, double margin) {
    // Width and height are in points, 72 to the inch, for the upright sheet.
    struct Paper {
        const char* name;
        double width, height;
    };
    const Paper papers[] = {{"Letter", 612, 792}, {"A4", 595, 842}};
    std::ostringstream ppd;
    // The cupsFilter line with "-" declares that the printer takes PDF as it is, with no filter
    // program to run.
    ppd << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"QVTEST.PPD\"\n*Manufacturer: \"Test\"\n"
           "*Product: \"(Test)\"\n*ModelName: \"Test Printer\"\n*ShortNickName: \"Test Printer\"\n"
           "*NickName: \"Test Printer\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
           "*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
           "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
           "*cupsFilter: \"application/vnd.cups-pdf 0 -\"\n"
           "*OpenUI *PageSize: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: "
        << size << "\n";
    // Both papers are offered in each description; only the default entries depend on `size`.
    for (const Paper& p : papers)
        ppd << "*PageSize " << p.name << ": \"<</PageSize[" << p.width << " " << p.height
            << "]>>setpagedevice\"\n";
    ppd << "*CloseUI: *PageSize\n*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
           "*DefaultPageRegion: "
        << size << "\n";
    for (const Paper& p : papers)
        ppd << "*PageRegion " << p.name << ": \"<</PageSize[" << p.width << " " << p.height
            << "]>>setpagedevice\"\n";
    ppd << "*CloseUI: *PageRegion\n*DefaultImageableArea: " << size << "\n";
    // The four numbers are left, bottom, right and top: Letter with a margin of 36 gives "36 36
    // 576 756".
    for (const Paper& p : papers)
        ppd << "*ImageableArea " << p.name << ": \"" << margin << " " << margin << " " << p.width - margin
            << " " << p.height - margin << "\"\n";
    ppd << "*DefaultPaperDimension: " << size << "\n";
    for (const Paper& p : papers)
        ppd << "*PaperDimension " << p.name << ": \"" << p.width << " " << p.height << "\"\n";
    return ppd.str();
}

// The server starts without a queue, so that a test can add one per paper and print to each from
// the same server.
class QtPrinterPaper : public QtPrinterTest {
protected:
    CupsServer cups{CupsServer::Destinations::None};
    void SetUp() override { ASSERT_EQ(cups.Failure(), ""); }

    // A lap race of fourteen racers with long names and seven-digit numbers, ranked in flag order.
    void FourteenRacers() {
        Program& p = *program;
        p.Settings.TrackName = "Kestrel Raceway";
        p.RaceTitle = "10 Lap Race";
        p.Format.IsLapRace = -1;
        p.Settings.LapBase = 0;
        for (int f = 1; f <= FlagCount; ++f) {
            p.Racers.RacerName[f] = "Wolfgangus Maximilian " + std::to_string(f);
            // The field is 16 bits wide; 20014, the largest value here, stays within its limit of
            // 32767.
            p.Racers.RacerNameId[f] = static_cast<int16_t>(20000 + f);
            p.Race.RacerAtRow[f] = static_cast<int16_t>(f);
            // Eighths are exact in a float, so the times print without rounding: flag 14 gets 100
            // + 14/8 = 101.750.
            for (int lap = 1; lap <= 10; ++lap)
                p.Race.LapTimesArray[f][static_cast<size_t>(lap)] = 100.0f + static_cast<float>(f) / 8.0f;
            p.Race.LapCount[f] = 10;
        }
    }
};

// For each paper it prints the widest lap table and a summary with full cells, and checks that no
// word leaves the printable width.
TEST_F(QtPrinterPaper, LapTableFitsThePrintableWidthOfTheDefaultPrintersPaper) {
    struct Case {
        const char* size;
        double margin;
        double width, height; // of the landscape page
    };
    const Case cases[] = {{"A4", 12, 842, 595}, {"Letter", 36, 792, 612}};
    // Runs on through both papers, as the server numbers its jobs in one row: A4 gives jobs 1 and
    // 2, Letter 3 and 4.
    int job = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string queue = std::string("Test") + c.size;
        // Makes the new queue the default, so the printouts that follow must pick up its paper
        // without being told.
        ASSERT_EQ(cups.AddDefaultQueue(queue, Ppd(c.size, c.margin)), "");
        FourteenRacers();
        program->MainForm().PrintLaps();
        ASSERT_TRUE(bench.ui.messages.empty()) << bench.ui.messages[0].text;
        const std::string text = cups.JobText(++job);
        EXPECT_NE(text.find("Fourteenth"), std::string::npos) << text;
        const std::vector<CupsServer::Word> words = cups.JobWords(job);
        ASSERT_FALSE(words.empty());
        // Shows that the paper came from the queue: A4 on its side is 842 points wide, Letter 792.
        EXPECT_NEAR(words[0].pageWidth, c.width, 1) << "the queue's own paper, landscape";
        EXPECT_NEAR(words[0].pageHeight, c.height, 1);
        std::string outside;
        for (const CupsServer::Word& w : words) {
            // The allowed range is 12 to 830 for A4 and 36 to 756 for Letter.
            if (w.xMin < c.margin || w.xMax > c.width - c.margin)
                outside += w.text + " (" + std::to_string(w.xMin) + ".." + std::to_string(w.xMax) + ") ";
        }
        EXPECT_EQ(outside, "") << "words beyond the printable area " << c.margin << ".."
                               << c.width - c.margin;
        // The fourteenth position's header, number, name and times all stand in its column.
        int inLastColumn = 0;
        // Each match adds 1. The values belong to position 14 alone; position 13, for instance,
        // has 20013 and 101.625.
        for (const CupsServer::Word& w : words)
            inLastColumn += w.text == "Fourteenth" || w.text == "20014" || w.text == "101.750";
        // One heading, one number and ten lap times.
        EXPECT_EQ(inLastColumn, 1 + 1 + 10);

        // The summary printouts go to the same paper and fit as well.
        Grid& grid = program->Summary().grdGrid;
        grid.SetRows(3);
        const std::vector<std::string> header = {"Pos", "77",   "Name", "Laps", " Time", "lag1st",
                                                 "Lag", "Best", "AVG",  "Med",  "Crash", "Crash%"};
        for (size_t col = 0; col < header.size(); ++col) {
            grid.SetTextMatrix(0, static_cast<int>(col), header[col]);
            // Wide values in each cell put the columns under the most strain; column 2 is the
            // name.
            grid.SetTextMatrix(1, static_cast<int>(col), col == 2 ? "Wolfgangus Maximilian" : "1234.567");
            grid.SetTextMatrix(2, static_cast<int>(col), col == 2 ? "Benedictus" : "99:59.999");
        }
        program->Summary().mnuPrint_Click();
        ASSERT_TRUE(bench.ui.messages.empty()) << bench.ui.messages[0].text;
        const std::string summary = cups.JobText(++job);
        EXPECT_NE(summary.find("Crash%"), std::string::npos) << summary;
        for (const CupsServer::Word& w : cups.JobWords(job)) {
            EXPECT_NEAR(w.pageWidth, c.width, 1);
            EXPECT_TRUE(w.xMin >= c.margin && w.xMax <= c.width - c.margin) << w.text;
        }
        program->Summary().Unload();
    }
}

// Ordinary names of nine letters and more are wider than a column of the condensed font: each is cut to what
// fits its column, so the name line stays one line, under the ID line and apart name from name. Names that
// fit print whole, a name of two words on the same line too.
TEST_F(QtPrinterPaper, LapTableNamesStayOnOneLineUnderTheIds) {
    // One name per flag. "Ann" and "Li Wei" are the two expected to print whole; the others may be
    // cut.
    const std::array<const char*, FlagCount> names = {
        "Gwendolyn",  "Montgomery", "Christopher", "Maximilian", "Wilhelmina", "Bartholomew", "Ann",
        "Jacqueline", "Sebastian",  "Li Wei",      "Anastasia",  "Frederick",  "Guinevere",   "Evangeline"};
    struct Case {
        const char* size;
        double margin;
    };
    const Case cases[] = {{"A4", 12}, {"Letter", 36}};
    int job = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_EQ(cups.AddDefaultQueue(std::string("Names") + c.size, Ppd(c.size, c.margin)), "");
        // Supplies the race; the loop after it replaces the names only.
        FourteenRacers();
        for (int f = 1; f <= FlagCount; ++f)
            program->Racers.RacerName[f] = names[static_cast<size_t>(f - 1)];
        program->MainForm().PrintLaps();
        ASSERT_TRUE(bench.ui.messages.empty()) << bench.ui.messages[0].text;
        ASSERT_FALSE(cups.JobText(++job).empty()) << "no job arrived";
        const std::vector<CupsServer::Word> words = cups.JobWords(job);
        // Each position's "ID" word, and the words of its name: the beginning of the name, or the whole of
        // its second word.
        std::vector<const CupsServer::Word*> ids, nameWords;
        std::array<std::string, FlagCount> printed;
        for (const CupsServer::Word& w : words) {
            if (w.text == "ID")
                ids.push_back(&w);
            for (size_t k = 0; k < names.size(); ++k) {
                const std::string name = names[k];
                // True when the word is the beginning of this name. At least two letters are asked
                // for, so a stray single letter does not count.
                const bool first = w.text.size() >= 2 && name.rfind(w.text, 0) == 0 && w.text != "ID";
                const bool second = name == "Li Wei" && w.text == "Wei";
                if (first || second) {
                    nameWords.push_back(&w);
                    // Joins the pieces in the order they are found, so "Li" and "Wei" become "Li
                    // Wei" again.
                    printed[k] += (printed[k].empty() ? "" : " ") + w.text;
                }
            }
        }
        ASSERT_EQ(ids.size(), static_cast<size_t>(FlagCount));
        for (size_t k = 0; k < names.size(); ++k) {
            SCOPED_TRACE(names[k]);
            // A cut name must keep seven letters, so "Gwendolyn" shows at least "Gwendol"; shorter
            // names must be complete.
            EXPECT_GE(printed[k].size(), std::min<size_t>(std::strlen(names[k]), 7)) << "cut short";
        }
        EXPECT_EQ(printed[6], "Ann");
        EXPECT_EQ(printed[9], "Li Wei");
        // One word for each name and one more for "Wei".
        ASSERT_EQ(nameWords.size(), static_cast<size_t>(FlagCount + 1));
        // Sorting both lists from left to right lets the names be paired with the IDs by order.
        std::sort(nameWords.begin(), nameWords.end(),
                  [](const CupsServer::Word* a, const CupsServer::Word* b) { return a->xMin < b->xMin; });
        std::sort(ids.begin(), ids.end(),
                  [](const CupsServer::Word* a, const CupsServer::Word* b) { return a->xMin < b->xMin; });
        // One baseline for every name, one line below the IDs; each name in its column, clear of the next.
        const double baseline = nameWords[0]->yMax, idBaseline = ids[0]->yMax;
        const double lineHeight = ids[0]->yMax - ids[0]->yMin;
        // position counts columns and n counts words. "Li" is n 9 and position 9, "Wei" is n 10
        // and skipped, so "Anastasia" at n 11 is held against ids[10].
        for (size_t n = 0, position = 0; n < nameWords.size(); ++n) {
            const CupsServer::Word& w = *nameWords[n];
            SCOPED_TRACE(w.text);
            EXPECT_NEAR(w.yMax, baseline, 0.5);
            if (w.text == "Wei")
                continue;
            EXPECT_NEAR(w.xMin, ids[position]->xMin, 0.5) << "under its ID";
            if (n + 1 < nameWords.size()) {
                // For "Li" the next word is "Wei", so the two halves of that name must not run
                // together either.
                EXPECT_LT(w.xMax, nameWords[n + 1]->xMin) << "apart from the next name";
            }
            ++position;
        }
        // Heights grow downwards, so the names lie below the IDs, by more than half a line and
        // less than one and a half: exactly the next line.
        EXPECT_GT(baseline, idBaseline + 0.5 * lineHeight);
        EXPECT_LT(baseline, idBaseline + 1.5 * lineHeight) << "the line right under the IDs";
    }
}

// ---- A server without any destination ----

class QtPrinterNoDestination : public QtPrinterTest {
protected:
    // With CUPS_SERVER pointing at this empty server, printers set up on the machine are not seen.
    CupsServer cups{CupsServer::Destinations::None};
    void SetUp() override { ASSERT_EQ(cups.Failure(), ""); }
};

// The missing printer is reported by the first call on a document, before any text is placed.
TEST_F(QtPrinterNoDestination, FirstOperationFindsNoPrinter) {
    try {
        printer.SetOrientation(PageOrientation::Landscape);
        ADD_FAILURE() << "a printer was found";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Number(), errPrinterInfo);
    }
    // Dropping a document that never began must be harmless, so that error handling can call it.
    EXPECT_NO_THROW(printer.KillDoc());
}

// Runs the three printouts in turn; each must end in one message box and leave the program able to
// go on to the next.
TEST_F(QtPrinterNoDestination, PrintoutsGiveTheirMessagesAndTheProgramGoesOn) {
    program->MainForm().PrintLaps();
    SummaryPrintAuto(*program);
    program->Summary().mnuPrint_Click();
    // Messages are kept in the order shown: 0 from PrintLaps(), 1 from SummaryPrintAuto(), 2 from
    // the window's print command.
    ASSERT_EQ(bench.ui.messages.size(), 3u);
    EXPECT_EQ(bench.ui.messages[2].text, "There was a problem printing to your printer.");
    // The failed printout must leave the grid showing, just as a successful one does.
    EXPECT_TRUE(program->Summary().grdGrid.Visible);
    EXPECT_EQ(bench.ui.messages[0].text, "There was a problem printing to your printer.");
    EXPECT_EQ(
        bench.ui.messages[1].text,
        "Error 484 (Problem getting printer information from the system. Make sure the printer is set up "
        "correctly.) in procedure SummaryPrintAuto of Module modSaveData");
    EXPECT_EQ(cups.JobCount(), 0);
}

// No printer at the end of a demo lap race with Auto Print and Auto Save on: the printout's error box waits
// for an answer, and the race's report files are already in the data folder while it does.
TEST_F(QtPrinterNoDestination, RaceEndWritesTheReportFilesBeforeThePrinterErrorBox) {
    Program& p = *program;
    WriteLapRaceFormat(bench.folder, 3);
    p.RaceFormatForm();
    p.RaceTitle = "Demo - 3 Lap Race";
    p.Settings.DemoMode = -1;
    p.Settings.LapBase = -1;
    p.Settings.AutoPrint = 1;
    p.Settings.AutoSave = 1;
    SetMinimumLapText(p, "2");
    LoadRosterLines(p, bench.folder, {"1000001 Anna", "1000002 Ben"});
    // In the order the callback looks for them, because the final comparison depends on order.
    const std::vector<std::string> files = {"Data/Sum-Demo - 3 Lap Race261216_1405.txt",
                                            "Data/Laps-Demo - 3 Lap Race261216_1405.txt"};
    // The files present while the box is open; the lap file must be whole, up to its end line.
    std::vector<std::string> seenWhileOpen;
    // Called while the box is up, so it sees the data folder as it is before anyone has answered.
    bench.ui.onMessage = [&](const ShownMessage& m) {
        // Other boxes are passed over; only the summary printout's error counts.
        if (m.text.find("in procedure SummaryPrintAuto") == std::string::npos)
            return;
        for (const std::string& file : files) {
            if (bench.folder.Exists(file))
                seenWhileOpen.push_back(file);
        }
        if (bench.folder.Exists(files[1])) {
            EXPECT_NE(bench.folder.Read(files[1]).find("---END---"), std::string::npos);
        }
    };
    bench.raceTimer.SetHandler([&p](int32_t ms) { Timer1_Timer(p, ms); });
    StartRaceNow(p);
    while (bench.raceTimer.Enabled() && p.Race.RaceClockMs < 120000)
        bench.raceTimer.Tick(10);
    ASSERT_EQ(p.Race.RaceOver, 1);

    ASSERT_FALSE(bench.ui.messages.empty());
    EXPECT_EQ(bench.ui.messages.back().text.rfind("Error 484 (", 0), 0u) << bench.ui.messages.back().text;
    // Equality also shows that the box came up once: a second time would list the files again, and
    // no box at all would leave the list empty.
    EXPECT_EQ(seenWhileOpen, files);
    EXPECT_EQ(cups.JobCount(), 0);
}

} // namespace
} // namespace qv::test
