/*
 * Drives the race timer's handler by hand, with chosen elapsed times, and checks what one tick
 * does: move the race clock, repaint, read the serial port and watch for a silent interface. Bytes
 * placed in the fake port are gathered into whole records and passed to the decoder, so lap counts
 * show which records got through. The format file has to be written before the race is started,
 * because starting loads the format from it. In demo mode the tick takes passings from the demo
 * cars and leaves the port alone.
 */
#include "../race_control/race_fixture.h"
#include "timing_helpers.h"

#include "race_control/main_form.h"
#include "race_control/race_tick.h"
#include "race_setup/race_format_form.h"

namespace qv::test {
namespace {

class RaceTick : public RaceTest {
protected:
    frmKv40Timer& main = program.MainForm();

    // Loads the race-format dialog from the file just written, and starts.
    void Start() {
        program.RaceFormatForm();
        StartRace(-1);
        SetMinimumLapText("1");
        StartRaceNow(program);
    }
    // The argument is the time since the previous tick, not a time of day; the race clock is the
    // sum of these.
    void Tick(int32_t ms) { Timer1_Timer(program, ms); }
    // Filters by title so that other message boxes do not count. The total covers all races since
    // the list was last cleared.
    int Warnings() const {
        int n = 0;
        for (const ShownMessage& m : bench.ui.messages)
            if (m.title == ProblemCommunicatingTitle)
                ++n;
        return n;
    }
};

TEST_F(RaceTick, TimedRaceClockCountsDown) {
    WriteTimedRaceFormat(bench.folder, 5);
    Start();
    struct Step {
        int32_t ms;
        const char* shown;
    };
    // Each ms is added to the ones before, so the clock stands at 0, 1, 1000, 1001, 299001, 300000
    // and 305000. The remaining time is cut to whole seconds: at 1 ms 299.999 s are left, shown as
    // 4:59. Past the end the display stays at 0:00.
    const Step steps[] = {{0, "5:00"},      {1, "4:59"},   {999, "4:59"}, {1, "4:58"},
                          {298000, "0:00"}, {999, "0:00"}, {5000, "0:00"}};
    for (const Step& s : steps) {
        Tick(s.ms);
        EXPECT_EQ(main.lblClock.Caption, s.shown) << "at " << race.RaceClockMs;
    }
}

TEST_F(RaceTick, LapRaceClockCountsUpFromTheSumOfRealElapsedTimes) {
    WriteLapRaceFormat(bench.folder, 5);
    Start();
    Tick(10);
    Tick(61490);
    EXPECT_EQ(race.RaceClockMs, 61500);
    // 61.5 s shows as 1:01, as the fraction is cut off and not rounded. Hours appear only once
    // there are any.
    EXPECT_EQ(main.lblClock.Caption, "1:01");
    Tick(3600000);
    EXPECT_EQ(main.lblClock.Caption, "1:01:01");
}

TEST_F(RaceTick, SerialLinesReachTheDecoderWholeAndInOrder) {
    WritePracticeFormat(bench.folder);
    Start();
    FakeSerial& serial = bench.serial;
    const std::string first = PassingLine("1000001", "5.00");
    const std::string second = PassingLine("1000001", "12.50");

    // Split over two reads: nothing until the LF has come.
    serial.input = first.substr(0, 15);
    Tick(10);
    // The tick empties the port even when no line is complete; the piece is kept in the program's
    // own buffer.
    EXPECT_TRUE(serial.input.empty());
    EXPECT_EQ(race.LapCount[1], -1);
    serial.input = first.substr(15);
    Tick(10);
    EXPECT_EQ(race.LapCount[1], 0);
    EXPECT_EQ(race.RaceTimeMs[1], 5000);

    // Two in one read, in order: a lap of 7.5 s.
    serial.input = second + PassingLine("1000001", "20.00");
    Tick(10);
    EXPECT_EQ(race.LapCount[1], 2);
    // 20.00 less 12.50. Had the two lines been taken in the wrong order, this lap would not come
    // out as 7500.
    EXPECT_EQ(race.LastLapMs[1], 7500);

    // A read that ends inside a line hands on the whole lines before it; the rest waits for its LF.
    const std::string third = PassingLine("1000002", "21.00");
    serial.input = PassingLine("1000001", "27.00") + third.substr(0, 10);
    Tick(10);
    EXPECT_EQ(race.LapCount[1], 3);
    EXPECT_EQ(race.LapCount[2], -1);
    EXPECT_EQ(program.Timing.SerialLineBuffer, third.substr(0, 10));
    serial.input = third.substr(10);
    Tick(10);
    EXPECT_EQ(race.LapCount[1], 3);
    EXPECT_EQ(race.LapCount[2], 0);
    EXPECT_TRUE(program.Timing.SerialLineBuffer.empty());

    // The tick repaints: practice shows the flag's laps in its own row.
    EXPECT_EQ(main.lblLapNum[1].Caption, "3");
    // The lap from 20.00 to 27.00.
    EXPECT_EQ(main.lblLapTime[1].Caption, "7.00");
}

// The interface starts each record with SOH: whatever stands before it on the same line (noise, a record
// cut short) is dropped, and the record after it counts whole. Lines without SOH are cut at LF alone.
TEST_F(RaceTick, SohStartsANewRecord) {
    const std::string soh = "\x01";
    // SOH replaces the first character of the line, so "@" stays second, the only place where the
    // decoder accepts it.
    const std::string anna = soh + PassingLine("1000001", "5.00").substr(1);
    const std::string ben = soh + PassingLine("1000002", "6.00").substr(1);
    // One byte over the limit and without a line end, so the buffer cannot simply go on growing.
    const std::string longNoise(LongestSerialRecord + 1, 'x');
    // A complete passing of a third transponder. Sent after longNoise it is only the tail of that
    // noisy line, so dropping the overlong bytes is not enough: everything up to the line's end or
    // the next SOH must go too, or this would count.
    const std::string lookAlike = " @\t202\t0\t1000009\t1\t10\r\n";
    const struct {
        const char* what;
        std::vector<std::string> reads;
        int annaLaps, benLaps;
    } cases[] = {
        {"noise without a line end before a record", {std::string(3000, 'x') + anna}, 1, 0},
        {"noise that looks like a passing before a record", {" @\t202\t0\t1000009\t1" + ben}, 0, 1},
        {"a record cut short, then two records in the same read", {anna.substr(0, 20) + ben + anna}, 1, 1},
        {"a record cut short at the end of one read, the next record in the next read",
         {anna.substr(0, 19), ben},
         0,
         1},
        {"a whole line before a read that ends in a record cut short", {anna + ben.substr(0, 9), ben}, 1, 1},
        {"the SOH of the next record in the same read as the noise before it",
         {std::string(50, 'x') + soh, ben.substr(1)},
         0,
         1},
        {"noise longer than any record, its line ending like a passing", {longNoise, lookAlike + ben}, 0, 1},
    };
    WritePracticeFormat(bench.folder);
    // The roster ties Anna to flag 1 and Ben to flag 2, so a passing under any other ID would show
    // up on flag 3 or higher.
    LoadRosterLines(program, bench.folder, {"1000001 Anna;1", "1000002 Ben;2"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        for (const std::string& bytes : c.reads) {
            bench.serial.input = bytes;
            Tick(10);
        }
        EXPECT_TRUE(program.Timing.SerialLineBuffer.empty());
        // A lap count starts at -1 and the first crossing makes it 0, so adding 1 gives the number
        // of passings.
        EXPECT_EQ(race.LapCount[1] + 1, c.annaLaps);
        EXPECT_EQ(race.LapCount[2] + 1, c.benLaps);
        for (int f = 3; f <= FlagCount; ++f) {
            EXPECT_EQ(race.LapCount[f], -1) << "flag " << f << ": a passing made up of pieces";
        }
        if (c.annaLaps == 1) {
            EXPECT_EQ(race.RaceTimeMs[1], 5000);
            EXPECT_EQ(program.HitStats.LastHits[1], 10);
        }
        if (c.benLaps == 1) {
            EXPECT_EQ(race.RaceTimeMs[2], 6000);
        }
        // Ends this race through the main button, so that the next case starts afresh and not in
        // the middle of a running race.
        main.cmdStart.Caption = "Abort";
        race.RaceOver = 1; // no question
        main.cmdStart_Click();
    }
}

TEST_F(RaceTick, SilentInterfaceIsReportedOncePerRace) {
    WritePracticeFormat(bench.folder);
    for (int raceNumber = 1; raceNumber <= 2; ++raceNumber) {
        Start();
        // Leaves the clock at exactly 6000 with no warning yet; the tick after the loop brings it
        // to 6010, the first moment the warning is due.
        while (race.RaceClockMs < 6000) {
            Tick(10);
            // The list is not cleared between races, so the second race begins with one warning
            // already counted.
            ASSERT_EQ(Warnings(), raceNumber - 1) << "at " << race.RaceClockMs;
        }
        Tick(10);
        EXPECT_EQ(Warnings(), raceNumber);
        const ShownMessage& box = bench.ui.messages.back();
        EXPECT_EQ(box.text, "Interface Not Found. Make sure Interface is powered on and correct Com port is "
                            "selected.\r\nSelect Auto Com port number in settings if you do not know the COM "
                            "port.\r\nSee Help for more information.");
        EXPECT_EQ(box.buttons, MsgButtons::OK);
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        // Ten more silent seconds must not bring a second box in the same race.
        for (int n = 0; n < 1000; ++n)
            Tick(10);
        EXPECT_EQ(Warnings(), raceNumber);
    }
}

// Ticks go on while the warning box waits for its OK: the ones that run meanwhile do not warn again.
TEST(RaceTickWarning, TicksDuringTheOpenBoxDoNotShowItAgain) {
    struct TickingUi : FakeUi {
        Program* program = nullptr;
        int ticksInBox = 0;
        MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override {
            const MsgResult answer = FakeUi::MsgBox(text, buttons, icon, title);
            // ticksInBox is 1 before the first nested tick runs, so a second box opened from
            // inside would be recorded but would not start ticks of its own. The null check covers
            // the time before the program is attached.
            if (title == ProblemCommunicatingTitle && program != nullptr && ticksInBox == 0) {
                for (ticksInBox = 1; ticksInBox <= 100; ++ticksInBox)
                    Timer1_Timer(*program, 10);
            }
            return answer;
        }
    };
    TestBench bench;
    TickingUi ui;
    Platform platform = bench.MakePlatform();
    platform.ui = &ui;
    // The bench's own program uses the plain fake UI, so a second one is built on a platform that
    // points to TickingUi. ui is declared first and therefore outlives the program that uses it.
    Program program(bench.folder.path(), platform);
    ui.program = &program;
    WritePracticeFormat(bench.folder);
    program.RaceFormatForm();
    StartRaceNow(program);
    for (int n = 0; n < 700; ++n)
        Timer1_Timer(program, 10);
    int warnings = 0;
    for (const ShownMessage& m : ui.messages)
        warnings += m.title == ProblemCommunicatingTitle ? 1 : 0;
    // The loop leaves the counter at 101, which proves that the box was opened and all 100 nested
    // ticks ran.
    EXPECT_GT(ui.ticksInBox, 100);
    EXPECT_EQ(warnings, 1);
    // 700 outer and 100 nested ticks of 10 ms: time spent under the box counts towards the race
    // clock.
    EXPECT_EQ(program.Race.RaceClockMs, 8000);
}

TEST_F(RaceTick, StatusLineAfterTheFirstSecondKeepsTheWarningAway) {
    WritePracticeFormat(bench.folder);
    struct Case {
        int32_t statusAtMs; // the race clock when the status line arrives
        int warnings;
    };
    // In the first second the interface counts as silent whatever it sends.
    const Case cases[] = {{500, 1}, {990, 1}, {1000, 0}, {5990, 0}, {6000, 0}, {6010, 0}, {6020, 1}};
    for (const Case& c : cases) {
        bench.ui.messages.clear();
        Start();
        while (race.RaceClockMs < 8000) {
            // The clock moves inside the tick, so the line is put in just before the tick that
            // brings the clock to statusAtMs.
            if (race.RaceClockMs + 10 == c.statusAtMs)
                bench.serial.input = "V#\t3\r\n";
            Tick(10);
        }
        EXPECT_EQ(Warnings(), c.warnings) << "status at " << c.statusAtMs;
    }
}

TEST_F(RaceTick, DemoModeNeverReadsTheSerialPortNorWarns) {
    WritePracticeFormat(bench.folder);
    program.Settings.DemoMode = -1;
    Start();
    bench.serial.input = PassingLine("1000001", "1.00");
    // Eight seconds, well past the 6010 ms at which a silent interface would be reported.
    for (int n = 0; n < 800; ++n)
        Tick(10);
    // The bytes are still there unchanged: demo mode does not even drain the port.
    EXPECT_EQ(bench.serial.input, PassingLine("1000001", "1.00"));
    EXPECT_EQ(race.LapCount[1], -1);
    EXPECT_EQ(Warnings(), 0);
}

// The settings file's demo value decides the "Demo" label, the caption and where the tick takes its passings
// from, and they agree: -1 is demo mode, 0 the serial link, and so is any other value (no demo car races
// under a screen without the label).
TEST(DemoModeValue, LabelAndTickAgree) {
    struct Case {
        int16_t demo;
        bool label, demoCars, serialRead;
    };
    // The value 1 is the telling case: a plain test for non-zero would treat it as demo mode in
    // one place and not in another.
    const Case cases[] = {{-1, true, true, false}, {0, false, false, true}, {1, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.demo);
        TestBench bench;
        WriteSilentSoundOptions(bench.folder);
        WritePracticeFormat(bench.folder);
        bench.folder.Write("Names/Racers_all.txt", "2000001 Ann\r\n2000002 Bob\r\n");
        SettingsRecord settings;
        settings.DemoMode = c.demo;
        // The settings file must be in place before the main form is loaded, because the label and
        // caption are checked right after that.
        bench.folder.Write("Kv40Settings.dat", SettingsImage(settings));
        Program& program = *bench.program;
        frmKv40Timer& main = program.MainForm();
        main.EnsureLoaded();
        EXPECT_EQ(main.lblDemo.Visible, c.label);
        // rfind with position 0 can match only at the start, so this asks whether the caption
        // begins with "Demo - ".
        EXPECT_EQ(main.lblRaceFormat.Caption.rfind("Demo - ", 0) == 0, c.label) << main.lblRaceFormat.Caption;

        program.Settings.LapBase = -1;
        StartRaceNow(program);
        const std::string line = PassingLine("1000007", "1.00");
        bench.serial.input = line;
        for (int n = 0; n < 1000; ++n)
            Timer1_Timer(program, 10);
        // Flag 1 shows where the passings came from: 2000001 is the first car of the roster, while
        // 1000007 exists only in the serial line.
        EXPECT_EQ(program.FlagID[1] == "2000001", c.demoCars) << "flag 1 holds " << program.FlagID[1];
        EXPECT_EQ(bench.serial.input.empty(), c.serialRead);
        EXPECT_EQ(program.FlagID[1] == "1000007", c.serialRead) << "flag 1 holds " << program.FlagID[1];
    }
}

} // namespace
} // namespace qv::test
