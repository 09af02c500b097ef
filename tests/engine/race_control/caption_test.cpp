/*
 * Checks how UpdateRaceCaption turns the settings and the two small files for race format and lag
 * mode into what the main window shows: caption, race title, lag header and clock. Each test
 * writes its files into the bench folder first and then calls the update, which reads them. The
 * results are read back from the form's labels and from the program's shared RaceTitle and
 * LagMode. One test also bounds how much of the lag file may be read.
 */
#include "fakes.h"

#include "race_control/caption.h"
#include "race_control/main_form.h"
#include "race_setup/race_format_form.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

struct CaptionCase {
    // The numbers are positions in lists: in the timed cases a second number of 14 gives 15
    // minutes, and a first number of 7 gives 10 laps in the second case.
    const char* formatLine; // the race-format file
    // -1 puts "Demo - " before the title and leaves the caption's wording alone.
    int16_t demo;
    int16_t startDelay;
    float minLap;
    const char* lagFile; // nullptr: no "Kv40RaceLag.dat"
    const char* caption;
    const char* title;
    const char* lagHeader;
};

TEST(Caption, TitleCaptionAndLagHeader) {
    // In the practice case the delay of 30 and the minimum lap time do not reach the caption, and
    // the header is "Median" although the file says "Lag First". A minimum of 2.5 keeps its
    // fraction while 10.0 is shown as "10".
    const CaptionCase cases[] = {
        {"0,0,#FALSE#,#FALSE#,#TRUE#,0,#FALSE#,#FALSE#,0,0\r\n", -1, 30, 2.5f, "\"Lag First\"\r\n",
         "RcTapNDash Timer - Practice", "Demo - Practice", "Median"},
        {"7,0,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n", 0, 0, 2.5f, "\"Lag First\"\r\n",
         "RcTapNDash Timer - 0 seconds delay before Formula 1 start - 2.5 seconds minimum lap time",
         "10 Lap Race", "Lag First"},
        {"0,0,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,#TRUE#,7,0\r\n", 0, 90, 10.0f, "\"Median\"\r\n",
         "RcTapNDash Timer - 90 seconds delay before Formula 1 start - 10 seconds minimum lap time",
         "10 Lap Race", "Median"},
        {"0,14,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n", -1, 0, 1.0f, nullptr,
         "RcTapNDash Timer - 0 seconds delay before Formula 1 start - 1 seconds minimum lap time",
         "Demo - 15 Minute Race", ""},
        {"0,14,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n", 0, 0, 1.0f, "\"Sideways\"\r\n",
         "RcTapNDash Timer - 0 seconds delay before Formula 1 start - 1 seconds minimum lap time",
         "15 Minute Race", "Sideways"},
    };
    for (const CaptionCase& c : cases) {
        TestBench bench;
        bench.folder.Write("Kv40RaceFormatSettings.dat", c.formatLine);
        if (c.lagFile)
            bench.folder.Write("Kv40RaceLag.dat", c.lagFile);
        Program& program = *bench.program;
        program.Settings.DemoMode = c.demo;
        program.Settings.StartDelay = c.startDelay;
        program.Settings.MinLapTime = c.minLap;
        frmKv40Timer& main = program.MainForm();
        // Emptied first, so the case without a lag file shows that the update itself leaves the
        // header blank.
        main.lblLag.Caption = "";
        UpdateRaceCaption(program);
        EXPECT_EQ(main.Caption, c.caption) << c.formatLine;
        EXPECT_EQ(program.RaceTitle, c.title) << c.formatLine;
        EXPECT_EQ(main.lblRaceFormat.Caption, c.title) << c.formatLine;
        EXPECT_EQ(main.lblLag.Caption, c.lagHeader) << c.formatLine;
        EXPECT_TRUE(bench.ui.messages.empty());
    }
}

// Of "Kv40RaceLag.dat" only its first item is read, up to LagModeReadLimit bytes: a file of one long
// quoted text (here 8 MB) costs no more at start-up, and the header holds no more.
TEST(Caption, TheLagFileIsReadOnlyAsFarAsItsBound) {
    TestBench bench;
    bench.folder.Write("Kv40RaceFormatSettings.dat", "7,0,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n");
    bench.folder.Write("Kv40RaceLag.dat", "\"" + std::string(8 << 20, 'x') + "\"\r\n");
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    const long long before = BytesReadSoFar();
    UpdateRaceCaption(program);
    const long long read = BytesReadSoFar() - before;
    // The opening quote uses up one of the bytes read, which leaves LagModeReadLimit - 1 for the
    // text.
    EXPECT_EQ(main.lblLag.Caption, std::string(LagModeReadLimit - 1, 'x'));
    EXPECT_EQ(program.LagMode, main.lblLag.Caption);
    // A negative count means that the number of bytes read is not available here, so the bound
    // goes unchecked.
    if (before >= 0) {
        EXPECT_LT(read, 64 * 1024);
    }
    // A mode within the bound is read whole, also when the file goes on far beyond it.
    bench.folder.Write("Kv40RaceLag.dat", "\"Lag Behind\"," + std::string(4 << 20, 'y') + "\r\n");
    UpdateRaceCaption(program);
    EXPECT_EQ(main.lblLag.Caption, "Lag Behind");
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST(Caption, ClockShowsTheRaceLengthOrZeroInWhite) {
    TestBench bench;
    bench.folder.Write("Kv40RaceFormatSettings.dat", "0,4,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n");
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    UpdateRaceCaption(program);
    // The second number, 4, selects five minutes; the lap race further down has no length in time
    // and shows zero.
    EXPECT_EQ(main.lblClock.Caption, "5:00");
    EXPECT_EQ(main.lblClock.ForeColor, kRed);
    bench.folder.Write("Kv40RaceFormatSettings.dat", "7,0,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n");
    // The format window is unloaded so that the next update starts from the rewritten file and not
    // from choices already loaded.
    program.RaceFormatForm().Unload();
    UpdateRaceCaption(program);
    EXPECT_EQ(main.lblClock.Caption, "00:00");
    EXPECT_EQ(main.lblClock.ForeColor, kWhite);
}

TEST(Caption, NameClicksChangeNothing) {
    TestBench bench;
    frmKv40Timer& main = bench.program->MainForm();
    main.lblName[3].Caption = " Kim";
    main.lblName_Click(3);
    EXPECT_EQ(main.lblName[3].Caption, " Kim");
}

} // namespace
} // namespace qv::test
