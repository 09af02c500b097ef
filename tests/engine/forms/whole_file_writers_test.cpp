// Every file the program writes whole, written while the disk gives out half way: the old file stays.
#include "fakes.h"
#include "file_faults.h"

#include "announcements/sound_form.h"
#include "race_control/main_form.h"
#include "race_results/summary_files.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"
#include "race_setup/race_format_form.h"
#include "race_setup/roster_editor_form.h"
#include "race_setup/speed_multiplier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The report of a writer that throws to its caller.
std::string Thrown(const std::function<void()>& write) {
    // An exception is caught as std::exception, so its what() text is the report to compare; any
    // other type would go on to the test framework.
    try {
        write();
    } catch (const std::exception& e) {
        return e.what();
    }
    // No case expects this text, so a write that went through under the limit fails the
    // comparison.
    return "nothing thrown";
}

// The last message box the writer's handler showed.
std::string LastMessage(TestBench& bench) {
    // Calling back() on an empty vector is undefined, so a save that showed no box yields a text
    // that no case expects.
    return bench.ui.messages.empty() ? "no message" : bench.ui.messages.back().text;
}

// The names go in by index, not in order, and the title is set along with them; the names and
// title are in place before PutThreeRacerRace runs.
void ThreeRacers(Program& program) {
    program.Racers.RacerName[3] = "Alice";
    program.Racers.RacerName[1] = "Bob";
    program.Racers.RacerName[2] = "Cy";
    program.RaceTitle = "10 Lap Race";
    PutThreeRacerRace(program);
}

// An old options file of 26 lines: three numbers, three quoted sound names, three flags, one
// number and sixteen more flags.
std::string SoundOptions() {
    std::string text = "1\r\n0\r\n1\r\n\"Fanfare.wav\"\r\n\"Everylap.wav\"\r\n\"Chime.wav\"\r\n";
    text += "#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n1\r\n";
    // One flag among the sixteen, the eighth, differs from its neighbours, so the old content is
    // not uniform.
    for (int n = 0; n < 16; ++n)
        text += n == 7 ? "#TRUE#\r\n" : "#FALSE#\r\n";
    return text;
}

// The main window's start-up makes the program folder the current one; the tests after this one must not
// find themselves in a folder that was removed.
class KeepCurrentFolder {
public:
    // Runs when the test leaves its scope, also when a failed ASSERT returns early.
    ~KeepCurrentFolder() { fs::current_path(saved_); }

private:
    // Taken when the object is constructed, so the object has to exist before the first main
    // window is loaded.
    fs::path saved_ = fs::current_path();
};

// Each case takes the same path: load the main window, put the old file down, prepare, list the
// folder, save under the limit, then compare report, content and folder names.
TEST(WholeFileWriters, AWriteThatFailsHalfWayLeavesTheOldFileByteForByte) {
    // Declared ahead of the loop, so it outlives every bench and restores the folder last.
    KeepCurrentFolder keep;
    const struct {
        const char* what;
        std::string file; // in the program folder
        std::string old;
        std::function<void(TestBench&)> prepare;     // opens what the operator has open
        std::function<std::string(TestBench&)> save; // saves as the operator does; what was reported
        // An '@' stands for the program folder, which differs from bench to bench and is known
        // only at run time.
        std::string report;                          // "" for the path of the file, see below
    } cases[] = {
        {"lap-times window export", "Data/Laps old.txt",
         "\r\n\t21\t90\t\r\nLaps\tAnn\tBen\t\r\n1\t10.50\t\r\n",
         [](TestBench& b) {
             ThreeRacers(*b.program);
             b.program->MainForm().mnuLapTimes_Click();
             // The queued answer names the file that already exists, so the export has something
             // to lose.
             b.ui.saveAnswers.push_back(b.folder.File("Data/Laps old.txt"));
         },
         [](TestBench& b) {
             b.program->ViewLapsObject().mnuSave_Click();
             return LastMessage(b);
         },
         "File " + std::string("@Data/Laps old.txt") + " could not be saved: Disk full"},
        {"summary window export", "Data/Sum old.txt", "10 Lap Race\r\nPos\tID\t\r\n1\t4\tZed\t\r\n",
         [](TestBench& b) {
             ThreeRacers(*b.program);
             b.program->MainForm().mnuSummary_Click();
             // As for the laps, the operator picks the existing file as the target.
             b.ui.saveAnswers.push_back(b.folder.File("Data/Sum old.txt"));
         },
         [](TestBench& b) {
             b.program->SummaryObject().mnuSave_Click();
             return LastMessage(b);
         },
         "File @Data/Sum old.txt could not be saved: Disk full"},
        {"automatic summary file", "Data/Sum-10 Lap Race261216_1405.txt",
         "Heat\r\npos\tName\r\n 1 \tAnn\t\r\n", [](TestBench& b) { ThreeRacers(*b.program); },
         [](TestBench& b) {
             // This writer throws instead of showing a box, so its report is the bare reason
             // without a file name.
             return Thrown([&] {
                 SaveSummaryToFile(*b.program, b.folder.File("Data/Sum-10 Lap Race261216_1405.txt"));
             });
         },
         "Disk full"},
        {"automatic lap file", "Data/Laps-10 Lap Race261216_1405.txt",
         "Heat\r\n\r\nLaps\tAnn    \t\r\n 1 \t10.00\t\r\n 2 \t\r\n" + std::string(27, '-') + "END\r\n",
         [](TestBench& b) { ThreeRacers(*b.program); },
         [](TestBench& b) {
             SaveLapsFileAuto(*b.program, b.folder.File("Data/Laps-10 Lap Race261216_1405.txt"));
             return LastMessage(b);
         },
         "File @Data/Laps-10 Lap Race261216_1405.txt could not be saved: Disk full"},
        {"roster after a deletion", "Names/Racers_all.txt", "1000001 Anna\r\n1000002 Ben\r\n1000003 Cy\r\n",
         [](TestBench& b) {
             frmKv40AddRacer& editor = b.program->AddRacer();
             editor.Show();
             editor.lstRacers.SetSelected(1, true);
             // The deletion asks first; the queued Yes lets it go on to the rewrite of the roster.
             b.ui.answers = {MsgResult::Yes};
         },
         [](TestBench& b) {
             b.program->AddRacer().cmdDelete_Click();
             return LastMessage(b);
         },
         "Disk full"},
        {"sound options", "KSSound/KSSounds.dat", SoundOptions(),
         [](TestBench& b) { b.program->SoundForm().chkPlay[1].Value = 1; },
         [](TestBench& b) {
             b.program->SoundForm().cmdOk_Click();
             return LastMessage(b);
         },
         "Disk full"},
        {"race format", "Kv40RaceFormatSettings.dat",
         "-1,4,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n",
         [](TestBench& b) { b.program->RaceFormatForm().cmbSelectTime.SetListIndex(7); },
         [](TestBench& b) {
             b.program->RaceFormatForm().cmdOk_Click();
             return LastMessage(b);
         },
         "Disk full"},
        {"lag mode", "Kv40RaceLag.dat", "\"Lag Behind\"\r\n",
         [](TestBench& b) {
             // A fresh format clears whatever start-up loaded, leaving the lap race flag as the
             // one set here.
             b.program->Format = RaceFormat{};
             b.program->Format.IsLapRace = -1;
         },
         [](TestBench& b) {
             b.program->MainForm().lblLag_Click();
             return LastMessage(b);
         },
         "Disk full"},
        {"speed multiplier", "Kv40SpeedMultiplier.dat", "123.4567\r\n",
         [](TestBench& b) { b.program->SpeedMultiplier = 98.5f; },
         [](TestBench& b) { return Thrown([&] { WriteSpeedMultiplier(*b.program); }); },
         "Disk full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bench per case keeps files, message boxes and queued answers of one writer away
        // from the next.
        TestBench bench;
        WriteSilentSoundOptions(bench.folder);
        // Start-up happens before the old content is written and outside the size limit, so it can
        // neither change that content nor fail for lack of room.
        bench.program->MainForm().EnsureLoaded();
        bench.folder.Write(c.file, c.old);
        c.prepare(bench);
        // Boxes shown during start-up or preparation are dropped; otherwise LastMessage could
        // return one of them for a save that stayed silent.
        bench.ui.messages.clear();
        const std::string folder = fs::path(bench.folder.File(c.file)).parent_path().string();
        // Listed after the preparation and before the save, so a difference later can come from
        // the save alone.
        const std::vector<std::string> names = FolderNames(folder);

        std::string report;
        {
            // The inner block ends the limit before the expectations run, so reading back and
            // reporting are not under it.
            FileSizeLimit limit(1);
            // If the limit is not in force the save would simply succeed, so the test stops here.
            ASSERT_TRUE(limit.Active());
            report = c.save(bench);
        }

        std::string expected = c.report;
        const size_t at = expected.find('@');
        // "File @Data/Sum old.txt could not be saved: Disk full" becomes "File <folder>/Data/Sum
        // old.txt could not be saved: Disk full"; a report without '@' is compared as it stands.
        if (at != std::string::npos)
            expected.replace(at, 1, bench.folder.path() + "/");
        EXPECT_EQ(report, expected);
        EXPECT_EQ(bench.folder.Read(c.file), c.old);
        EXPECT_EQ(FolderNames(folder), names) << "no temporary file is left";
    }
}

} // namespace
} // namespace qv::test
