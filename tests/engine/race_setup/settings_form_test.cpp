// The installation settings dialog: its lists and port probe, OK with the speed multiplier, colours.
#include "fakes.h"

#include "race_control/main_form.h"
#include "race_control/records.h"
#include "race_setup/settings_form.h"
#include "timing_input/auto_search_form.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv::test {
namespace {

// Drives the settings dialog against a fake bench whose serial port, folder and user interface are
// held in memory or inspected directly. A test first prepares the settings record, ports or
// folder, then asks the program for the form, and that request runs the load, so preparation done
// later is not seen by it. Handlers are called as if clicked, and results are read from the
// record, the main window, the saved files and the recorded messages. The fixture puts the start
// button in its "Start" state, which colour picking depends on, and writes a race format file
// before the first load.
class SettingsDialog : public ::testing::Test {
protected:
    TestBench bench;
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();

    SettingsDialog() {
        main.cmdStart.Caption = "Start";
        bench.folder.Write("Kv40RaceFormatSettings.dat",
                           "-1,4,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n");
    }
    // Compares whole entries, so "3" does not match "3 Not Found". A missing text gives -1, which
    // SetListIndex takes as no selection, so a mistyped entry makes OK stop at its missing options
    // check.
    static int IndexOf(const ComboBox& list, const std::string& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text)
                return i;
        return -1;
    }
};

TEST_F(SettingsDialog, LoadFillsTheListsAndProbesEveryPortRestoringTheOpenOne) {
    bench.serial.availablePorts = {2, 5, 16};
    // The port has to be chosen and opened before the form is requested, because the probe runs
    // during the load and must find something to restore.
    bench.serial.SetCommPort(5);
    bench.serial.Open();
    frmKv40Settings& form = program.SettingsForm();
    EXPECT_TRUE(bench.ui.messages.empty());

    const ComboBox& lengths = form.cmbTrackLength;
    // Entries run in steps of 1 from 10 to 75 (positions 0 to 65), then in steps of 5 from 80 to
    // 2200 (positions 66 to 490), with 5280 added last. 2195 therefore sits at 66 + (2195 - 80) /
    // 5 = 489.
    ASSERT_EQ(lengths.ListCount(), 492);
    EXPECT_EQ(lengths.List(0), "10");
    EXPECT_EQ(lengths.List(65), "75");
    EXPECT_EQ(lengths.List(66), "80");
    EXPECT_EQ(lengths.List(489), "2195");
    EXPECT_EQ(lengths.List(490), "2200");
    EXPECT_EQ(lengths.List(491), "5280");
    EXPECT_EQ(form.cmbScale.Items(),
              (std::vector<std::string>{"1:1", "1:2", "1:4", "1:8", "1:10", "1:12", "1:18", "1:24", "1:25",
                                        "1:32", "1:43", "1:64", "1:72"}));
    const ComboBox& ports = form.cmbCommPort;
    // "Auto " takes position 0, so ports 1 to 16 sit at the position equal to their number.
    ASSERT_EQ(ports.ListCount(), 17);
    EXPECT_EQ(ports.List(0), "Auto ");
    EXPECT_EQ(ports.List(1), "1 Not Found");
    EXPECT_EQ(ports.List(2), "2");
    EXPECT_EQ(ports.List(3), "3 Not Found");
    EXPECT_EQ(ports.List(5), "5");
    EXPECT_EQ(ports.List(16), "16");
    EXPECT_TRUE(bench.serial.IsOpen()) << "the timing port is open again after the probe";
    EXPECT_EQ(bench.serial.CommPort(), 5);
}

TEST_F(SettingsDialog, LoadShowsTheStoredSettings) {
    SettingsRecord& s = program.Settings;
    // Position 70 is four steps of 5 past the 80 at position 66, which gives 100.
    s.TrackLengthIndex = 70;
    s.ScaleIndex = 4;
    s.ComPortIndex = 40; // beyond the list: "Auto "
    s.TrackName = "Club track";
    s.UseQuorvel = -1;
    s.IDColor[3] = 0x00FF00;
    program.Racers.RacerName[3] = "Cleo";
    frmKv40Settings& form = program.SettingsForm();
    EXPECT_EQ(form.cmbTrackLength.Text(), "100");
    EXPECT_EQ(form.cmbScale.Text(), "1:10");
    EXPECT_EQ(form.cmbCommPort.Text(), "Auto ");
    // The load also corrects the record itself, not just the selection shown, so the out-of-range
    // 40 does not survive.
    EXPECT_EQ(s.ComPortIndex, 0);
    EXPECT_EQ(form.txtTrackName.Text, "Club track");
    EXPECT_TRUE(form.optAMBrc.Value);
    EXPECT_FALSE(form.optDemo.Value);
    EXPECT_EQ(form.lblTrackColor[3].BackColor, 0x00FF00);
    EXPECT_EQ(form.lblTrackColor[3].Caption, "Cleo");
    EXPECT_EQ(form.lblTrackColor[14].ToolTipText, " Left Click to select color of ID 14");
    EXPECT_FALSE(main.lblDemo.Visible);

    // Demo mode selected by the load shows the main window's "Demo" label.
    form.Unload();
    // The change must come after the unload and before the next request, since SettingsForm()
    // loads an unloaded form again and reads the record at that point.
    s.DemoMode = -1;
    EXPECT_TRUE(program.SettingsForm().optDemo.Value);
    EXPECT_TRUE(main.lblDemo.Visible);
}

TEST_F(SettingsDialog, ABadStoredPositionShowsTheErrorAndSkipsTheRestOfTheLoad) {
    // The last valid position is 491, so 492 is the first one that fails. Unlike the port
    // position, a bad length position is not replaced by a default.
    program.Settings.TrackLengthIndex = 492;
    program.Settings.TrackName = "never shown";
    frmKv40Settings& form = program.SettingsForm();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Invalid property value");
    EXPECT_EQ(form.txtTrackName.Text, "");
    EXPECT_EQ(form.cmbCommPort.ListCount(), 17) << "steps before the failure stay done";
}

TEST_F(SettingsDialog, OkStoresSavesComputesTheMultiplierAndCloses) {
    program.Racers.RacerName[1] = "Ada";
    frmKv40Settings& form = program.SettingsForm();
    form.ShowModal();
    form.cmbTrackLength.SetListIndex(IndexOf(form.cmbTrackLength, "100"));
    form.cmbScale.SetListIndex(IndexOf(form.cmbScale, "1:10"));
    // The position is also the port number here, so both ComPort and ComPortIndex become 3. A port
    // marked "Not Found" can still be chosen, and in demo mode OK completes without a message.
    form.cmbCommPort.SetListIndex(3); // "3 Not Found"
    form.txtTrackName.Text = "Hall";
    form.interfaceChoice.Set(form.optDemo, true);
    form.cmdOk_Click();

    const SettingsRecord& s = program.Settings;
    EXPECT_EQ(s.TrackLength, 100);
    EXPECT_EQ(s.TrackLengthIndex, 70);
    EXPECT_EQ(s.ScaleText, "1:10");
    EXPECT_EQ(s.ScaleFactor, 10);
    EXPECT_EQ(s.ScaleIndex, 4);
    EXPECT_EQ(s.ComPort, 3);
    EXPECT_EQ(s.ComPortIndex, 3);
    EXPECT_EQ(s.TrackName, "Hall");
    EXPECT_EQ(s.DemoMode, -1);
    EXPECT_EQ(s.UseQuorvel, 0);
    EXPECT_TRUE(main.lblDemo.Visible);
    // Compared with the image of the record as it stands after OK, so a field changed after the
    // save would show up as a difference.
    EXPECT_EQ(bench.folder.Read("Kv40Settings.dat"), SettingsImage(s));
    EXPECT_EQ(bench.folder.Read("Racers.dat"), RacersImage(program.Racers));
    // The multiplier is 3600 * length / 5280 * scale factor: 3600 * 100 / 5280 * 10 = 681.81818,
    // written with seven significant digits.
    EXPECT_EQ(bench.folder.Read("Kv40SpeedMultiplier.dat"), "681.8182\r\n");
    // The expected literal is already rounded, so the comparison is made in single precision,
    // where the difference falls within the tolerance.
    EXPECT_FLOAT_EQ(static_cast<float>(program.SpeedMultiplier), 681.8182f);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
    EXPECT_TRUE(bench.ui.messages.empty());
    EXPECT_EQ(program.RaceTitle, "Demo - 5 Minute Race");
}

TEST_F(SettingsDialog, MultiplierFileForEachLengthAndScale) {
    struct Case {
        const char* length;
        const char* scale;
        const char* file;
    };
    // The same formula covers all rows: 3600 * 2200 / 5280 = 1500, times 43 is 64500. Whole
    // results are written without a decimal point, and 6.818182 shows that the limit is on
    // significant digits, not decimals.
    const Case cases[] = {
        {"5280", "1:1", "3600\r\n"},    {"100", "1:10", "681.8182\r\n"}, {"10", "1:1", "6.818182\r\n"},
        {"5280", "1:72", "259200\r\n"}, {"2200", "1:43", "64500\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + " " + c.scale);
        // Each case gets its own program and folder, so a multiplier file left by the previous
        // case cannot satisfy the check.
        TestBench local;
        // The load turns this into a selected demo option, so the loop has only the length and
        // scale left to choose.
        local.program->Settings.DemoMode = -1;
        frmKv40Settings& form = local.program->SettingsForm();
        form.cmbTrackLength.SetListIndex(IndexOf(form.cmbTrackLength, c.length));
        form.cmbScale.SetListIndex(IndexOf(form.cmbScale, c.scale));
        form.cmdOk_Click();
        EXPECT_EQ(local.folder.Read("Kv40SpeedMultiplier.dat"), c.file);
    }
}

TEST_F(SettingsDialog, OkOpensTheChosenPortOfTheInterface) {
    bench.serial.availablePorts = {3};
    frmKv40Settings& form = program.SettingsForm();
    form.cmbCommPort.SetListIndex(3);
    form.interfaceChoice.Set(form.optAMBrc, true);
    form.cmdOk_Click();
    EXPECT_EQ(program.Settings.UseQuorvel, -1);
    EXPECT_EQ(program.Settings.DemoMode, 0);
    EXPECT_TRUE(bench.serial.IsOpen());
    EXPECT_EQ(bench.serial.CommPort(), 3);
    // The form is reached through SettingsFormObject() because SettingsForm() would load it again
    // and make the check fail.
    EXPECT_FALSE(program.SettingsFormObject().Loaded());
    EXPECT_FALSE(program.AutoSearchObject().Loaded()) << "the progress window is closed again";
}

TEST_F(SettingsDialog, MissingSelectionStopsWithTheMessageAndStoresNothing) {
    frmKv40Settings& form = program.SettingsForm();
    // Only the scale is cleared; one list without a selection is enough to stop OK before anything
    // is stored.
    form.cmbScale.SetListIndex(-1);
    form.txtTrackName.Text = "not stored";
    form.cmdOk_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Please select all options");
    EXPECT_EQ(bench.ui.messages[0].title, "Missing options");
    EXPECT_EQ(bench.ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(program.Settings.TrackName, "");
    EXPECT_FALSE(bench.folder.Exists("Kv40Settings.dat"));
    EXPECT_TRUE(form.Loaded());
}

TEST_F(SettingsDialog, AFailedSaveIsReportedAndNothingAfterItRuns) {
    // A directory with the file's name makes opening it for writing fail.
    std::filesystem::create_directory(bench.folder.File("Kv40Settings.dat"));
    frmKv40Settings& form = program.SettingsForm();
    form.ShowModal();
    // Nothing is selected by hand: what the load selected passes the missing options check, so the
    // save is the step that fails.
    form.cmdOk_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Permission denied");
    EXPECT_FALSE(bench.folder.Exists("Kv40SpeedMultiplier.dat"));
    EXPECT_TRUE(form.Visible());
    // The pointer must return to normal on the failure path too, not only after a successful OK.
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
}

TEST_F(SettingsDialog, ConvertScaleKnowsTheThirteenScalesOnly) {
    frmKv40Settings& form = program.SettingsForm();
    const struct {
        const char* text;
        // The order of the cases matters. An unknown text leaves ScaleFactor as it was, so "1:3",
        // "" and "43" keep the 1 set by "1:1", and "1:100" keeps the 12 set by "1:12".
        int16_t factor;
    } cases[] = {{"1:43", 43}, {"1:72", 72}, {"1:1", 1},   {"1:3", 1},
                 {"", 1},      {"43", 1},    {"1:12", 12}, {"1:100", 12}};
    for (const auto& c : cases) {
        program.Settings.ScaleText = c.text;
        form.convertScale();
        EXPECT_EQ(program.Settings.ScaleFactor, c.factor) << c.text;
    }
}

TEST_F(SettingsDialog, PickingAColourStoresAndSavesItAtOnceAndCancelKeepsIt) {
    frmKv40Settings& form = program.SettingsForm();
    form.ShowModal();
    // Queues the answer for the next colour dialog; std::nullopt in its place stands for the user
    // cancelling.
    bench.ui.colorAnswers = {0x123456};
    form.lblTrackColor_Click(4);
    ASSERT_EQ(bench.ui.colorDialogs.size(), 1u);
    EXPECT_TRUE(bench.ui.colorDialogs[0].CancelError);
    EXPECT_EQ(form.lblTrackColor[4].BackColor, 0x123456);
    EXPECT_EQ(program.Settings.IDColor[4], 0x123456);
    // The border flag must be off once the pick is over, whether it succeeded, was cancelled or
    // could not be saved.
    EXPECT_FALSE(form.lblIDBorder[4]);
    EXPECT_EQ(main.lblName[4].BackColor, 0x123456) << "the race screen's rows take the new colour";
    // Read back from the file rather than the record, which proves the save happened without OK.
    EXPECT_EQ(SettingsFromImage(bench.folder.Read("Kv40Settings.dat")).IDColor[4], 0x123456);

    // Cancelling the dialog afterwards keeps the colour: it was saved when it was picked.
    form.cmdCancel_Click();
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(SettingsFromImage(bench.folder.Read("Kv40Settings.dat")).IDColor[4], 0x123456);
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(SettingsDialog, ACancelledColourPickChangesNothingAndSaysNothing) {
    program.Settings.IDColor[2] = 0x0000FF;
    frmKv40Settings& form = program.SettingsForm();
    bench.ui.colorAnswers = {std::nullopt};
    form.lblTrackColor_Click(2);
    EXPECT_EQ(bench.ui.colorDialogs.size(), 1u);
    EXPECT_EQ(form.lblTrackColor[2].BackColor, 0x0000FF);
    EXPECT_FALSE(form.lblIDBorder[2]);
    EXPECT_FALSE(bench.folder.Exists("Kv40Settings.dat"));
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(SettingsDialog, AColourThatCannotBeSavedIsReported) {
    std::filesystem::create_directory(bench.folder.File("Kv40Settings.dat"));
    frmKv40Settings& form = program.SettingsForm();
    bench.ui.colorAnswers = {0x00AA00};
    form.lblTrackColor_Click(1);
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Permission denied");
    EXPECT_FALSE(form.lblIDBorder[1]);
}

TEST_F(SettingsDialog, ColoursCannotChangeDuringARace) {
    frmKv40Settings& form = program.SettingsForm();
    // The start button's caption is what tells the form whether a race is on: both "Abort" and
    // "Reset" block colour changes, and "Start" allows them.
    for (const char* state : {"Abort", "Reset"}) {
        main.cmdStart.Caption = state;
        form.lblTrackColor[6].ToolTipText.clear();
        form.lblTrackColor_MouseMove(6);
        EXPECT_EQ(form.lblTrackColor[6].ToolTipText, "Changing color is not available during race");
        // Cleared again so that the text checked next can only come from the click handler, not
        // from the mouse move before it.
        form.lblTrackColor[6].ToolTipText.clear();
        form.lblTrackColor_Click(6);
        EXPECT_EQ(form.lblTrackColor[6].ToolTipText, "Changing color is not available during race");
    }
    // No answer was queued and no dialog was recorded, so the click is refused before the colour
    // dialog opens.
    EXPECT_TRUE(bench.ui.colorDialogs.empty());
    main.cmdStart.Caption = "Start";
    form.lblTrackColor_MouseMove(6);
    EXPECT_EQ(form.lblTrackColor[6].ToolTipText, " Left Click to select color of ID 6");
}

TEST_F(SettingsDialog, SetColorArrayTakesTheLabelsColoursAndSavesThem) {
    frmKv40Settings& form = program.SettingsForm();
    // IDs start at 1. Each label gets a different colour, for example 0x030303 for ID 3, so a
    // shifted or swapped position would be noticed.
    for (int i = 1; i <= FlagCount; ++i)
        form.lblTrackColor[i].BackColor = 0x010101 * i;
    form.SetColorArray();
    const SettingsRecord saved = SettingsFromImage(bench.folder.Read("Kv40Settings.dat"));
    for (int i = 1; i <= FlagCount; ++i) {
        EXPECT_EQ(program.Settings.IDColor[i], 0x010101 * i);
        EXPECT_EQ(saved.IDColor[i], 0x010101 * i);
    }
}

} // namespace
} // namespace qv::test
