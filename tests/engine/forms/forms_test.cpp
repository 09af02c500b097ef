// The dialogs that the race reads live: options list, race-format buttons, the sound dialog's voice.
#include "fakes.h"

#include "announcements/sound_form.h"
#include "race_control/main_form.h"
#include "race_setup/options_form.h"
#include "race_setup/race_format_form.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(OptionsForm, LoadFillsTheListsAndSelectsTheStoredPositions) {
    TestBench bench;
    Program& program = *bench.program;
    // The record is filled before the first call to Options(), because that call loads the form
    // and copies the stored positions into its controls.
    program.Settings.MinLapIndex = 36;
    program.Settings.StartDelayIndex = 35;
    program.Settings.FirstLapIndex = 1;
    program.Settings.InstantStart = -1;
    program.Settings.AutoSave = 1;
    frmOptions& options = program.Options();

    ASSERT_EQ(options.cmbMinLapTime.ListCount(), 87);
    EXPECT_EQ(options.cmbMinLapTime.List(0), "1");
    EXPECT_EQ(options.cmbMinLapTime.List(1), "1.25");
    // Entries up to position 36 rise by 0.25, so position 35 is 1 + 35 * 0.25 = 9.75.
    EXPECT_EQ(options.cmbMinLapTime.List(35), "9.75");
    EXPECT_EQ(options.cmbMinLapTime.List(36), "10");
    EXPECT_EQ(options.cmbMinLapTime.List(86), "60");
    EXPECT_EQ(options.cmbMinLapTime.Text(), "10");

    ASSERT_EQ(options.cmbDelay.ListCount(), 70);
    EXPECT_EQ(options.cmbDelay.List(0), "00:00");
    EXPECT_EQ(options.cmbDelay.List(31), "00:31");
    EXPECT_EQ(options.cmbDelay.List(32), "00:40");
    EXPECT_EQ(options.cmbDelay.List(34), "01:00");
    EXPECT_EQ(options.cmbDelay.List(35), "01:00");
    EXPECT_EQ(options.cmbDelay.List(43), "05:00");
    EXPECT_EQ(options.cmbDelay.List(44), "05:00");
    EXPECT_EQ(options.cmbDelay.List(69), "30:00");
    // "01:00" and "05:00" each occur twice in this list, so the text cannot tell positions 34 and
    // 35 apart; the index is compared instead.
    EXPECT_EQ(options.cmbDelay.ListIndex(), 35);

    EXPECT_EQ(options.cmbFirstLap.Text(), "1");
    EXPECT_TRUE(options.optInstant.Value);
    EXPECT_FALSE(options.optFormulaOne.Value);
    EXPECT_EQ(options.chkAutoSave.Value, 1);
    EXPECT_EQ(options.chkAutoPrint.Value, 0);
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST(OptionsForm, StoredPositionOutsideItsListShowsTheErrorAndSkipsTheRest) {
    TestBench bench;
    Program& program = *bench.program;
    program.Settings.MinLapIndex = 2;
    // The delay list has 70 entries, so 500 fails there. The minimum lap time is applied before it
    // (position 2 is 1.5), while the first lap and the auto-save box come after it and keep their
    // unset values, although AutoSave is stored as 1.
    program.Settings.StartDelayIndex = 500;
    program.Settings.AutoSave = 1;
    frmOptions& options = program.Options();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Invalid property value");
    EXPECT_EQ(bench.ui.messages[0].title, "Quorvel690");
    EXPECT_EQ(options.cmbMinLapTime.Text(), "1.5");
    EXPECT_EQ(options.cmbFirstLap.ListIndex(), -1);
    EXPECT_EQ(options.chkAutoSave.Value, 0);
}

TEST(OptionsForm, UnloadAndTouchLoadsAgainFromTheRecord) {
    TestBench bench;
    Program& program = *bench.program;
    frmOptions& options = program.Options();
    // Choosing an entry changes the control but not the settings record, so the reload after
    // Unload goes back to the stored position, the first entry.
    options.cmbMinLapTime.SetListIndex(20);
    options.Unload();
    EXPECT_EQ(program.Options().cmbMinLapTime.Text(), "1") << "a cancelled choice stops applying";
    EXPECT_EQ(program.Options().cmbMinLapTime.ListCount(), 87) << "not filled twice";
}

class RaceFormatForm : public ::testing::Test {
protected:
    TestBench bench;
    // Bound to the program inside bench, so bench must stay declared above it; members are
    // initialised in declaration order.
    Program& program = *bench.program;
    // Must run before the first RaceFormatForm() call in a test, since the form reads the file
    // while loading.
    void WriteFile(const std::string& line) { bench.folder.Write("Kv40RaceFormatSettings.dat", line); }
};

TEST_F(RaceFormatForm, LoadSetsTheRaceFormatFromTheFile) {
    // The leading 13 is a position in the laps list, whose entry there is "20", and the fourth
    // field selects the lap race. A -1 in a position field leaves that list without a selection.
    WriteFile("13,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n");
    frmKv40RaceFormat& form = program.RaceFormatForm();
    EXPECT_TRUE(bench.ui.messages.empty());
    EXPECT_TRUE(form.optLapRace.Value);
    EXPECT_FALSE(form.optTimedRace.Value);
    // The record keeps truth as -1 and 0, while the option buttons use bool.
    EXPECT_EQ(program.Format.IsLapRace, -1);
    EXPECT_EQ(program.Format.IsTimedRace, 0);
    EXPECT_EQ(program.Format.RaceLaps, 20);
    EXPECT_EQ(form.cmbSelectNoOfLaps.Text(), "20");
    EXPECT_TRUE(form.cmbSelectNoOfLaps.Enabled);
    EXPECT_FALSE(form.cmbSelectTime.Enabled);
    EXPECT_FALSE(program.MainForm().lblQualification.Visible);
}

TEST_F(RaceFormatForm, QualifyingShowsTheLabelAndDemoFieldShowsDemo) {
    // The sixth field turns the demo label on, the seventh selects qualifying by minutes, and the
    // closing 3 is a position counted from 0 that gives 4 minutes.
    WriteFile("-1,-1,#FALSE#,#FALSE#,#FALSE#,1,#TRUE#,#FALSE#,-1,3\r\n");
    frmKv40RaceFormat& form = program.RaceFormatForm();
    EXPECT_TRUE(form.optQualifyMinutes.Value);
    EXPECT_EQ(program.Format.RaceMinutes, 4);
    EXPECT_TRUE(program.MainForm().lblQualification.Visible);
    EXPECT_TRUE(program.MainForm().lblDemo.Visible);
    // Switching the race type through the group updates the main window's label at once, with no
    // reload of the form.
    form.raceType.Set(form.optLapRace, true);
    EXPECT_FALSE(program.MainForm().lblQualification.Visible);
}

TEST_F(RaceFormatForm, BadFilesShowTheErrorAndLeaveTheInitialState) {
    struct Case {
        const char* content; // nullptr: no file
        const char* message;
    };
    // In order: no file, too few fields, text where a number belongs, a laps position beyond the
    // list, and a sixth field of 7, which its control does not accept.
    const Case cases[] = {
        {nullptr, "File not found"},
        {"13,-1,#FALSE#\r\n", "Input past end of file"},
        {"abc,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n", "Type mismatch"},
        {"99,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n", "Invalid property value"},
        {"1,-1,#FALSE#,#TRUE#,#FALSE#,7,#FALSE#,#FALSE#,-1,-1\r\n", "Invalid property value"},
    };
    for (const Case& c : cases) {
        // Each case needs its own bench: the form reads its file on loading, and the message count
        // must start at zero.
        TestBench local;
        if (c.content)
            local.folder.Write("Kv40RaceFormatSettings.dat", c.content);
        frmKv40RaceFormat& form = local.program->RaceFormatForm();
        ASSERT_EQ(local.ui.messages.size(), 1u) << (c.content ? c.content : "(none)");
        EXPECT_EQ(local.ui.messages[0].text, c.message);
        // Which of the two race types is on is left open; the check is that a failed load does not
        // leave both off.
        EXPECT_TRUE(form.optTimedRace.Value || form.optLapRace.Value);
        EXPECT_TRUE(form.Loaded());
    }
}

TEST(SoundForm, LoadReadsTheSoundOptionsFile) {
    TestBench bench;
    // One value per line: three lap-sound switches, three file names, three option flags of which
    // the second is the best-lap choice, then the announcer switch. The sixteen race-sound flags
    // follow.
    std::string file = "1\r\n0\r\n1\r\n\"Ding.wav\"\r\n\"everylap.wav\"\r\n\"Best.wav\"\r\n#FALSE#\r\n#TRUE#"
                       "\r\n#FALSE#\r\n1\r\n";
    // Even positions are on and odd ones off, so a reader that slipped by one line would swap
    // every result.
    for (int n = 0; n < 16; ++n)
        file += n % 2 ? "#FALSE#\r\n" : "#TRUE#\r\n";
    bench.folder.Write("KSSound/KSSounds.dat", file);
    Program& program = *bench.program;
    frmKv40Sound& sound = program.SoundForm();
    EXPECT_TRUE(bench.ui.messages.empty());
    EXPECT_EQ(program.Sounds.LapSoundOn[0], 1);
    EXPECT_EQ(program.Sounds.LapSoundOn[1], 0);
    EXPECT_EQ(program.Sounds.LapSoundFile[1], "everylap.wav");
    EXPECT_EQ(sound.lblSound[2].Caption, "Best.wav");
    EXPECT_TRUE(sound.optBestLap.Value);
    EXPECT_FALSE(sound.OptLapTimes.Value);
    EXPECT_EQ(sound.chkAnnouncer.Value, 1);
    // A #TRUE# from the file is stored as -1, unlike the lap switches above, which keep the number
    // 1 as written.
    EXPECT_EQ(program.Sounds.RaceSoundOn[0], -1);
    EXPECT_EQ(program.Sounds.RaceSoundOn[1], 0);
    EXPECT_TRUE(sound.lstRaceSounds.Selected(14));
    EXPECT_EQ(sound.lstRaceSounds.ListCount(), 16);
    EXPECT_EQ(sound.lstRaceSounds.List(12), "Halfway thru the Race");
}

TEST(SoundForm, MissingOrShortFileGivesOneMessageAndLeavesTheRestOff) {
    // The cast gives both list elements the type const char*; a bare nullptr would keep the loop's
    // list type from being deduced. The second content ends after the first file name, so reading
    // fails partway through.
    for (const char* content : {static_cast<const char*>(nullptr), "1\r\n1\r\n1\r\n\"a.wav\"\r\n"}) {
        TestBench bench;
        if (content)
            bench.folder.Write("KSSound/KSSounds.dat", content);
        frmKv40Sound& sound = bench.program->SoundForm();
        ASSERT_EQ(bench.ui.messages.size(), 1u);
        EXPECT_FALSE(sound.OptLapTimes.Value);
        EXPECT_EQ(sound.chkAnnouncer.Value, 0);
        EXPECT_EQ(sound.chkPlay[0].Value, 0) << "the check boxes are set only after the whole file was read";
        for (int n = 0; n < 16; ++n)
            EXPECT_EQ(bench.program->Sounds.RaceSoundOn[n], 0);
    }
}

} // namespace
} // namespace qv::test
