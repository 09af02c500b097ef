#include "../timing_input/timing_helpers.h"
#include "race_fixture.h"

#include "race_control/caption.h"
#include "race_setup/race_format_form.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

namespace qv::test {
namespace {

// Races run through the race tick, with Auto Save on, and the reports they leave in the data folder. The
// clock stands still, so every race ends in the same minute.
class RaceEnd : public RaceTest {
protected:
    // The main window's load makes the program folder the current one; the folder goes with the test.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    frmKv40Timer& main = program.MainForm();

    ~RaceEnd() override { std::filesystem::current_path(startFolder); }

    RaceEnd() {
        main.EnsureLoaded();
        LoadRosterLines(program, bench.folder, {"1000001 Anna;1", "1000002 Ben;2", "1000003 Cleo;3"});
        program.Settings.LapBase = 0;
        program.Settings.AutoSave = 1;
    }

    // Chooses the race format as the race-format file gives it, with its title.
    void Format(const std::string& file) {
        bench.folder.Write("Kv40RaceFormatSettings.dat", file);
        program.RaceFormatForm().Unload();
        program.RaceFormatForm();
        UpdateRaceCaption(program);
    }

    // Starts a race (after a Reset of the one before), runs it to race over and leaves the Start button
    // ready for the next; `afterTick` runs after every tick.
    void Race(const std::vector<Passing>& passings, const std::function<void()>& afterTick = {}) {
        if (main.cmdStart.Caption == "Reset") {
            bench.ui.answers = {MsgResult::Yes};
            main.cmdStart_Click();
            ASSERT_EQ(main.cmdStart.Caption, "Start");
        }
        StartRaceNow(program);
        SetMinimumLapText("1");
        RunPassings(bench, passings, afterTick);
        ASSERT_EQ(race.RaceOver, 1);
    }

    // The summary block of the race just ended, as its race-end file holds it; the race's reports are then
    // removed, so that the next race of the test, ending in the same minute, writes the same names.
    std::string TakeSummaryFile() {
        const std::string summary =
            bench.folder.Read("Data/Sum-" + program.RaceTitle + race.RaceStamp + ".txt");
        for (const std::string& name : DataFiles())
            std::filesystem::remove(bench.folder.File("Data/" + name));
        return summary;
    }

    // The report names in the data folder (the day's summary left out), in byte order.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(bench.folder.File("Data"))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("SummaryAllToday_", 0) != 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The laps, time and average cells of a racer's line in a summary block, as "laps|time|average"; the
    // cells keep their blanks.
    static std::string RacerCells(const std::string& block, const std::string& name) {
        std::istringstream in(block);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells;
            std::istringstream fields(line);
            for (std::string cell; std::getline(fields, cell, '\t');)
                cells.push_back(cell);
            if (cells.size() > 7 && cells[1].compare(0, name.size(), name) == 0 &&
                cells[1].find_first_not_of(' ', name.size()) == std::string::npos)
                return cells[2] + "|" + cells[3] + "|" + cells[7];
        }
        return "no line for " + name;
    }

    // The texts of the "File Saved" boxes shown, each naming a file.
    std::vector<std::string> SavedBoxes() const {
        std::vector<std::string> named;
        for (const ShownMessage& m : bench.ui.messages)
            if (m.title == "File Saved")
                named.push_back(m.text);
        return named;
    }
};

const char* const LapRaceFile = "0,0,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n";         // 3 laps
const char* const LapQualifyingFile = "0,0,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,#TRUE#,0,0\r\n";   // 3 laps
const char* const TimedRaceFile = "0,0,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n";       // 1 minute
const char* const TimedQualifyingFile = "0,0,#FALSE#,#FALSE#,#FALSE#,0,#TRUE#,#FALSE#,0,0\r\n"; // 1 minute

// Three laps of 10 s for one racer, the first crossing at `firstMs`.
std::vector<Passing> ThreeLaps(const std::string& id, int32_t firstMs) {
    return {{firstMs, id}, {firstMs + 10000, id}, {firstMs + 20000, id}};
}

// An official repairs a crossing the loop missed earlier with a lap key between the checkered flag and race
// over: the car's finish moves with it, so the car still finishes at its first real crossing after the flag,
// as when the same key comes before the flag. In every format with a checkered flag (practice has none).
TEST_F(RaceEnd, ALapAddedInTheGraceTimeKeepsTheCarsRealFinish) {
    const std::vector<Passing> lapFormats = {{10000, "1000001"},
                                             {12000, "1000003"},
                                             {20000, "1000001"},
                                             {30000, "1000001"},
                                             {32000, "1000003"}}; // Cleo's 22 s missed
    std::vector<Passing> timedFormats;
    for (int32_t at : {10000, 20000, 30000, 40000, 50000, 61000})
        timedFormats.push_back({at, "1000001"});
    for (int32_t at : {12000, 22000, 32000, 42000, 62000}) // Cleo's 52 s missed
        timedFormats.push_back({at, "1000003"});
    const struct {
        const char* format;
        const char* file;
        const std::vector<Passing>& passings;
        int32_t flagMs;   // the race clock of the checkered flag's tick
        std::string cleo; // her laps and time in the summary file
    } cases[] = {
        {"lap race", LapRaceFile, lapFormats, 30020, " 3 |0:32.000"},
        {"qualifying by laps", LapQualifyingFile, lapFormats, 30020, " 3 |0:32.000"},
        {"timed race", TimedRaceFile, timedFormats, 60000, " 6 |1:02.000"},
        {"qualifying by minutes", TimedQualifyingFile, timedFormats, 60000, " 6 |1:02.000"},
    };
    for (const auto& c : cases) {
        Format(c.file);
        for (int32_t keyAt : {c.flagMs - 5000, c.flagMs + 600}) {
            SCOPED_TRACE(std::string(c.format) +
                         (keyAt < c.flagMs ? ", key before the flag" : ", key after it"));
            bool pressed = false;
            Race(c.passings, [&] {
                if (pressed || race.RaceClockMs < keyAt)
                    return;
                pressed = true;
                EXPECT_EQ(race.CheckeredShown, keyAt > c.flagMs);
                EXPECT_EQ(race.RaceOver, 0);
                main.Form_KeyDown(vbKey0 + 3, vbShiftMask); // a lap for Cleo, flag 3
            });
            ASSERT_TRUE(pressed);
            EXPECT_LT(race.RaceClockMs, c.flagMs + 3000) << "the race waited for the grace time";
            const std::string cells = RacerCells(TakeSummaryFile(), "Cleo");
            EXPECT_EQ(cells.substr(0, cells.rfind('|')), c.cleo);
        }
    }
}

// A lap key in the grace time that brings a car to the race laps: in the lap race, which counts no crossing
// beyond them, the car has finished, and the race does not wait for it; qualifying by laps has no such stop,
// and the car finishes at its next crossing.
TEST_F(RaceEnd, ALapAddedUpToTheRaceLapsFinishesTheCarInTheLapRaceOnly) {
    const std::vector<Passing> passings = {{10000, "1000001"}, {12000, "1000003"}, {20000, "1000001"},
                                           {22000, "1000003"}, {30000, "1000001"}, // Cleo's 32 s missed
                                           {42000, "1000003"}};
    const struct {
        const char* format;
        const char* file;
        int32_t overAt;
        std::string cleo;
    } cases[] = {
        {"lap race", LapRaceFile, 33010, " 3 |0:22.000"},
        {"qualifying by laps", LapQualifyingFile, 42010, " 4 |0:42.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        Format(c.file);
        bool pressed = false;
        Race(passings, [&] {
            if (pressed || race.RaceClockMs < 33000)
                return;
            pressed = true;
            EXPECT_TRUE(race.CheckeredShown);
            main.Form_KeyDown(vbKey0 + 3, vbShiftMask);
        });
        EXPECT_EQ(race.RaceClockMs, c.overAt);
        const std::string cells = RacerCells(TakeSummaryFile(), "Cleo");
        EXPECT_EQ(cells.substr(0, cells.rfind('|')), c.cleo);
    }
}

// Two races of one title that end in the same minute (a lap race and lap qualifying are both "3 Lap Race"):
// the later takes "_2", then "_3", for both its files, and every race's reports stay, each "File Saved" box
// naming the file written.
TEST_F(RaceEnd, RacesEndingInOneMinuteKeepEveryRacesReports) {
    const std::vector<std::pair<const char*, std::vector<Passing>>> races = {
        {LapRaceFile, ThreeLaps("1000001", 10000)},
        {LapRaceFile, ThreeLaps("1000002", 11000)},
        {LapQualifyingFile, ThreeLaps("1000003", 12000)},
    };
    const std::string title = "3 Lap Race261216_1405";
    const char* const suffixes[] = {"", "_2", "_3"};
    const char* const winners[] = {"Anna", "Ben", "Cleo"};
    for (size_t k = 0; k < races.size(); ++k) {
        Format(races[k].first);
        Race(races[k].second);
        ASSERT_EQ(program.RaceTitle + race.RaceStamp, title);
        const std::string lapFile = bench.folder.File("Data/Laps-" + title + suffixes[k] + ".txt");
        ASSERT_EQ(SavedBoxes().size(), k + 1);
        EXPECT_EQ(SavedBoxes()[k], "File " + lapFile + " has been saved");
    }
    std::vector<std::string> expected;
    for (const char* prefix : {"Laps-", "Sum-"})
        for (const char* suffix : suffixes)
            expected.push_back(prefix + title + suffix + ".txt");
    EXPECT_EQ(DataFiles(), expected);
    for (size_t k = 0; k < races.size(); ++k) {
        SCOPED_TRACE(winners[k]);
        for (const char* prefix : {"Laps-", "Sum-"}) {
            const std::string report =
                bench.folder.Read(std::string("Data/") + prefix + title + suffixes[k] + ".txt");
            EXPECT_EQ(RacerCells(report, winners[k]).substr(0, 3), " 3 ") << prefix;
            for (const char* other : winners) {
                if (std::string(other) != winners[k]) {
                    EXPECT_EQ(RacerCells(report, other), std::string("no line for ") + other) << prefix;
                }
            }
        }
    }
}

// A name is taken whatever its case, as the program matches names, and by either of the two reports: the
// race then writes both under the next suffix that neither has, and leaves the older file alone.
TEST_F(RaceEnd, AReportNameTakenInAnyCaseIsPassedOverForBothFiles) {
    bench.folder.Write("Data/laps-3 lap race261216_1405.TXT", "an older lap file");
    bench.folder.Write("Data/SUM-3 Lap Race261216_1405_2.txt", "an older summary");
    Format(LapRaceFile);
    Race(ThreeLaps("1000001", 10000));
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{
                               "Laps-3 Lap Race261216_1405_3.txt", "SUM-3 Lap Race261216_1405_2.txt",
                               "Sum-3 Lap Race261216_1405_3.txt", "laps-3 lap race261216_1405.TXT"}));
    EXPECT_EQ(bench.folder.Read("Data/laps-3 lap race261216_1405.TXT"), "an older lap file");
    EXPECT_EQ(bench.folder.Read("Data/SUM-3 Lap Race261216_1405_2.txt"), "an older summary");
}

// The timed formats write the summary file alone: only its name decides the suffix.
TEST_F(RaceEnd, TimedRacesEndingInOneMinuteKeepEachSummary) {
    bench.folder.Write("Data/Laps-1 Minute Race261216-1405.txt", "a lap file of no timed race");
    for (const char* file : {TimedRaceFile, TimedQualifyingFile}) {
        Format(file);
        Race({{10000, "1000001"}, {40000, "1000001"}, {61000, "1000001"}});
    }
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Laps-1 Minute Race261216-1405.txt",
                                                     "Sum-1 Minute Race261216-1405.txt",
                                                     "Sum-1 Minute Race261216-1405_2.txt"}));
    EXPECT_TRUE(SavedBoxes().empty());
}

// An average is made from three laps after the first crossing on; with fewer the report shows none, not the
// average an earlier race left on the same flag.
TEST_F(RaceEnd, TooFewLapsForAnAverageShowNoneInsteadOfAnEarlierRaces) {
    Format("2,0,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n");
    ASSERT_EQ(program.Format.RaceLaps, 5);
    std::vector<Passing> fiveLaps;
    for (int lap = 1; lap <= 5; ++lap)
        fiveLaps.push_back({lap * 10000, "1000001"});
    Race(fiveLaps);
    EXPECT_EQ(RacerCells(bench.folder.Read("Data/Sum-5 Lap Race261216_1405.txt"), "Anna"),
              " 5 |0:50.000|10.00");

    Format(LapRaceFile);
    Race(
        {{10000, "1000002"}, {10500, "1000001"}, {20000, "1000002"}, {20500, "1000001"}, {30000, "1000002"}});
    EXPECT_EQ(RacerCells(bench.folder.Read("Data/Sum-3 Lap Race261216_1405.txt"), "Anna"),
              " 2 |0:20.500|0.00");
}

} // namespace
} // namespace qv::test
