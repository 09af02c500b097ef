/*
 * Checks three printouts line by line against a fake printer: the lap table, the automatic summary
 * and the summary window's grid. A test sets up a race or fills a grid, calls the print command,
 * and compares the lines recorded by the printer, each with its font size, with a page built from
 * At and Join. Printouts holds the shared program, and AutoSummary and GridSummary add the heading
 * of their own report. Tests that step through failures or differing races make a new TestBench
 * for each case, so that no message, printed line or race value carries over.
 */
#include "race_results/printouts.h"

#include "fakes.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

using test::PrintedLine;

// A printed line with the texts at their columns (column 1 = the first character).
PrintedLine At(double size, const std::vector<std::pair<int, std::string>>& items) {
    PrintedLine line{size, std::string()};
    for (const auto& [column, text] : items) {
        // resize pads with blanks up to the column, but it would also cut a line that already
        // reaches past it, so the items must come in rising columns and must not overlap. For {7,
        // " 1 "}, {12, "12.350"} it puts down six blanks, the number in 7 to 9, two more blanks
        // and the time from 12 on. An empty text still pads, which leaves trailing blanks. The
        // length is in bytes, not characters.
        line.text.resize(static_cast<size_t>(column - 1), ' ');
        line.text += text;
    }
    return line;
}

int LapColumn(int position) {
    // Columns are 11 wide: position 1 starts at 12, position 2 at 23 and position 14 at 155.
    return 11 * position + 1;
}

// A lap race at a named track with fourteen named flags, IDs 101 to 114 and no laps; a test adds
// the laps it needs.
class Printouts : public ::testing::Test {
protected:
    test::TestBench bench;
    // These references lead into bench and are bound in order of declaration, so bench must stay
    // first and program must stay above race.
    Program& program = *bench.program;
    RaceState& race = program.Race;
    test::FakePrinter& printer = bench.printer;

    Printouts() {
        program.Settings.TrackName = "Kestrel Raceway";
        program.RaceTitle = "10 Lap Race";
        program.Format.IsLapRace = -1;
        for (int f = 1; f <= FlagCount; ++f) {
            program.Racers.RacerName[f] = "Car" + std::to_string(f);
            program.Racers.RacerNameId[f] = static_cast<int16_t>(100 + f);
        }
    }

    // Three racers with laps in positions 1..3 (flags 3, 1, 2); lap base -1, so lap 0 is each first crossing.
    void ThreeRacerLapRace() {
        program.Settings.LapBase = -1;
        program.Racers.RacerName[3] = "Alexandria Smith";
        race.RacerAtRow[1] = 3;
        race.RacerAtRow[2] = 1;
        race.RacerAtRow[3] = 2;
        for (int k = 4; k <= FlagCount; ++k)
            race.RacerAtRow[k] = static_cast<int16_t>(k);
        // With base -1 a count of 0 already means one crossing, so -1 marks a flag that has none.
        // The reset has to come before SetLaps, which records laps for three of the flags.
        for (int f = 1; f <= FlagCount; ++f)
            race.LapCount[f] = -1;
        test::SetLaps(race, 3, 0, {2.5f, 12.35f, 11.0f, 10.5f});
        // The 0.0 leaves lap 2 of this racer blank while lap 3 is still printed, because the racer
        // in front has a time for each lap. Index 0 holds the first crossing, which the table does
        // not list.
        test::SetLaps(race, 1, 0, {2.75f, 13.0f, 0.0f, 12.125f});
        test::SetLaps(race, 2, 0, {3.0f, 14.0f});
    }

    // Lines 1..6 of every lap table: two empty lines, track and title at 20 points, the date, an empty line.
    static std::vector<PrintedLine> LapTitleBlock() {
        return {At(20, {}),
                At(20, {}),
                At(20, {{9, "Kestrel Raceway"}}),
                At(20, {{9, "Lap Times, 10 Lap Race"}}),
                At(10, {{18, "Dec. 16 2026, 14:05"}}),
                At(10, {})};
    }

    // The ID and name lines of all fourteen positions in the order of the ranking.
    std::vector<PrintedLine> IdAndNameLines() const {
        std::vector<std::pair<int, std::string>> ids, names;
        for (int i = 1; i <= FlagCount; ++i) {
            // The column comes from the position, the ID and name from the flag standing there, so
            // position 1 shows flag 3's ID 103 in the three-racer race.
            const int f = race.RacerAtRow[i];
            ids.push_back({LapColumn(i), "ID " + std::to_string(program.Racers.RacerNameId[f])});
            // substr cuts bytes, which equals nine characters only for plain ASCII names; the
            // accented-name test checks its line without this helper.
            names.push_back({LapColumn(i), program.Racers.RacerName[f].substr(0, 9)});
        }
        return {At(10, ids), At(10, names)};
    }
};

std::vector<PrintedLine> Join(std::vector<PrintedLine> a, const std::vector<PrintedLine>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- The lap table ----

TEST_F(Printouts, LapTableOfARace) {
    ThreeRacerLapRace();
    program.MainForm().PrintLaps();
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.orientation, PageOrientation::Landscape);
    // Lap 2 has no entry for the second racer, whose time there is 0, and a line stops after its
    // last time instead of being padded to the fourteenth column.
    const std::vector<PrintedLine> expected =
        Join(Join(Join(LapTitleBlock(), {At(10, {{12, "First"}, {23, "Second"}, {34, "Third"}})}),
                  IdAndNameLines()),
             {At(10, {{7, " 1 "}, {12, "12.350"}, {23, "13.000"}, {34, "14.000"}}),
              At(10, {{7, " 2 "}, {12, "11.000"}}), At(10, {{7, " 3 "}, {12, "10.500"}, {23, "12.125"}})});
    EXPECT_EQ(printer.lines, expected);
    // Index 8 is the name line: six title lines, the ordinals and the IDs come before it. Column
    // 12 is offset 11.
    EXPECT_EQ(printer.lines[8].text.substr(11, 10), "Alexandri ") << "names are cut to 9 characters";
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(Printouts, AccentedNamesAreCutByCharacters) {
    ThreeRacerLapRace();
    // "Łukasz Żółtowski" in UTF-8: nine characters are "Łukasz Żó", twelve bytes.
    program.Racers.RacerName[3] = "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82towski";
    program.MainForm().PrintLaps();
    ASSERT_GE(printer.lines.size(), 9u);
    // substr counts bytes here: twelve for the nine characters, then two blanks. Nine and two fill
    // the 11-character column, so the next name stays in line; padding by bytes would shift it.
    EXPECT_EQ(printer.lines[8].text.substr(11, 14), "\xC5\x81ukasz \xC5\xBB\xC3\xB3  ");

    printer.lines.clear();
    test::PutThreeRacerRace(program);
    SummaryPrintAuto(program);
    // The line of position 1: its name twelve characters long, "Łukasz Żółto".
    const auto first = std::find_if(printer.lines.begin(), printer.lines.end(), [](const PrintedLine& line) {
        // The size test comes first because compare throws when its start lies past the end of a
        // short title line.
        return line.text.size() > 8 && line.text.compare(5, 3, " 1 ") == 0;
    });
    ASSERT_NE(first, printer.lines.end());
    // Twelve characters take sixteen bytes, and the blank after them shows that the name was cut
    // there.
    EXPECT_EQ(first->text.substr(11, 17), "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82to ");
}

TEST_F(Printouts, LapTableVariants) {
    // Each case changes a race with no names and no laps, and gives only the lines that depend on
    // it: the ordinal line, if there is one, and the lap lines.
    const struct {
        const char* what;
        std::function<void(Program&)> setup;
        std::vector<PrintedLine> header; // the line between the title block and the ID line, if any
        std::vector<PrintedLine> laps;
    } cases[] = {
        {"practice: no ordinal line, flags in flag order",
         [](Program& p) {
             p.Format = RaceFormat{};
             p.Format.IsPractice = -1;
             p.Settings.LapBase = -1;
             for (int f = 1; f <= FlagCount; ++f)
                 p.Race.LapCount[f] = -1;
             // Flag 2 alone has laps but keeps the second column, 23, because practice does not
             // move racers with laps to the front.
             p.Race.LapTimesArray[2][0] = 4.0f;
             p.Race.LapTimesArray[2][1] = 9.5f;
             p.Race.LapCount[2] = 1;
         },
         {},
         {At(10, {{7, " 1 "}, {23, "9.500"}})}},
        {"lap base 0: the first crossing is lap 1",
         [](Program& p) {
             p.Settings.LapBase = 0;
             p.Race.LapTimesArray[1][1] = 3.25f;
             p.Race.LapTimesArray[1][2] = 11.0f;
             p.Race.LapCount[1] = 2;
         },
         {At(10, {{12, "First"}})},
         {At(10, {{7, " 1 "}, {12, "3.250"}}), At(10, {{7, " 2 "}, {12, "11.000"}})}},
        {"no lap yet: the first lap line shows its number alone",
         [](Program&) {},
         {},
         {At(10, {{7, " 1 "}})}},
        // The only car with laps stands in position 5 or 14 behind flags without laps (as a qualifying
        // order may leave it): its column is the first, under "First".
        {"a lap missing in the middle ends the table there",
         [](Program& p) {
             // The count says three laps, but nobody has a time for lap 2, so the table ends after
             // lap 1 and lap 3 is not printed. In the three-racer race the same kind of gap does
             // not end it, because another racer has that lap.
             p.Race.LapTimesArray[5][1] = 10.0f;
             p.Race.LapTimesArray[5][3] = 10.0f;
             p.Race.LapCount[5] = 3;
         },
         {At(10, {{12, "First"}})},
         {At(10, {{7, " 1 "}, {12, "10.000"}})}},
        {"a lap time from 100 s on",
         [](Program& p) {
             p.Race.LapTimesArray[14][1] = 123.456f;
             p.Race.LapCount[14] = 1;
         },
         {At(10, {{12, "First"}})},
         {At(10, {{7, " 1 "}, {12, "123.456"}})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestBench local;
        Program& p = *local.program;
        p.Settings.TrackName = "Kestrel Raceway";
        p.RaceTitle = "10 Lap Race";
        p.Format.IsLapRace = -1;
        // Runs after the defaults so that a case can replace them, as practice does with the whole
        // format.
        c.setup(p);
        PrintLaps(p);
        std::vector<PrintedLine> ids, names;
        std::vector<std::pair<int, std::string>> idItems, nameItems;
        for (int i = 1; i <= FlagCount; ++i) {
            // The roster of a new bench is untouched, so IDs are 0 and names empty. The empty
            // names still pad the line, up to column 154.
            idItems.push_back({LapColumn(i), "ID 0"});
            nameItems.push_back({LapColumn(i), ""});
        }
        const std::vector<PrintedLine> expected =
            Join(Join(Join(LapTitleBlock(), c.header), {At(10, idItems), At(10, nameItems)}), c.laps);
        EXPECT_EQ(local.printer.lines, expected);
        EXPECT_EQ(local.printer.documents, 1);
    }
}

TEST_F(Printouts, LapTableHasAnOrdinalForEachRacerWithLaps) {
    // Each flag has a lap counted but only flag 1 has a time: the ordinals go by the count.
    for (int f = 1; f <= FlagCount; ++f)
        race.LapCount[f] = 1;
    race.LapTimesArray[1][1] = 10.0f;
    PrintLaps(program);
    const char* const ordinals[] = {"First",    "Second",  "Third",      "Fourth",    "Fifth",
                                    "Sixth",    "Seventh", "Eighth",     "Ninth",     "Tenth",
                                    "Eleventh", "Twelfth", "Thirteenth", "Fourteenth"};
    std::vector<std::pair<int, std::string>> items;
    for (int i = 1; i <= FlagCount; ++i)
        items.push_back({LapColumn(i), ordinals[i - 1]});
    ASSERT_GT(printer.lines.size(), 6u);
    EXPECT_EQ(printer.lines[6], At(10, items));
    EXPECT_EQ(printer.lines[6].text.find("Fourteenth"), 154u) << "position 14 starts at column 155";
}

TEST_F(Printouts, LapTableFailures) {
    // failAt picks the printing step that fails, with 0 for none; failOnEnd lets the page be built
    // and refuses it at the end. The last case breaks the ranking instead of the printer and must
    // end in the same message.
    const struct {
        const char* what;
        std::function<void(Program&, test::FakePrinter&)> setup;
    } cases[] = {
        {"no printer", [](Program&, test::FakePrinter& pr) { pr.failAt = 1; }},
        {"the printer fails in the middle", [](Program&, test::FakePrinter& pr) { pr.failAt = 12; }},
        {"the job is refused", [](Program&, test::FakePrinter& pr) { pr.failOnEnd = true; }},
        {"no ranking: a position without a flag",
         [](Program& p, test::FakePrinter&) { p.Race.RacerAtRow[4] = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestBench local;
        c.setup(*local.program, local.printer);
        PrintLaps(*local.program);
        ASSERT_EQ(local.ui.messages.size(), 1u);
        EXPECT_EQ(local.ui.messages[0].text, "There was a problem printing to your printer.");
        EXPECT_EQ(local.ui.messages[0].buttons, MsgButtons::OK);
        EXPECT_EQ(local.ui.messages[0].title, "Quorvel690");
        EXPECT_EQ(local.printer.documents, 0);
        // Printing again once the printer works gives the whole table.
        local.printer.failAt = 0;
        local.printer.failOnEnd = false;
        local.program->Race.RacerAtRow[4] = 4;
        PrintLaps(*local.program);
        EXPECT_EQ(local.printer.documents, 1);
        // Six title lines, the IDs, the names and lap 1 with its number alone. No lap was driven,
        // so there is no ordinal line, and a tenth line would be a leftover of the failed job.
        EXPECT_EQ(local.printer.lines.size(), 9u);
    }
}

// ---- The automatic summary ----

class AutoSummary : public Printouts {
protected:
    // The three racers of the lap table with lap base 0, gaps and best laps.
    void ThreeRacerRace() {
        program.Racers.RacerName[3] = "Alexandria Smith";
        program.Racers.RacerName[1] = "Bob";
        program.Racers.RacerName[2] = "Maximilian";
        test::PutThreeRacerRace(program);
    }

    // Heading of the automatic summary, with sortText already holding its leading blanks. The
    // RaceTitle set in Printouts does not appear in it.
    static std::vector<PrintedLine> TitleBlock(const std::string& sortText) {
        return {At(10, {}),
                At(10, {}),
                At(20, {{10, "Kestrel Raceway"}}),
                At(20, {{10, "Summary,  "}}),
                At(12, {{17, "Dec-16, 14:05"}, {40, sortText}}),
                At(12, {}),
                At(12, {{6, "POS"},
                        {12, "Name"},
                        {30, "Laps"},
                        {38, "Time"},
                        {50, "Lag1st"},
                        {58, "Lag"},
                        {66, "Best"},
                        {74, "AVG"},
                        {82, "MED"},
                        {90, "Crash"},
                        {98, "Crash%"}})};
    }
};

TEST_F(AutoSummary, PrintsTheRaceJustEndedInTheReportForms) {
    ThreeRacerRace();
    program.SortLabel = " Position";
    SummaryPrintAuto(program);
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.orientation, PageOrientation::Landscape);
    // Crash% is crashes per lap in whole percent: 1 of 4 is 25, 1 of 3 is 33, 1 of 1 is 100.
    // Lag1st counts laps behind the leader and Lag those behind the racer in front: 4, 3 and 1
    // laps give 1 and 3 for the first, 1 and 2 for the second. A Lag of one lap takes the short
    // form 1L.
    const std::vector<PrintedLine> expected =
        Join(TitleBlock("    Sorted by Position"), {At(12, {{6, " 1 "},
                                                            {12, "Alexandria S"},
                                                            {30, " 4 "},
                                                            {38, "0:47.000"},
                                                            {50, ""},
                                                            {58, ""},
                                                            {66, "10.00"},
                                                            {74, "11.00"},
                                                            {82, "11.00"},
                                                            {90, " 1 "},
                                                            {98, " 25 "}}),
                                                    At(12, {{6, " 2 "},
                                                            {12, "Bob"},
                                                            {30, " 3 "},
                                                            {38, "0:44.500"},
                                                            {50, "1 Lap"},
                                                            {58, "1L"},
                                                            {66, "12.00"},
                                                            {74, "0.00"},
                                                            {82, "12.50"},
                                                            {90, " 1 "},
                                                            {98, " 33 "}}),
                                                    At(12, {{6, " 3 "},
                                                            {12, "Maximilian"},
                                                            {30, " 1 "},
                                                            {38, "0:09.000"},
                                                            {50, "3 Laps"},
                                                            {58, "2 Laps"},
                                                            {66, "999.99"},
                                                            {74, "0.00"},
                                                            {82, ""},
                                                            {90, " 1 "},
                                                            {98, " 100 "}})});
    EXPECT_EQ(printer.lines, expected);
    EXPECT_EQ(race.ActiveRacerCount, 3);
    EXPECT_FLOAT_EQ(race.AverageLap[3], 11.0f) << "the statistics of the race just ended";
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(AutoSummary, SortLabelAndEmptyRace) {
    const struct {
        const char* label;
        const char* sortText;
    } cases[] = {
        {"", "    Sorted by"}, {" Position", "    Sorted by Position"}, {" Name", "    Sorted by Name"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::TestBench local;
        Program& p = *local.program;
        p.Settings.TrackName = "Kestrel Raceway";
        p.SortLabel = c.label;
        p.Race.ActiveRacerCount = 5; // refreshed by the printout: no flag has a lap
        SummaryPrintAuto(p);
        // Printing twice shows that the first run leaves the label as it was. Two documents are
        // counted, but lines equals one title block, so the printer's record holds the last
        // document alone.
        SummaryPrintAuto(p);
        EXPECT_EQ(local.printer.documents, 2);
        EXPECT_EQ(local.printer.lines, TitleBlock(c.sortText));
        EXPECT_EQ(p.SortLabel, c.label);
        EXPECT_EQ(p.Race.ActiveRacerCount, 0);
    }
}

TEST_F(AutoSummary, FailureNamesTheErrorAndTheProcedure) {
    // A printer that fails at the first step and one that refuses the finished job give different
    // error numbers, 484 and 482. The procedure and module names are part of the compared text.
    const struct {
        const char* what;
        int failAt;
        bool failOnEnd;
        const char* message;
    } cases[] = {
        {"no printer", 1, false,
         "Error 484 (Problem getting printer information from the system. Make sure the printer is set up "
         "correctly.) in procedure SummaryPrintAuto of Module modSaveData"},
        {"the job is refused", 0, true,
         "Error 482 (Printer error) in procedure SummaryPrintAuto of Module modSaveData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestBench local;
        local.printer.failAt = c.failAt;
        local.printer.failOnEnd = c.failOnEnd;
        SummaryPrintAuto(*local.program);
        ASSERT_EQ(local.ui.messages.size(), 1u);
        EXPECT_EQ(local.ui.messages[0].text, c.message);
        EXPECT_EQ(local.ui.messages[0].buttons, MsgButtons::OK);
        EXPECT_EQ(local.ui.messages[0].title, "Quorvel690");
        EXPECT_EQ(local.printer.documents, 0);
    }
}

// ---- The summary window's grid ----

class GridSummary : public Printouts {
protected:
    // Bound after the Printouts part is built, so program is ready. Tests write to the form's own
    // grid, the one mnuPrint_Click reads.
    Grid& grid = program.Summary().grdGrid;

    GridSummary() { program.MainForm().lblRaceFormat.Caption = "10 Lap Race"; }

    // Writes the whole grid: the row count first, so that the cells exist, then each cell, with an
    // empty text where a row is short. Without those blanks, cells of the previous case would
    // remain. Entries past the grid's last column are dropped.
    void Fill(const std::vector<std::vector<std::string>>& rows) {
        grid.SetRows(static_cast<int>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                grid.SetTextMatrix(static_cast<int>(r), c,
                                   static_cast<size_t>(c) < rows[r].size() ? rows[r][static_cast<size_t>(c)]
                                                                           : "");
    }

    // The date has another form than in the automatic summary: 16 December 2026, 14:05 is written
    // 261216_1405. An empty line closes the block, and the header row comes from the grid, so it
    // belongs to each case.
    static std::vector<PrintedLine> TitleBlock(const std::string& sortText) {
        return {At(10, {}),
                At(10, {}),
                At(20, {{10, "Kestrel Raceway"}}),
                At(20, {{10, "Summary,  10 Lap Race"}}),
                At(12, {{17, "261216_1405"}, {40, sortText}}),
                At(12, {})};
    }
};

// The figures the grid's header names, each at its print column, in the window's own layout and in a report
// file's; the flag number and unnamed columns are left out, and so are the blanks a report pads cells with.
TEST_F(GridSummary, PrintsTheGridsCellsAtTheirColumns) {
    const std::vector<PrintedLine> ownHeader = {At(12, {{8, "Pos"},
                                                        {13, "Name"},
                                                        {29, "Laps"},
                                                        {35, " Time"},
                                                        {47, "lag1st"},
                                                        {55, "Lag"},
                                                        {63, "Best"},
                                                        {71, "AVG"},
                                                        {79, "Med"},
                                                        {87, "Crash"},
                                                        {95, "Crash%"}})};
    // Blanks at the end of a cell are dropped and those in front stay, so " 1 " becomes " 1". Name
    // has 15 characters, columns 13 to 27. In the third case the time starts at 35 and runs past
    // 47, so lag1st and the rest move to a second line, still at their own columns. The last case
    // names four columns, and its lines end after the fourth.
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        std::vector<PrintedLine> table;
    } cases[] = {
        {"the header row alone",
         {{"Pos", "ID", "Name", "Laps", " Time", "lag1st", "Lag", "Best", "AVG", "Med", "Crash", "Crash%",
           "X"}},
         ownHeader},
        {"a report file's layout: its names printed as the window's own are",
         {{"pos", "Name            ", "Laps", "Time    ", "Lag1st", "Lag", "Best", "AVG", "Median", "Crash",
           "Crash%"},
          {" 1 ", "Alexandria      ", " 4 ", "0:47.000", "", "", "10.00", "11.00", "11.00", " 1 ", " 25 "}},
         {At(12, {{8, "pos"},
                  {13, "Name"},
                  {29, "Laps"},
                  {35, "Time"},
                  {47, "Lag1st"},
                  {55, "Lag"},
                  {63, "Best"},
                  {71, "AVG"},
                  {79, "Median"},
                  {87, "Crash"},
                  {95, "Crash%"}}),
          At(12, {{8, " 1"},
                  {13, "Alexandria"},
                  {29, " 4"},
                  {35, "0:47.000"},
                  {47, ""},
                  {55, ""},
                  {63, "10.00"},
                  {71, "11.00"},
                  {79, "11.00"},
                  {87, " 1"},
                  {95, " 25"}})}},
        {"a long name is cut to its column, a long cell of another column pushes the rest of its row to the "
         "next line",
         {{"Pos", "ID", "Name", "Laps", " Time", "lag1st", "Lag", "Best", "AVG", "Med", "Crash", "Crash%"},
          {"1", "3", "A name far longer than the column", "4", "a time far longer than its column"}},
         Join(ownHeader,
              {At(12,
                  {{8, "1"}, {13, "A name far long"}, {29, "4"}, {35, "a time far longer than its column"}}),
               At(12, {{47, ""}, {55, ""}, {63, ""}, {71, ""}, {79, ""}, {87, ""}, {95, ""}})})},
        {"a report's long name is cut the same way",
         {{"pos", "Name            ", "Laps", "Time    "},
          {" 1 ", "Alexandria Longname-Smith", " 4 ", "0:47.000"}},
         {At(12, {{8, "pos"}, {13, "Name"}, {29, "Laps"}, {35, "Time"}}),
          At(12, {{8, " 1"}, {13, "Alexandria Long"}, {29, " 4"}, {35, "0:47.000"}})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One window serves the four cases, and each print replaces the lines recorded before, so
        // no clearing is needed.
        Fill(c.rows);
        program.Summary().mnuPrint_Click();
        EXPECT_EQ(printer.lines, Join(TitleBlock("    Sorted by Position"), c.table));
        EXPECT_EQ(printer.orientation, PageOrientation::Landscape);
        EXPECT_TRUE(grid.Visible);
        EXPECT_TRUE(bench.ui.messages.empty());
    }
    EXPECT_EQ(printer.documents, 4);
}

// The sort line shows the label of the window's last load or sort, and printing changes nothing.
TEST_F(GridSummary, SortLineFollowsTheWindowsLabel) {
    Fill({{"Pos"}});
    program.Summary().mnuName_Click();
    ASSERT_EQ(program.SortLabel, " Name");
    program.MainForm().PrintSummary();
    EXPECT_EQ(printer.lines[4], At(12, {{17, "261216_1405"}, {40, "    Sorted by Name"}}));
    EXPECT_EQ(program.SortLabel, " Name");
    program.Summary().Unload();
    // The call is made for its effect: asking for the form after Unload loads it again, which puts
    // the label back to Position.
    program.Summary();
    program.MainForm().PrintSummary();
    EXPECT_EQ(printer.lines[4], At(12, {{17, "261216_1405"}, {40, "    Sorted by Position"}}));
}

// No printer, or one that refuses the job: the operator is told, the page is dropped and the grid is back.
TEST_F(GridSummary, AFailureIsReportedAndTheGridShownAgain) {
    const struct {
        const char* what;
        int failAt;
        bool failOnEnd;
    } cases[] = {{"no printer", 1, false}, {"the job is refused", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestBench local;
        Grid& g = local.program->Summary().grdGrid;
        local.printer.failAt = c.failAt;
        local.printer.failOnEnd = c.failOnEnd;
        local.program->Summary().mnuPrint_Click();
        ASSERT_EQ(local.ui.messages.size(), 1u);
        EXPECT_EQ(local.ui.messages[0].text, "There was a problem printing to your printer.");
        EXPECT_EQ(local.ui.messages[0].title, "Quorvel690");
        EXPECT_TRUE(g.Visible);
        EXPECT_EQ(local.printer.documents, 0);
    }
}

// The lap-times window's Print prints the lap table from the race, not its grid.
TEST_F(Printouts, LapTimesWindowPrintsTheLapTable) {
    ThreeRacerLapRace();
    // A mark in the grid that the table must not pick up: mnuPrint_Click works from the laps in
    // the race.
    program.ViewLaps().grdGrid.SetTextMatrix(0, 0, "not printed");
    program.ViewLaps().mnuPrint_Click();
    ASSERT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.lines[2], At(20, {{9, "Kestrel Raceway"}}));
    EXPECT_EQ(printer.lines[9], At(10, {{7, " 1 "}, {12, "12.350"}, {23, "13.000"}, {34, "14.000"}}));
    EXPECT_TRUE(program.ViewLaps().mnuPrint.Enabled);
    EXPECT_TRUE(program.Summary().mnuPrint.Enabled);
}

} // namespace
} // namespace qv
