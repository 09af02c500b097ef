// The race-format dialog's OK and Cancel, and the file they write.
#include "fakes.h"

#include "race_control/main_form.h"
#include "race_setup/race_format_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qv::test {
namespace {

// Unlike the program, the race-format dialog is not touched here: its first use reads the file, so
// a test has to put the file in place, or leave it out, before it asks for the form.
class RaceFormatOk : public ::testing::Test {
protected:
    TestBench bench;
    Program& program = *bench.program;
    const std::string fileName = "Kv40RaceFormatSettings.dat";
    std::string File() { return bench.folder.Read(fileName); }
};

// Covers a program folder without a format file: the load reports it, OK without a time refuses
// and moves the focus to the time list, and the second OK writes the file.
TEST_F(RaceFormatOk, FirstStartAsksForATimeThenWritesTheChosenOne) {
    frmKv40RaceFormat& form = program.RaceFormatForm();
    ASSERT_EQ(bench.ui.messages.size(), 1u) << "no file yet";
    EXPECT_EQ(bench.ui.messages[0].text, "File not found");

    form.cmdOk_Click();
    ASSERT_EQ(bench.ui.messages.size(), 2u);
    EXPECT_EQ(bench.ui.messages[1].text, "Please select Time");
    EXPECT_EQ(bench.ui.messages[1].title, "Quorvel690");
    EXPECT_EQ(form.FocusControl, "cmbSelectTime");
    EXPECT_FALSE(bench.folder.Exists(fileName));
    EXPECT_TRUE(form.Loaded());

    // Position 4 of the time list is 5 minutes.
    form.cmbSelectTime.SetListIndex(4);
    form.cmdOk_Click();
    // The ten fields are the lap and time positions, the flags for timed race, lap race and
    // practice, the demo field, the flags for qualifying by minutes and by laps, and the positions
    // of the two qualifying lists. A position of -1 means nothing is chosen.
    EXPECT_EQ(File(), "-1,4,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n");
    EXPECT_EQ(program.Format.RaceMinutes, 5);
    EXPECT_EQ(program.Format.IsTimedRace, -1);
    // The caption update loaded the dialog again, hidden, from the file just written: no new message.
    EXPECT_EQ(bench.ui.messages.size(), 2u);
    EXPECT_TRUE(program.RaceFormatObject().Loaded());
    EXPECT_FALSE(program.RaceFormatObject().Visible());
    EXPECT_EQ(program.RaceTitle, "5 Minute Race");
}

// A new program folder comes with a race format: the first start shows no error and a race that ends.
TEST(ShippedRaceFormat, IsAFiveMinuteRaceReadWithoutError) {
    TestBench bench;
    // Binary mode keeps the line ends, so the dialog reads the same bytes the settings folder
    // holds. The assertion that follows stops the test when the asset cannot be opened, since an
    // empty copy would prove nothing.
    std::ifstream shipped(QV_ASSETS_DIR "/settings/Kv40RaceFormatSettings.dat", std::ios::binary);
    ASSERT_TRUE(shipped);
    bench.folder.Write("Kv40RaceFormatSettings.dat",
                       std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()));
    Program& program = *bench.program;
    program.RaceFormatForm();
    EXPECT_TRUE(bench.ui.messages.empty());
    EXPECT_NE(program.Format.IsTimedRace, 0);
    EXPECT_EQ(program.Format.RaceMinutes, 5);
    // The load has to count as a format that was chosen, not merely as one that raised no error.
    EXPECT_TRUE(program.Format.Chosen());
}

// The race type decides which of the four lists supplies the length. Qualifying by laps takes 500
// from position 32 of its own list and ignores position 0 of the ordinary lap list, yet the line
// still records the positions of all four.
TEST_F(RaceFormatOk, EachRaceTypeWritesItsLineAndItsLength) {
    struct Case {
        // A pointer to member names the option button, so one table serves for a new form in each
        // round.
        OptionButton frmKv40RaceFormat::*option;
        int laps, minutes, qualifyLaps, qualifyMinutes;
        const char* line;
        int16_t raceLaps;
        int32_t raceMinutes;
        const char* title;
    };
    const Case cases[] = {
        {&frmKv40RaceFormat::optLapRace, 13, -1, -1, -1,
         "13,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n", 20, 0, "20 Lap Race"},
        {&frmKv40RaceFormat::optQualifyLaps, 0, 2, 32, -1,
         "0,2,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,#TRUE#,32,-1\r\n", 500, 0, "500 Lap Race"},
        {&frmKv40RaceFormat::optQualifyMinutes, -1, -1, -1, 44,
         "-1,-1,#FALSE#,#FALSE#,#FALSE#,0,#TRUE#,#FALSE#,-1,44\r\n", 0, 240, "240 Minute Race"},
        {&frmKv40RaceFormat::optTimedRace, -1, 15, -1, -1,
         "-1,15,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n", 0, 20, "20 Minute Race"},
        // Practice keeps the lengths and writes the positions as they stand.
        {&frmKv40RaceFormat::optPractice, 3, 7, -1, 0,
         "3,7,#FALSE#,#FALSE#,#TRUE#,0,#FALSE#,#FALSE#,-1,0\r\n", 0, 0, "Practice"},
        // A lap race with no laps chosen is accepted: 0 laps.
        {&frmKv40RaceFormat::optLapRace, -1, -1, -1, -1,
         "-1,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n", 0, 0, "0 Lap Race"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TestBench local;
        Program& p = *local.program;
        frmKv40RaceFormat& form = p.RaceFormatForm();
        // Choosing through the group, not by setting the button's value, is how the tests change
        // the type; the previous choice is cleared with it.
        form.raceType.Set(form.*c.option, true);
        form.cmbSelectNoOfLaps.SetListIndex(c.laps);
        form.cmbSelectTime.SetListIndex(c.minutes);
        form.cmbQualifyLaps.SetListIndex(c.qualifyLaps);
        form.cmbQualifyMinutes.SetListIndex(c.qualifyMinutes);
        form.cmdOk_Click();
        EXPECT_EQ(local.folder.Read("Kv40RaceFormatSettings.dat"), c.line);
        EXPECT_EQ(p.Format.RaceLaps, c.raceLaps);
        EXPECT_EQ(p.Format.RaceMinutes, c.raceMinutes);
        EXPECT_EQ(p.RaceTitle, c.title);
        // OK loads the dialog again from the line it has just written, so a line it could not read
        // back would add a second message here.
        EXPECT_EQ(local.ui.messages.size(), 1u) << "only the first start's missing file";
    }
}

TEST_F(RaceFormatOk, ADemoFileKeepsItsDemoFieldThroughOk) {
    // The sixth field is 1 here. The dialog offers no choice for it in these tests, so OK has to
    // carry it over from the load; writing a fixed 0 would turn a demo file into an ordinary one.
    bench.folder.Write(fileName, "13,-1,#FALSE#,#TRUE#,#FALSE#,1,#FALSE#,#FALSE#,-1,-1\r\n");
    frmKv40RaceFormat& form = program.RaceFormatForm();
    EXPECT_TRUE(program.MainForm().lblDemo.Visible);
    form.cmdOk_Click();
    EXPECT_EQ(File(), "13,-1,#FALSE#,#TRUE#,#FALSE#,1,#FALSE#,#FALSE#,-1,-1\r\n");
}

TEST_F(RaceFormatOk, CancelWritesNothingAndTheNextLoadSelectsTheStoredType) {
    const std::string stored = "13,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n";
    bench.folder.Write(fileName, stored);
    frmKv40RaceFormat& form = program.RaceFormatForm();
    // The type change reaches the main form before OK, so cancelling leaves that label out of date
    // until the next load selects the stored lap race and hides it again.
    form.raceType.Set(form.optQualifyLaps, true);
    EXPECT_TRUE(program.MainForm().lblQualification.Visible) << "shown at once, before OK";
    form.cmdCancel_Click();
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(File(), stored);
    EXPECT_TRUE(program.RaceFormatForm().optLapRace.Value);
    EXPECT_FALSE(program.MainForm().lblQualification.Visible);
}

TEST_F(RaceFormatOk, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
    // A folder standing where the file belongs: it can be neither read nor written.
    std::filesystem::create_directory(bench.folder.File(fileName));
    frmKv40RaceFormat& form = program.RaceFormatForm();
    form.ShowModal();
    form.cmbSelectTime.SetListIndex(2);
    form.cmdOk_Click();
    // The first message comes from the load, which could not read the folder as a file, and the
    // second from the write.
    ASSERT_EQ(bench.ui.messages.size(), 2u);
    EXPECT_EQ(bench.ui.messages[1].text, "Permission denied");
    EXPECT_TRUE(form.Loaded());
    EXPECT_TRUE(form.Visible());
    // Position 2 of the time list is 3 minutes. The format in memory is assigned before the file
    // is opened, so it keeps the new length though nothing was written.
    EXPECT_EQ(program.Format.RaceMinutes, 3) << "values assigned before the failure keep their new values";
}

} // namespace
} // namespace qv::test
