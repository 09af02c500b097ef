#include "../race_control/race_fixture.h"
#include "../timing_input/timing_helpers.h"

#include "file_bytes.h"
#include "race_control/caption.h"
#include "race_control/race_tick.h"
#include "race_results/summary_files.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"
#include "race_setup/race_format_form.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

namespace qv::test {
namespace {

using Names = std::vector<std::string>;

// Qualifying ranks by best lap, so the first positions need not be the cars with laps: a car may hold a
// place with no lap left after a correction, and a car with a lap but no best lap stands behind flags
// nobody drove. Every result lists the cars with laps, in position order, and nothing else.
class QualifyingLists : public RaceTest {
protected:
    // The main window's load makes the program folder the current one; the folder goes with the test, so
    // the folder current before it comes back (a test before may have left one that is gone: then the temp
    // folder).
    std::filesystem::path startFolder = CurrentFolder();
    frmKv40Timer& main = program.MainForm();

    static std::filesystem::path CurrentFolder() {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::current_path(error);
        return error ? std::filesystem::temp_directory_path() : folder;
    }
    ~QualifyingLists() override { std::filesystem::current_path(startFolder); }

    QualifyingLists() {
        main.EnsureLoaded();
        program.Settings.LapBase = 0;
        program.Settings.AutoSave = 1;
    }

    // The race-format file, read as the race-format dialog reads it; the race title follows.
    void UseFormat(const std::string& line) {
        bench.folder.Write("Kv40RaceFormatSettings.dat", line + "\r\n");
        program.RaceFormatForm().Unload();
        program.RaceFormatForm();
        UpdateRaceCaption(program);
    }

    // Runs a race through the race tick, feeding each passing (race time in ms, ID) as its time comes,
    // until the race is over.
    void RunRace(std::vector<std::pair<int32_t, std::string>> passings) {
        StartRaceNow(program);
        SetMinimumLapText("1");
        std::sort(passings.begin(), passings.end());
        size_t next = 0;
        while (race.RaceOver == 0 && race.RaceClockMs < 200000) {
            for (; next < passings.size() && passings[next].first <= race.RaceClockMs + 10; ++next)
                bench.serial.input +=
                    PassingLine(passings[next].second, std::to_string(passings[next].first / 1000));
            Timer1_Timer(program, 10);
        }
        ASSERT_EQ(race.RaceOver, 1);
    }

    // Regular passings of one car: the first at `first` ms, then one lap of `lapMs` after another up to
    // `last` ms.
    static void Laps(std::vector<std::pair<int32_t, std::string>>& passings, const std::string& ID,
                     int32_t first, int32_t lapMs, int32_t last) {
        for (int32_t t = first; t <= last; t += lapMs)
            passings.emplace_back(t, ID);
    }

    static std::string Trim(std::string text) {
        text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
        return text.erase(text.find_last_not_of(' ') + 1);
    }

    // The cells of a report line, blanks trimmed.
    static Names Cells(const std::string& line) {
        Names cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(Trim(cell));
        return cells;
    }

    // The summary blocks of a report file, each as its racer lines: position, name, laps and best lap.
    static std::vector<Names> Blocks(const std::string& text) {
        std::vector<Names> blocks;
        std::istringstream in(text);
        bool inBlock = false;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const Names cells = Cells(line);
            if (!cells.empty() && cells[0] == "pos") {
                blocks.emplace_back();
                inBlock = true;
            } else if (cells.size() < 7) {
                inBlock = false; // a title line, the empty line or the lap table after a block
            } else if (inBlock) {
                blocks.back().push_back(cells[0] + " " + cells[1] + " " + cells[2] + " " + cells[6]);
            }
        }
        return blocks;
    }

    std::string DataFile(const std::string& name) const { return bench.folder.Read("Data/" + name); }

    // The day's summary file after a Reset click, which appends the race before it asks about unsaved
    // reports (answered No, so the race stays).
    std::vector<Names> DailyBlocksAtReset() {
        std::filesystem::remove(DailySummaryPath(program));
        bench.ui.answers = {MsgResult::No};
        main.cmdStart_Click();
        return Blocks(FileBytes(DailySummaryPath(program)));
    }

    // The summary window's rows: position, name, laps and best lap.
    Names SummaryWindowRows() {
        main.mnuSummary_Click();
        const Grid& grid = program.SummaryObject().grdGrid;
        Names rows;
        for (int row = 1; row < grid.Rows(); ++row)
            rows.push_back(grid.TextMatrix(row, 0) + " " + grid.TextMatrix(row, 2) + " " +
                           grid.TextMatrix(row, 3) + " " + grid.TextMatrix(row, 7));
        program.SummaryObject().Unload();
        return rows;
    }
};

// A three-lap qualifying: Anna sets the best lap, all four finish three laps, and after race over three
// Ctrl+1 take every lap from Anna. Her best lap keeps her in first place, but she no longer has a lap.
TEST_F(QualifyingLists, ACarTakenToNoLapsInFirstPlaceLeavesTheListsAndTheCarsWithLapsStay) {
    LoadRosterLines(program, bench.folder,
                    {"1000001 Anna;1", "1000002 Ben;2", "1000003 Cleo;3", "1000004 Dan;4"});
    UseFormat("0,0,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,#TRUE#,0,0");
    ASSERT_TRUE(program.Format.IsQualifyLaps != 0 && program.Format.RaceLaps == 3);
    std::vector<std::pair<int32_t, std::string>> passings = {
        {10000, "1000001"}, {18000, "1000001"}, {27000, "1000001"}};
    for (int car = 2; car <= 4; ++car)
        Laps(passings, "100000" + std::to_string(car), 9000 + car * 1000, 10000, 40000);
    RunRace(passings);
    if (HasFatalFailure())
        return;
    for (int i = 0; i < 3; ++i)
        main.Form_KeyDown(vbKey0 + 1, vbCtrlMask);
    ASSERT_EQ(race.LapCount[1], 0);
    ASSERT_EQ(race.RacerAtRow[1], 1) << "the best lap still ranks Anna first";

    const Names listed = {"1 Ben 3 10.00", "2 Cleo 3 10.00", "3 Dan 3 10.00"};
    EXPECT_EQ(SummaryWindowRows(), listed);

    // The lap-times window: one column per car with laps, each with all its laps.
    main.mnuLapTimes_Click();
    const Grid& laps = program.ViewLapsObject().grdGrid;
    EXPECT_EQ(laps.TextMatrix(1, 1), "Ben");
    EXPECT_EQ(laps.TextMatrix(1, 2), "Cleo");
    EXPECT_EQ(laps.TextMatrix(1, 3), "Dan");
    EXPECT_EQ(laps.TextMatrix(1, 4), "");
    EXPECT_EQ(laps.TextMatrix(4, 0), "3");
    EXPECT_EQ(laps.TextMatrix(4, 3), "10.00") << "Dan's third lap";

    // The printed lap table heads the columns of the cars with laps with their places.
    bench.printer.lines.clear();
    program.ViewLapsObject().mnuPrint_Click();
    const auto ordinals =
        std::find_if(bench.printer.lines.begin(), bench.printer.lines.end(),
                     [](const PrintedLine& l) { return l.text.find("First") != std::string::npos; });
    ASSERT_NE(ordinals, bench.printer.lines.end());
    ASSERT_LT(ordinals + 2, bench.printer.lines.end());
    EXPECT_EQ(Trim(ordinals->text), "First      Second     Third");
    EXPECT_EQ((ordinals + 2)->text.substr(11, 37), "Ben        Cleo       Dan        Anna")
        << "the name line";
    program.ViewLapsObject().Unload();

    EXPECT_EQ(DailyBlocksAtReset(), (std::vector<Names>{listed}));
}

struct CrossOnceCase {
    const char* what;
    const char* format;    // the race-format file's line
    const char* fileTitle; // race title and stamp of the race-end files
    int32_t lastPassing;   // ms; passings after it are not fed
    bool lapFile;
};

void PrintTo(const CrossOnceCase& c, std::ostream* out) {
    *out << c.what;
}

class QualifyingCrossOnce : public QualifyingLists, public ::testing::WithParamInterface<CrossOnceCase> {};

// Cleo crosses once, so she has a lap but no best lap; her preferred flag 9 lies above flags nobody drove,
// and the ranking by best lap puts those ahead of her. Every result lists her after the cars with a best
// lap, and no empty flag.
TEST_P(QualifyingCrossOnce, ACarWithALapButNoBestLapIsListedAndNoFlagWithoutLaps) {
    const CrossOnceCase& c = GetParam();
    LoadRosterLines(program, bench.folder, {"1000001 Anna", "1000002 Ben", "1000003 Cleo;9", "1000004 Dan"});
    UseFormat(c.format);
    ASSERT_TRUE(program.Format.Qualifying());
    program.Settings.AutoPrint = 1;
    std::vector<std::pair<int32_t, std::string>> passings = {{12000, "1000003"}};
    Laps(passings, "1000001", 10000, 8000, c.lastPassing);
    Laps(passings, "1000002", 11000, 9000, c.lastPassing);
    Laps(passings, "1000004", 13000, 10000, c.lastPassing);
    RunRace(passings);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(program.Racers.RacerName[9], "Cleo");
    ASSERT_EQ(race.LapCount[9], 1);

    // Position, name, laps and best lap of each car as the reports write them.
    auto line = [this](int position, int flag, const std::string& best) {
        return std::to_string(position) + " " + program.Racers.RacerName[flag] + " " +
               std::to_string(race.LapCount[flag]) + " " + best;
    };
    const Names listed = {line(1, 1, "8.00"), line(2, 2, "9.00"), line(3, 3, "10.00"), line(4, 9, "999.99")};
    EXPECT_EQ(Blocks(DataFile(std::string("Sum-") + c.fileTitle + ".txt")), (std::vector<Names>{listed}))
        << "the race-end summary file";
    if (c.lapFile) {
        const std::string lapFile = DataFile(std::string("Laps-") + c.fileTitle + ".txt");
        EXPECT_EQ(Blocks(lapFile), (std::vector<Names>{listed})) << "the lap file's summary";
        EXPECT_NE(lapFile.find("\r\nLaps\tAnna   \tBen    \tDan    \tCleo   \t\r\n"), std::string::npos)
            << "the lap table's columns";
    }

    // The summary printed at race end: the name column of each racer line.
    Names printed;
    bool racers = false;
    for (const PrintedLine& l : bench.printer.lines) {
        if (racers && l.text.size() > 11)
            printed.push_back(Trim(l.text.substr(11, 12)));
        racers = racers || l.text.find("POS") != std::string::npos;
    }
    EXPECT_EQ(printed, (Names{"Anna", "Ben", "Dan", "Cleo"})) << "the printed summary";

    EXPECT_EQ(SummaryWindowRows(), listed);
    EXPECT_EQ(DailyBlocksAtReset(), (std::vector<Names>{listed})) << "the day's summary";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, QualifyingCrossOnce,
    ::testing::Values(CrossOnceCase{"TimedQualifying", "0,0,#FALSE#,#FALSE#,#FALSE#,0,#TRUE#,#FALSE#,0,0",
                                    "1 Minute Race261216-1405", 70000, false},
                      CrossOnceCase{"LapQualifying", "0,0,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,#TRUE#,0,0",
                                    "3 Lap Race261216_1405", 33000, true}),
    [](const ::testing::TestParamInfo<CrossOnceCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace qv::test
