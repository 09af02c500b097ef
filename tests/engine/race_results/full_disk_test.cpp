// A long race's lap report saved over an earlier one on a disk too full for it: the earlier one stays.
#include "results_fixture.h"

#include "file_faults.h"

#include "race_results/summary_files.h"

namespace qv::test {
namespace {

// Builds races of a chosen length on the results fixture, so that the same six racers give a short
// or a very long report.
class FullDisk : public ResultsTest {
protected:
    // Six racers with `laps` laps each, flags 1..6 in positions 1..6.
    void LongRace(int laps) {
        LapRace(0);
        for (int f = 1; f <= FlagCount; ++f) {
            race.RacerAtRow[f] = static_cast<int16_t>(f);
            // Flags 7 to 14 keep this zero and so have no laps; SetLaps gives flags 1 to 6 their
            // counts below.
            race.LapCount[f] = 0;
        }
        for (int f = 1; f <= 6; ++f) {
            // Clears the whole row first: the second case builds its 20 laps after the first
            // case's 2000, whose later times would otherwise stay in the tables.
            race.LapTimesArray[f].fill(0);
            race.SortedLapTimesArray[f].fill(0);
            program.Racers.RacerName[f] = "Racer " + std::to_string(f);
            SetLaps(f, 1, std::vector<float>(static_cast<size_t>(laps), 10.0f + static_cast<float>(f)));
            race.RaceTimeMs[f] = laps * 10000;
            race.BestLapMs[f] = 10000;
        }
    }
};

// Each case saves a short report, then tries to save a long one under the same name, and compares
// the folder with what it held before.
TEST_F(FullDisk, ALongLapReportOverAnEarlierOneLeavesTheEarlierOneWhole) {
    const std::string name = "Laps-10 Lap Race261216_1405.txt";
    const struct {
        const char* what;
        std::function<void()> save;
        std::string message;
    } cases[] = {
        {"automatic lap file at race end",
         [this, &name] { SaveLapsFileAuto(program, bench.folder.File("Data/" + name)); },
         "File @ could not be saved: Device unavailable"},
        {"lap-times window, Save",
         [this, &name] {
             // Opening the window may show messages of its own, so they are cleared before the
             // save.
             program.MainForm().mnuLapTimes_Click();
             bench.ui.messages.clear();
             bench.ui.saveAnswers.push_back(bench.folder.File("Data/" + name));
             Laps().mnuSave_Click();
         },
         "File @ could not be saved: Device unavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new 64 KiB disk over the Data folder for each case, released at the end of the round.
        SmallFileSystem disk(bench.folder.File("Data"), 64 * 1024);
        if (!disk.Failure().empty())
            GTEST_SKIP() << "a full disk needs a small tmpfs: " << disk.Failure();
        // The earlier report: a short race's, saved the same way.
        LongRace(20);
        SaveLapsFileAuto(program, bench.folder.File("Data/" + name));
        const std::string earlier = bench.folder.Read("Data/" + name);
        // The earlier report must have real content, or finding it unchanged below would prove
        // nothing.
        ASSERT_GT(earlier.size(), 500u) << (bench.ui.messages.empty() ? "" : bench.ui.messages.back().text);

        // 6 x 2000 = 12000 lap times; 65536 bytes would leave less than 5.5 bytes for each,
        // separators and headings included.
        LongRace(2000);
        race.LapsUnsaved = true;
        bench.ui.messages.clear();
        c.save();

        // The '@' stands for the full path, which is known only once the bench has its folder.
        std::string message = c.message;
        const size_t at = message.find('@');
        if (at != std::string::npos)
            message.replace(at, 1, bench.folder.File("Data/" + name));
        ASSERT_FALSE(bench.ui.messages.empty());
        EXPECT_EQ(bench.ui.messages.back().text, message);
        // A failed save must leave the laps marked as unsaved, so that Exit still asks about them.
        EXPECT_TRUE(race.LapsUnsaved);
        EXPECT_EQ(bench.folder.Read("Data/" + name), earlier);
        // The one name also shows that no half-written or temporary file is left beside the
        // report.
        EXPECT_EQ(FolderNames(bench.folder.File("Data")), std::vector<std::string>{name});
        program.ViewLapsObject().Unload();
    }
}

} // namespace
} // namespace qv::test
