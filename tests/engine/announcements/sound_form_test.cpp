// The sound dialog and "KSSounds.dat": load, OK, Cancel, choosing and testing sounds.
#include "fakes.h"

#include "announcements/sound_form.h"
#include "common/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv::test {
namespace {

// Relative to the bench's temporary program folder, where the tests write and read it.
const char* const kFile = "KSSound/KSSounds.dat";

// A stored file: overall-best and personal-best sounds on, "Lap Times" spoken, the announcer on, and the
// race sounds 0, 7 and 15 on.
std::string SampleFile() {
    // The order of lines is the file format: three lap sound switches, then their three file names
    // in quotes.
    std::string text = "1\r\n0\r\n1\r\n\"Fanfare.wav\"\r\n\"Everylap.wav\"\r\n\"Chime.wav\"\r\n";
    // Three voice options follow, lap times first and overall best last, then the announcer as 0
    // or 1. The test of bad files searches for this exact run of text, so a change here affects it
    // too.
    text += "#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n1\r\n";
    for (int n = 0; n < 16; ++n)
        text += (n == 0 || n == 7 || n == 15) ? "#TRUE#\r\n" : "#FALSE#\r\n";
    return text;
}

// A program whose folder holds the given sound file. An empty string writes no file, which stands
// for a first start.
struct SoundBench {
    explicit SoundBench(const std::string& file = SampleFile()) {
        if (!file.empty())
            bench.folder.Write(kFile, file);
    }
    // Touching the form loads it if it is not loaded, so a call after OK or Cancel reads the file
    // again.
    frmKv40Sound& form() { return program.SoundForm(); }
    // Declared before program, which is bound to the Program that this bench owns.
    TestBench bench;
    Program& program = *bench.program;
};

TEST(SoundForm, LoadFillsTheDialogAndTheSharedOptionsFromTheFile) {
    SoundBench s;
    frmKv40Sound& f = s.form();
    EXPECT_TRUE(s.bench.ui.messages.empty());
    EXPECT_EQ(f.lstRaceSounds.ListCount(), 16);
    EXPECT_EQ(f.lstRaceSounds.List(12), "Halfway thru the Race");
    EXPECT_EQ(f.lblInstruction.Caption, "Click on \"Change\" Button to change Wav file then select wav file");
    EXPECT_EQ(f.chkPlay[0].Value, 1);
    EXPECT_EQ(f.chkPlay[1].Value, 0);
    EXPECT_EQ(f.lblSound[2].Caption, "Chime.wav");
    EXPECT_EQ(s.program.Sounds.LapSoundFile[1], "Everylap.wav");
    EXPECT_TRUE(f.OptLapTimes.Value);
    EXPECT_FALSE(f.optBestLap.Value);
    EXPECT_EQ(f.chkAnnouncer.Value, 1);
    for (int n = 0; n < 16; ++n) {
        const bool on = n == 0 || n == 7 || n == 15;
        EXPECT_EQ(f.lstRaceSounds.Selected(n), on) << n;
        // The list holds booleans, while the shared options hold -1 for on and 0 for off.
        EXPECT_EQ(s.program.Sounds.RaceSoundOn[n], on ? -1 : 0) << n;
    }
}

// Makes a full round trip: a first start without a file, edits, OK, the exact bytes written, then
// a reload that must show the same choices.
TEST(SoundForm, OkStoresEveryChoiceInTwentySixLinesAndTheNextLoadRestoresThem) {
    SoundBench s("");
    frmKv40Sound& f = s.form(); // first start: no file yet, every choice off
    ASSERT_EQ(s.bench.ui.messages.size(), 1u);
    EXPECT_EQ(s.bench.ui.messages[0].text, "File not found");
    f.chkPlay[1].Value = 1;
    f.chkPlay[2].Value = 1;
    f.lblSound[0].Caption = "Fanfare.wav";
    f.lblSound[1].Caption = "Everylap.wav";
    // The comma checks that the quotes keep a name in one piece when the file is read back.
    f.lblSound[2].Caption = "Chime, Big.wav";
    f.voice.Set(f.optOverallBest, true);
    f.chkAnnouncer.Value = 1;
    for (int n : {1, 8, 12, 14})
        f.lstRaceSounds.SetSelected(n, true);
    f.cmdOk_Click();
    EXPECT_FALSE(f.Loaded());

    std::string expected = "0\r\n1\r\n1\r\n\"Fanfare.wav\"\r\n\"Everylap.wav\"\r\n\"Chime, Big.wav\"\r\n";
    expected += "#FALSE#\r\n#FALSE#\r\n#TRUE#\r\n1\r\n";
    for (int n = 0; n < 16; ++n)
        expected += (n == 1 || n == 8 || n == 12 || n == 14) ? "#TRUE#\r\n" : "#FALSE#\r\n";
    EXPECT_EQ(s.bench.folder.Read(kFile), expected);
    // Three switches, three names, three voice options, one announcer line and 16 race sounds make
    // 26.
    EXPECT_EQ(SplitLines(s.bench.folder.Read(kFile)).size(), 26u);
    // Lap sound switches keep the checkbox value 1, whereas race sounds are stored as -1.
    EXPECT_EQ(s.program.Sounds.LapSoundOn[2], 1);
    EXPECT_EQ(s.program.Sounds.RaceSoundOn[12], -1);

    frmKv40Sound& again = s.form(); // the next touch loads it again from the file
    // Still the one message from the first start, so the reload found the file and read it without
    // an error.
    EXPECT_EQ(s.bench.ui.messages.size(), 1u);
    EXPECT_EQ(again.chkPlay[0].Value, 0);
    EXPECT_EQ(again.chkPlay[2].Value, 1);
    EXPECT_EQ(again.lblSound[2].Caption, "Chime, Big.wav");
    EXPECT_TRUE(again.optOverallBest.Value);
    EXPECT_FALSE(again.OptLapTimes.Value);
    EXPECT_EQ(again.chkAnnouncer.Value, 1);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(again.lstRaceSounds.Selected(n), n == 1 || n == 8 || n == 12 || n == 14) << n;
}

// Each case breaks the file at a different depth. The dialog must come up with its lap sounds and
// race list off, while shared options read before the failure keep their new values.
TEST(SoundForm, ABadFileShowsTheErrorAndLeavesWhatWasNotReadOff) {
    // Cuts the file just before the voice options, leaving the six lap sound lines.
    std::string shortFile = SampleFile().substr(0, SampleFile().find("#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n1"));
    std::string badAnnouncer = SampleFile();
    // The offset 9 skips "#FALSE#" and its line end, 7 + 2 characters, to reach the announcer's 1.
    // A 7 reads as a number but is no valid checkbox value, hence the different message.
    badAnnouncer.replace(badAnnouncer.find("#FALSE#\r\n1\r\n") + 9, 1, "7");
    std::string badSwitch = SampleFile();
    // The last "#TRUE#" belongs to race sound 15, the final line, so everything before it is read
    // before the failure.
    badSwitch.replace(badSwitch.rfind("#TRUE#"), 6, "maybe");
    const struct {
        std::string content;
        std::string message;
        bool lapSoundsRead; // the shared lap sound switches were read before the failure
    } cases[] = {
        {"garbage\r\n", "Type mismatch", false},     {"1\r\n0\r\n", "Input past end of file", true},
        {shortFile, "Input past end of file", true}, {badAnnouncer, "Invalid property value", true},
        {badSwitch, "Type mismatch", true},
    };
    for (const auto& c : cases) {
        SoundBench s(c.content);
        frmKv40Sound& f = s.form();
        ASSERT_EQ(s.bench.ui.messages.size(), 1u) << c.content;
        EXPECT_EQ(s.bench.ui.messages[0].text, c.message) << c.content;
        EXPECT_EQ(s.bench.ui.messages[0].title, "Quorvel690");
        EXPECT_EQ(f.lstRaceSounds.ListCount(), 16);
        // These stay off and blank even in the cases where the file's lap sound lines were read.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.chkPlay[i].Value, 0);
            EXPECT_EQ(f.lblSound[i].Caption, "");
        }
        for (int n = 0; n < 16; ++n)
            EXPECT_FALSE(f.lstRaceSounds.Selected(n)) << c.content << " " << n;
        // Every case but the garbage one starts with a readable 1, which reaches the shared
        // options although the load fails later.
        EXPECT_EQ(s.program.Sounds.LapSoundOn[0], c.lapSoundsRead ? 1 : 0) << c.content;
        EXPECT_EQ(s.program.Sounds.RaceSoundOn[15], 0) << c.content;
    }
}

// Cancel only unloads the dialog; the edits vanish because the next touch fills it from the
// unchanged file.
TEST(SoundForm, CancelDropsTheEditsAtTheNextTouch) {
    SoundBench s;
    frmKv40Sound& f = s.form();
    f.chkAnnouncer.Value = 0;
    f.lblSound[0].Caption = "Other.wav";
    f.lstRaceSounds.SetSelected(3, true);
    f.cmdCancel_Click();
    EXPECT_FALSE(f.Loaded());
    // This call is what reloads the form, so it has to come after the Loaded check.
    EXPECT_EQ(s.form().chkAnnouncer.Value, 1);
    EXPECT_EQ(s.form().lblSound[0].Caption, "Fanfare.wav");
    EXPECT_FALSE(s.form().lstRaceSounds.Selected(3));
    EXPECT_EQ(s.bench.folder.Read(kFile), SampleFile());
}

TEST(SoundForm, AFileThatCannotBeWrittenIsReportedAndTheDialogKeepsItsChoices) {
    SoundBench s;
    frmKv40Sound& f = s.form();
    f.chkPlay[1].Value = 1;
    // Removed after the form has loaded, so the load succeeds and only the write at OK can fail.
    std::filesystem::remove_all(s.bench.folder.File("KSSound"));
    f.cmdOk_Click();
    ASSERT_EQ(s.bench.ui.messages.size(), 1u);
    EXPECT_EQ(s.bench.ui.messages[0].text, "Path not found");
    // A failed save must not close the dialog, or the user's choices would be lost.
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.chkPlay[1].Value, 1);
}

TEST(SoundForm, ChoosingALapSoundListsTheWaveFilesAndStoresTheNameInProperCase) {
    SoundBench s;
    // The mixed cases check that the list takes any spelling of .wav, leaves out other files and
    // sorts without regard to case.
    for (const char* name : {"ding DONG.WAV", "beep.wav", "notes.txt", "Alarm.Wav"})
        s.bench.folder.Write(std::string("KSSound/") + name, "x");
    frmKv40Sound& f = s.form();
    // Index 1 is the "Each Lap" sound; FileSounds_Click later puts the chosen name into this same
    // row.
    f.cmdChange_Click(1);
    EXPECT_EQ(f.lblSelectSound.Caption, "Select\r\nEach Lap:");
    EXPECT_FALSE(f.lblInstruction.Visible);
    EXPECT_TRUE(f.FileSounds.Visible);
    EXPECT_EQ(f.FileSounds.Items, (std::vector<std::string>{"Alarm.Wav", "beep.wav", "ding DONG.WAV"}));
    // Item 2 is "ding DONG.WAV", which becomes "Ding Dong.wav": each word capitalized, the
    // extension in lower case.
    f.FileSounds.ListIndex = 2;
    f.FileSounds_Click();
    EXPECT_EQ(f.lblSound[1].Caption, "Ding Dong.wav");
    f.FileSounds.ListIndex = 1;
    f.FileSounds_Click(); // another click replaces the choice
    EXPECT_EQ(f.lblSound[1].Caption, "Beep.wav");
    EXPECT_EQ(s.program.Sounds.LapSoundFile[1], "Everylap.wav"); // shared only at OK
    // Clicking the heading ends the choice: the file list is hidden and the instructions return.
    f.lblSelectSound_Click();
    EXPECT_EQ(f.lblSelectSound.Caption, "Instructions");
    EXPECT_TRUE(f.lblInstruction.Visible);
    EXPECT_FALSE(f.FileSounds.Visible);
}

TEST(SoundForm, ChangingWithoutASoundFolderShowsTheError) {
    SoundBench s;
    frmKv40Sound& f = s.form();
    std::filesystem::remove_all(s.bench.folder.File("KSSound"));
    f.cmdChange_Click(0);
    ASSERT_EQ(s.bench.ui.messages.size(), 1u);
    EXPECT_EQ(s.bench.ui.messages[0].text, "Path not found");
    // The list must stay hidden after the error, since there is no folder to list.
    EXPECT_FALSE(f.FileSounds.Visible);
}

// A second test restarts the 333 ms. At 500 ms after the first test, but 300 ms after the second,
// the frame is still green; 33 ms more complete the time and it turns grey.
TEST(SoundForm, TestingALapSoundPlaysItAndLightsItsFrameFor333MsAfterTheLastTest) {
    SoundBench s;
    frmKv40Sound& f = s.form();
    // With no file name the test button asks for one and plays nothing.
    f.lblSound[1].Caption.clear();
    f.cmdTest_Click(1);
    ASSERT_EQ(s.bench.ui.messages.size(), 1u);
    EXPECT_EQ(s.bench.ui.messages[0].text, "Select Sound File");
    EXPECT_TRUE(s.bench.sound.played.empty());

    f.cmdTest_Click(2);
    EXPECT_EQ(s.bench.sound.played, std::vector<std::string>{"Chime.wav"});
    EXPECT_EQ(f.fraSound[2].BackColor, kGreen);
    s.bench.timers.Advance(200);
    f.cmdTest_Click(2);
    s.bench.timers.Advance(300);
    EXPECT_EQ(f.fraSound[2].BackColor, kGreen);
    s.bench.timers.Advance(33);
    EXPECT_EQ(f.fraSound[2].BackColor, kLightGrey);
}

TEST(SoundForm, AnyMouseButtonOnARaceSoundPlaysItsFile) {
    SoundBench s;
    frmKv40Sound& f = s.form();
    f.lstRaceSounds_MouseDown(1, 0, 0, 0); // no item under the pointer
    EXPECT_TRUE(s.bench.sound.played.empty());
    for (int button : {1, 2, 4}) {
        // Item 8 is made current before each press, and each of the three presses must play its
        // file once.
        f.lstRaceSounds.SetListIndex(8);
        f.lstRaceSounds_MouseDown(button, 0, 10, 10);
    }
    EXPECT_EQ(s.bench.sound.played, std::vector<std::string>(3, "Yellow Flag.wav"));
}

TEST(SoundForm, HelpOpensTheHelpFileAtItsIntroduction) {
    SoundBench s;
    s.form().cmdHelp_Click();
    ASSERT_EQ(s.bench.help.shown.size(), 1u);
    // Checks only the topic after "::", so the test does not depend on where the help file lies.
    EXPECT_NE(s.bench.help.shown[0].find("::introduction.htm"), std::string::npos);
}

} // namespace
} // namespace qv::test
