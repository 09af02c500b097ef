#include "fakes.h"

#include "announcements/sound_form.h"
#include "race_control/main_form.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv::test {
namespace {

TEST(Startup, FirstStartInAnEmptyFolder) {
    TestBench bench;
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    main.EnsureLoaded();
    // With no settings file to read, start-up writes one of 102 zero bytes, so zero is the first
    // value of each setting. This is why the rows below are black.
    EXPECT_EQ(bench.folder.Read("Kv40Settings.dat"), std::string(102, '\0'));
    EXPECT_TRUE(bench.folder.Exists("Racers.dat"));
    EXPECT_EQ(bench.folder.Read("Racers.dat"), "");
    EXPECT_EQ(program.SpeedMultiplier, 0);
    EXPECT_EQ(main.cmdStart.Caption, "Start");
    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(main.lblDemo.Visible);
    EXPECT_FALSE(bench.raceTimer.Enabled());
    EXPECT_TRUE(program.SoundFormObject().Loaded()) << "the sound options are read at start-up";
    EXPECT_EQ(main.lblID[5].Caption, "5");
    EXPECT_EQ(main.lblID[5].ForeColor, kWhite) << "black rows get white ID text";
}

TEST(Startup, StoredSettingsAndFilesAreUsed) {
    TestBench bench;
    SettingsRecord settings;
    // -1 is the stored form of true in these records, and 0 is false.
    settings.DemoMode = -1;
    // Mid grey against a dark red (colours are 0x00BBGGRR): the two lie on either side of the
    // choice between dark and white ID text, checked at the end of the test.
    settings.IDColor[2] = 0x808080;
    settings.IDColor[3] = 0x000080;
    // The files must be in the folder before EnsureLoaded, because loading the main form is what
    // reads them.
    bench.folder.Write("Kv40Settings.dat", SettingsImage(settings));
    RacersRecord racers;
    racers.RacerName[1] = "Stale";
    racers.RacerNameId[1] = 7;
    bench.folder.Write("Racers.dat", RacersImage(racers));
    bench.folder.Write("Kv40SpeedMultiplier.dat", "681.8182\r\n");
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    main.EnsureLoaded();
    EXPECT_TRUE(main.lblDemo.Visible);
    EXPECT_FLOAT_EQ(static_cast<float>(program.SpeedMultiplier), 681.8182f);
    EXPECT_EQ(program.Racers.RacerName[1], "") << "names from the file are dropped";
    EXPECT_EQ(program.Racers.RacerNameId[1], 7);
    EXPECT_EQ(main.lblName[2].BackColor, 0x808080);
    EXPECT_NE(main.lblID[2].ForeColor, kWhite);
    EXPECT_EQ(main.lblID[3].ForeColor, kWhite);
}

TEST(Shutdown, ExitAsksAboutUnsavedReportsOutsidePractice) {
    TestBench bench;
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    main.EnsureLoaded();
    // Drops whatever start-up showed, so that the count below is that of Exit's own questions.
    bench.ui.messages.clear();
    program.Race.LapsUnsaved = true;
    // With only the laps unsaved one question is due, and the single queued answer is enough.
    program.Race.SummaryUnsaved = false;
    bench.ui.answers = {MsgResult::No};
    main.mnuExit_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].title, "Laps not saved");
    EXPECT_EQ(bench.ui.messages[0].text, "Lap file has not be saved.\r\nDo you want to exit?");
    EXPECT_TRUE(main.Loaded());
    EXPECT_FALSE(main.Ended);

    // LapsUnsaved is still true from above, so it is the practice format alone that silences the
    // question.
    program.Format.IsPractice = -1;
    bench.ui.messages.clear();
    main.mnuExit_Click();
    EXPECT_TRUE(bench.ui.messages.empty()) << "practice never asks";
    EXPECT_TRUE(main.Ended);
    EXPECT_FALSE(main.Loaded());
}

TEST(Shutdown, UnloadStoresTheLagModeAndTheRacers) {
    TestBench bench;
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    main.EnsureLoaded();
    // An empty lag label is stored as "Lag First"; a label with text is stored as that text, as
    // the unattended test shows with "Median".
    main.lblLag.Caption = "";
    program.Racers.RacerName[2] = "Kim";
    program.Format.IsPractice = -1;
    main.mnuExit_Click();
    EXPECT_EQ(bench.folder.Read("Kv40RaceLag.dat"), "\"Lag First\"\r\n");
    RacersRecord stored = RacersFromImage(bench.folder.Read("Racers.dat"));
    EXPECT_EQ(stored.RacerName[2], "Kim");
    // 84 bytes with no names plus the three letters of "Kim": a name takes its own length in the
    // file and is not padded.
    EXPECT_EQ(bench.folder.Read("Racers.dat").size(), 84u + 3u);
}

TEST(Shutdown, AFailingLagFileSkipsTheRacersFileWithAMessage) {
    TestBench bench;
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    main.EnsureLoaded();
    // A directory under the file's name makes opening it for writing fail, whatever rights the
    // test runs with.
    std::filesystem::create_directory(bench.folder.File("Kv40RaceLag.dat"));
    program.Racers.RacerName[2] = "Kim";
    program.Format.IsPractice = -1;
    bench.ui.messages.clear();
    main.mnuExit_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].title, "Quorvel690");
    // Start-up created this file empty. The lag file is stored first, and its failure ends the
    // storing before the racers' turn, so "Kim" is not in it.
    EXPECT_EQ(bench.folder.Read("Racers.dat"), "") << "the racers file keeps its old content";
    EXPECT_TRUE(main.Ended);
}

// A signal or the session's end: nobody may answer a box, so none is shown, and each file is stored even
// when the other one cannot be.
TEST(Shutdown, AnUnattendedUnloadStoresWhatItCanAndShowsNoBox) {
    struct Case {
        const char* failing;
        const char* stored;
    };
    // Each file takes a turn as the failing one, so neither the first nor the second failure may
    // stop the other file from being stored.
    for (const Case& c : {Case{"Kv40RaceLag.dat", "Racers.dat"}, Case{"Racers.dat", "Kv40RaceLag.dat"}}) {
        SCOPED_TRACE(c.failing);
        TestBench bench;
        Program& program = *bench.program;
        frmKv40Timer& main = program.MainForm();
        main.EnsureLoaded();
        // Start-up may already have made the file, and a directory cannot be created over it.
        std::filesystem::remove(bench.folder.File(c.failing));
        std::filesystem::create_directory(bench.folder.File(c.failing));
        // Start-up's own copy goes too, so a file found afterwards was written by this unload.
        std::filesystem::remove(bench.folder.File(c.stored));
        main.lblLag.Caption = "Median";
        program.Racers.RacerName[2] = "Kim";
        // Both flags are set outside practice, the state in which Exit would ask. The unattended
        // unload must pass over them.
        program.Race.LapsUnsaved = true;
        program.Race.SummaryUnsaved = true;
        bench.ui.messages.clear();
        const std::vector<std::string> errors = main.UnloadUnattended();
        EXPECT_TRUE(bench.ui.messages.empty()) << "no question and no box";
        ASSERT_EQ(errors.size(), 1u);
        // A search from position 0 that returns 0 is a test for a prefix: the error text begins
        // with the name of the file that failed.
        EXPECT_EQ(errors[0].rfind(std::string(c.failing) + ": ", 0), 0u) << errors[0];
        if (std::string(c.stored) == "Racers.dat")
            EXPECT_EQ(RacersFromImage(bench.folder.Read("Racers.dat")).RacerName[2], "Kim");
        else
            EXPECT_EQ(bench.folder.Read("Kv40RaceLag.dat"), "\"Median\"\r\n");
        EXPECT_TRUE(main.Ended);
        EXPECT_FALSE(main.Loaded());
        EXPECT_FALSE(bench.raceTimer.Enabled());
    }
}

// A signal while the Exit command's error box waits: the program still ends, with the files stored again.
TEST(Shutdown, AnUnattendedUnloadDuringTheExitBoxStoresTheRacers) {
    TestBench bench;
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    main.EnsureLoaded();
    std::filesystem::create_directory(bench.folder.File("Kv40RaceLag.dat"));
    program.Racers.RacerName[2] = "Kim";
    program.Format.IsPractice = -1;
    std::vector<std::string> errors;
    // The handler runs while Exit is still inside its message box, so the unattended unload is
    // nested in the unload that Exit began. When the box returns, Exit goes on with a form that
    // has already ended.
    bench.ui.onMessage = [&](const ShownMessage&) { errors = main.UnloadUnattended(); };
    main.mnuExit_Click();
    // The lag file still cannot be written and gives the one error, but this time the racers are
    // stored in spite of it.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(RacersFromImage(bench.folder.Read("Racers.dat")).RacerName[2], "Kim");
    EXPECT_TRUE(main.Ended);
}

} // namespace
} // namespace qv::test
