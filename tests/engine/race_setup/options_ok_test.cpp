// The options dialog's OK and Cancel: the settings record, the record files and the speed multiplier file.
#include "fakes.h"

#include "race_control/main_form.h"
#include "race_control/records.h"
#include "race_setup/options_form.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv::test {
namespace {

// The member order matters: the bench has to exist before the program reference, and the form is
// loaded by the third initialiser, before the constructor body writes the race-format file. That
// file is read later, when OK updates the main caption.
class OptionsOk : public ::testing::Test {
protected:
    TestBench bench;
    Program& program = *bench.program;
    frmOptions& form = program.Options();
    // The caption update reads the race-format dialog: give it its file.
    OptionsOk() {
        bench.folder.Write("Kv40RaceFormatSettings.dat",
                           "-1,4,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n");
    }
};

// Follows one OK through everything it touches: the settings record in memory, three files, the
// closed dialog, the pointer and the main form's caption.
TEST_F(OptionsOk, StoresTheChoicesSavesTheRecordsAndCloses) {
    // Gives the racers record some content, so the comparison with its file image does not pass on
    // empty names alone.
    program.Racers.RacerName[2] = "Bea";
    program.SpeedMultiplier = 681.8182f;
    form.ShowModal();
    // The list starts at 1 and rises in quarter seconds up to here: 1 + 36 x 0.25 = 10.
    form.cmbMinLapTime.SetListIndex(36); // "10"
    form.cmbDelay.SetListIndex(43);      // "05:00", the first of the two
    form.cmbFirstLap.SetListIndex(0);    // "0"
    form.startMethod.Set(form.optInstant, true);
    form.chkAutoSave.Value = 1;
    form.chkAutoPrint.Value = 1;
    form.cmdOk_Click();

    const SettingsRecord& s = program.Settings;
    EXPECT_EQ(s.MinLapTime, 10.0f);
    EXPECT_EQ(s.MinLapIndex, 36);
    EXPECT_EQ(s.StartDelay, 300);
    EXPECT_EQ(s.StartDelayIndex, 43);
    // The lap base is one less than the entry chosen: "0" stores -1 and "1" stores 0.
    EXPECT_EQ(s.LapBase, -1);
    EXPECT_EQ(s.FirstLapIndex, 0);
    // The start method is stored as -1 for true, while the two check boxes further down store
    // their own value 1.
    EXPECT_EQ(s.InstantStart, -1);
    EXPECT_EQ(s.FormulaOneStart, 0);
    EXPECT_EQ(s.AutoSave, 1);
    EXPECT_EQ(s.AutoPrint, 1);
    EXPECT_EQ(bench.folder.Read("Kv40Settings.dat"), SettingsImage(s));
    EXPECT_EQ(bench.folder.Read("Racers.dat"), RacersImage(program.Racers));
    EXPECT_EQ(bench.folder.Read("Kv40SpeedMultiplier.dat"), "681.8182\r\n") << "written again, unchanged";
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
    EXPECT_TRUE(bench.ui.messages.empty());
    EXPECT_EQ(program.MainForm().Caption,
              "RcTapNDash Timer - 300 seconds delay before Formula 1 start - 10 seconds minimum lap time");
}

// Both the value and the list position are stored, because a value can be ambiguous: positions 34
// and 35 of the delay list both mean 60 seconds, and the dialog has to reopen on the one that was
// chosen.
TEST_F(OptionsOk, EachListPositionGivesItsValueAndReopensOnIt) {
    struct Case {
        int minLap, delay, firstLap;
        float minLapTime;
        int16_t startDelay, lapBase;
    };
    const Case cases[] = {
        {0, 0, 1, 1.0f, 0, 0},       // the first entries; "1" makes the first crossing lap 1
        {35, 34, 0, 9.75f, 60, -1},  // the first 01:00
        {86, 35, 1, 60.0f, 60, 0},   // the second 01:00: same delay, another position
        {1, 69, 0, 1.25f, 1800, -1}, // 30:00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        // A bench of its own for each case keeps the settings of one from reaching the next.
        TestBench local;
        frmOptions& options = local.program->Options();
        options.cmbMinLapTime.SetListIndex(c.minLap);
        options.cmbDelay.SetListIndex(c.delay);
        options.cmbFirstLap.SetListIndex(c.firstLap);
        options.cmdOk_Click();
        const SettingsRecord& s = local.program->Settings;
        EXPECT_EQ(s.MinLapTime, c.minLapTime);
        EXPECT_EQ(s.StartDelay, c.startDelay);
        EXPECT_EQ(s.LapBase, c.lapBase);
        // OK has closed the dialog, so this call loads it again from the stored record.
        frmOptions& reopened = local.program->Options();
        EXPECT_EQ(reopened.cmbDelay.ListIndex(), c.delay);
        EXPECT_EQ(reopened.cmbMinLapTime.ListIndex(), c.minLap);
        EXPECT_EQ(reopened.cmbFirstLap.ListIndex(), c.firstLap);
    }
}

// The check comes before anything is assigned: the valid minimum lap at position 20 is not stored
// either, and MinLapIndex keeps its 0.
TEST_F(OptionsOk, AnEmptyListStopsWithMissingOptionsAndStoresNothing) {
    form.cmbMinLapTime.SetListIndex(20);
    form.cmbDelay.SetListIndex(-1);
    form.cmdOk_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Please select all options");
    EXPECT_EQ(bench.ui.messages[0].title, "Missing options");
    EXPECT_EQ(bench.ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(program.Settings.MinLapIndex, 0);
    EXPECT_FALSE(bench.folder.Exists("Kv40Settings.dat"));
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Hourglass) << "until the mouse moves over the dialog";
    form.Form_MouseMove();
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
}

TEST_F(OptionsOk, ARecordThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
    // A folder with the record's name cannot be opened as a file for writing, so the first of the
    // three writes fails.
    std::filesystem::create_directory(bench.folder.File("Kv40Settings.dat"));
    form.ShowModal();
    form.cmbMinLapTime.SetListIndex(36);
    form.cmdOk_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Permission denied");
    EXPECT_TRUE(form.Visible());
    // The record is filled before it is written, so memory already holds the new values while the
    // disk does not. The racers and the speed multiplier come after it and are not reached.
    EXPECT_EQ(program.Settings.MinLapTime, 10.0f) << "assigned before the failure";
    EXPECT_FALSE(bench.folder.Exists("Racers.dat")) << "nothing after the failure ran";
    EXPECT_FALSE(bench.folder.Exists("Kv40SpeedMultiplier.dat"));
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
}

// A check box takes 0, 1 and 2 (greyed) only: another value from the record is refused when the dialog
// loads, the rest of the load is skipped, and OK stores what the boxes show.
TEST_F(OptionsOk, ACheckBoxValueOutsideZeroToTwoIsRefusedOnLoad) {
    // In the first row the bad auto-save value stops the load, so the valid auto-print 1 is not
    // shown either. In the second row auto-save was already set when auto-print 3 was refused, so
    // its 1 stays.
    const struct {
        int16_t autoSave, autoPrint;
        bool refused;
        int16_t shownSave, shownPrint;
    } cases[] = {
        {-1, 1, true, 0, 0},
        {1, 3, true, 1, 0},
        {32767, 0, true, 0, 0},
        {2, 1, false, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.autoSave) + " " + std::to_string(c.autoPrint));
        // The boxes are filled while the form loads, so it has to be unloaded before the changed
        // record can have an effect.
        form.Unload();
        bench.ui.messages.clear();
        program.Settings.AutoSave = c.autoSave;
        program.Settings.AutoPrint = c.autoPrint;
        frmOptions& options = program.Options();
        if (c.refused) {
            ASSERT_EQ(bench.ui.messages.size(), 1u);
            EXPECT_EQ(bench.ui.messages[0].text, "Invalid property value");
        } else {
            EXPECT_TRUE(bench.ui.messages.empty());
        }
        EXPECT_EQ(options.chkAutoSave.Value, c.shownSave);
        EXPECT_EQ(options.chkAutoPrint.Value, c.shownPrint);
        // OK writes the boxes back, so a refused -1 ends up as 0 in the record, whereas the greyed
        // 2 survives.
        options.cmdOk_Click();
        EXPECT_EQ(program.Settings.AutoSave, c.shownSave);
        EXPECT_EQ(program.Settings.AutoPrint, c.shownPrint);
    }
}

TEST_F(OptionsOk, CancelStoresNothingAndTheNextTouchReloadsTheStoredValues) {
    // Position 4 is 1 + 4 x 0.25 = 2. The form is already loaded by the fixture, so it is unloaded
    // to make the next touch read this value.
    program.Settings.MinLapIndex = 4;
    form.Unload();
    frmOptions& options = program.Options();
    options.cmbMinLapTime.SetListIndex(40);
    options.cmdCancel_Click();
    EXPECT_FALSE(options.Loaded());
    EXPECT_FALSE(bench.folder.Exists("Kv40Settings.dat"));
    EXPECT_EQ(program.Options().cmbMinLapTime.Text(), "2") << "the cancelled minimum lap stops applying";
}

} // namespace
} // namespace qv::test
