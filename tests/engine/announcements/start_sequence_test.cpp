// The start-delay countdown and the start lights, driven second by second through their window timers.
#include "fakes.h"

#include "announcements/countdown_form.h"
#include "announcements/start_lights_form.h"
#include "race_control/main_form.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Sets up a program whose race sounds are all switched on, whose flag picture exists on disk and
// whose serial port is open, so a test can go from the countdown through the green light without a
// missing piece. A test changes the one setting it is about, opens a window and then calls Advance
// once per simulated second.
struct StartBench {
    StartBench() {
        // On is stored as -1 and off as 0; tests that want silence clear single entries
        // afterwards.
        for (int n = 0; n < RaceSoundCount; ++n)
            program.Sounds.RaceSoundOn[n] = -1;
        program.Race.FlagImage = "GreenFlagblack.bmp";
        bench.folder.Write("images/GreenFlagblack.bmp", "BM");
        bench.serial.availablePorts = {1};
        bench.serial.Open();
        // The lights tests watch this caption turn to "Abort", so it needs a known starting value.
        program.MainForm().cmdStart.Caption = "Start";
    }
    // What the operator hears during one second, with the countdown's digits as they read at its end.
    struct Second {
        std::vector<std::string> heard;
        std::string digits;
    };
    // The sounds of one second are those appended to the played list since the call began, so a
    // sound played while a window opens is not counted in the next second. The digits are read
    // after the tick has been handled.
    Second Advance() {
        const size_t before = bench.sound.played.size();
        bench.timers.Advance(1000);
        Second s;
        s.heard.assign(bench.sound.played.begin() + static_cast<long>(before), bench.sound.played.end());
        s.digits = program.CountdownObject().lblCountDown.Caption;
        return s;
    }
    // The delay is in seconds and is set before the window is shown. ShowModal returns at once on
    // the bench, which lets the test drive the timers afterwards.
    void StartCountdown(int16_t delay) {
        program.Settings.StartDelay = delay;
        program.Countdown().ShowModal();
    }
    TestBench bench;
    // This reference is bound from bench, so bench has to stay declared above it: members are
    // initialised in order of declaration.
    Program& program = *bench.program;
};

// The first tick shows the full delay, so tick n of a 10 second delay reads 10 - n + 1: tick 1
// gives 0:10 and tick 10 gives 0:01. That tenth tick also closes the countdown and opens the
// lights.
TEST(Countdown, TenSecondsCountDownWithTheFiveSecondCueThenTheLightsOpen) {
    StartBench b;
    b.StartCountdown(10);
    EXPECT_EQ(b.program.CountdownObject().Caption, "  KestriLon Timer Delay");
    EXPECT_EQ(b.program.CountdownObject().lblCountDown.Caption, "");
    const std::vector<std::string> digits = {"0:10", "0:09", "0:08", "0:07", "0:06",
                                             "0:05", "0:04", "0:03", "0:02", "0:01"};
    for (size_t i = 0; i < digits.size(); ++i) {
        // Checked before each tick, so the lights may not open earlier than the last one.
        ASSERT_FALSE(b.program.Formula1Object().Loaded()) << i;
        StartBench::Second s = b.Advance();
        EXPECT_EQ(s.digits, digits[i]);
        if (digits[i] == "0:07") {
            // The five-second cue belongs to the fourth tick, with six more ticks to go before the
            // lights open.
            EXPECT_EQ(s.heard, std::vector<std::string>{"Race Starts in 5 sec.wav"});
        } else if (i + 1 < digits.size()) {
            // The last tick is left out of the silence check because opening the lights plays "Get
            // Ready.wav" in that same second.
            EXPECT_TRUE(s.heard.empty()) << digits[i];
        }
    }
    EXPECT_FALSE(b.program.CountdownObject().Loaded());
    EXPECT_TRUE(b.program.Formula1Object().Loaded());
    EXPECT_EQ(b.bench.sound.played.back(), "Get Ready.wav");
}

TEST(Countdown, EachAnnouncementSoundsWhileTheDigitsReadOneSecondMoreThanItsTime) {
    const struct {
        int16_t delay;
        std::vector<std::pair<std::string, std::string>> expected; // digits, file
    } cases[] = {
        {302,
         {{"5:02", "Race Starts in 5 min.wav"},
          {"2:02", "Race Starts in 2 min.wav"},
          {"1:02", "Race Starts in 1 min.wav"},
          {"0:42", "Race Starts in 40 sec.wav"},
          {"0:22", "Race Starts in 20 sec.wav"},
          {"0:07", "Race Starts in 5 sec.wav"}}},
        // The count starts below 301 after its first step: no five-minute announcement.
        {300,
         {{"2:02", "Race Starts in 2 min.wav"},
          {"1:02", "Race Starts in 1 min.wav"},
          {"0:42", "Race Starts in 40 sec.wav"},
          {"0:22", "Race Starts in 20 sec.wav"},
          {"0:07", "Race Starts in 5 sec.wav"}}},
    };
    for (const auto& c : cases) {
        StartBench b;
        b.StartCountdown(c.delay);
        std::vector<std::pair<std::string, std::string>> heard;
        // One tick short of the delay, because the final tick opens the lights and would add "Get
        // Ready.wav" to the list. For 302 the loop makes 301 ticks and the digits run from 5:02
        // down to 0:02.
        for (int i = 0; i < c.delay - 1; ++i) {
            StartBench::Second s = b.Advance();
            for (const std::string& file : s.heard)
                heard.emplace_back(s.digits, file);
        }
        EXPECT_EQ(heard, c.expected) << c.delay;
    }
}

TEST(Countdown, AnnouncementsSwitchedOffStaySilent) {
    StartBench b;
    // Relies on the countdown announcements filling the indexes from 0 up to rsStartsIn5Sec; the
    // get-ready sound is switched off separately.
    for (int n = 0; n <= rsStartsIn5Sec; ++n)
        b.program.Sounds.RaceSoundOn[n] = 0;
    b.program.Sounds.RaceSoundOn[rsGetReady] = 0;
    // A delay of 70 passes the 1:02, 0:42, 0:22 and 0:07 marks, so four announcements would be
    // heard if the switches were ignored.
    b.StartCountdown(70);
    for (int i = 0; i < 70; ++i)
        b.Advance();
    EXPECT_TRUE(b.program.Formula1Object().Loaded());
    EXPECT_TRUE(b.bench.sound.played.empty());
}

TEST(Countdown, PauseHoldsTheCountUntilContinued) {
    StartBench b;
    b.StartCountdown(40);
    for (int i = 0; i < 10; ++i)
        b.Advance();
    // Ten ticks of a 40 second delay: 40 - 10 + 1 = 31.
    EXPECT_EQ(b.program.CountdownObject().lblCountDown.Caption, "0:31");
    b.Advance();
    frmKv40Countdown& countdown = b.program.CountdownObject();
    EXPECT_EQ(countdown.lblCountDown.Caption, "0:30");
    countdown.cmdPauseDelay_Click();
    EXPECT_EQ(countdown.cmdPauseDelay.Caption, "&Continue Delay");
    // Sixty ticks are more than the count has left, so a pause that did not hold would run out and
    // open the lights.
    for (int i = 0; i < 60; ++i)
        b.Advance();
    EXPECT_EQ(countdown.lblCountDown.Caption, "0:30");
    countdown.cmdPauseDelay_Click();
    EXPECT_EQ(countdown.cmdPauseDelay.Caption, "&Pause Delay");
    b.Advance();
    EXPECT_EQ(countdown.lblCountDown.Caption, "0:29");
}

TEST(Countdown, SkipOpensTheLightsAtOnce) {
    StartBench b;
    b.StartCountdown(300);
    int modalLights = 0;
    // Counts only the showings of the lights window, told apart by its address, so that a second
    // opening would be noticed.
    b.bench.ui.onModal = [&](Form& form) { modalLights += &form == &b.program.Formula1Object(); };
    b.program.CountdownObject().cmdSkip_Click();
    EXPECT_EQ(modalLights, 1);
    EXPECT_FALSE(b.program.CountdownObject().Loaded());
    EXPECT_TRUE(b.program.Formula1Object().Loaded());
    // The countdown's timer went with its window.
    for (int i = 0; i < 3; ++i)
        b.Advance();
    EXPECT_EQ(b.program.CountdownObject().lblCountDown.Caption, "");
    EXPECT_EQ(modalLights, 1);
}

// The expected holds fit the whole part of three times the random number, plus one: 0.5 gives 1.5,
// cut to 1, so 2 ticks. Green comes at tick 4 + hold, which is tick 5, 6 or 7.
TEST(StartLights, FourRedLightsASecondApartTheRandomHoldThenGreenStartsTheRace) {
    const struct {
        double random;
        int hold;
    } cases[] = {{0.0, 1}, {0.5, 2}, {0.999, 3}};
    for (const auto& c : cases) {
        StartBench b;
        b.bench.random.values = {c.random};
        // A leftover clock value and unread serial input are planted here; both must be gone once
        // the light turns green.
        b.program.Race.RaceClockMs = 4321;
        b.bench.serial.input = "stale passing\n";
        b.program.Formula1().ShowModal();
        frmKv40Formula1& lights = b.program.Formula1Object();
        EXPECT_EQ(lights.HoldTicks, c.hold);
        EXPECT_EQ(b.bench.sound.played, std::vector<std::string>{"Get Ready.wav"});
        for (int second = 1; second <= 4; ++second) {
            StartBench::Second s = b.Advance();
            EXPECT_EQ(s.heard, std::vector<std::string>{"beep.wav"});
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(lights.Shape1[i].FillColor, i < second ? kRed : kLightOff) << second << " " << i;
        }
        // Covers the hold - 1 silent ticks between the fourth red light and green. With a hold of
        // 1 the loop body does not run.
        for (int second = 5; second < 4 + c.hold; ++second) {
            EXPECT_TRUE(b.Advance().heard.empty());
            EXPECT_FALSE(b.bench.raceTimer.Enabled());
        }
        EXPECT_EQ(b.bench.serial.written, "");
        StartBench::Second green = b.Advance();
        EXPECT_EQ(green.heard, std::vector<std::string>{"Go.wav"});
        for (const Shape& light : lights.Shape1)
            EXPECT_EQ(light.FillColor, kGreen);
        EXPECT_TRUE(b.bench.raceTimer.Enabled());
        EXPECT_EQ(b.program.Race.RaceClockMs, 0);
        EXPECT_TRUE(b.bench.serial.rts);
        EXPECT_EQ(b.bench.serial.input, "");
        // The whole command text is compared, so both the content and the order of the four
        // commands matter. Nothing may be sent before green.
        EXPECT_EQ(b.bench.serial.written, "\x01?,232,0,14,0,1,\r\n\x01?,232,0,24,0,\r\n\x01?,232,0,9,0,\r\n"
                                          "\x01?,232,0,14,1,0,\r\n");
        frmKv40Timer& main = b.program.MainForm();
        EXPECT_TRUE(main.imgFlag.Visible);
        EXPECT_EQ(main.imgFlag.Picture, b.bench.folder.File("images/GreenFlagblack.bmp"));
        EXPECT_TRUE(lights.Loaded());
        EXPECT_EQ(main.cmdStart.Caption, "Start");

        // The race runs while the lights are still open; a second later the window closes.
        b.program.Race.RaceClockMs = 990;
        // The closing tick must not reset the clock again, or time already raced would be lost.
        b.Advance();
        EXPECT_FALSE(lights.Loaded());
        EXPECT_EQ(main.cmdStart.Caption, "Abort");
        EXPECT_EQ(b.program.Race.RaceClockMs, 990);
        EXPECT_TRUE(b.bench.raceTimer.Enabled());
        // Get ready, four beeps and go make six, so closing the window is silent.
        EXPECT_EQ(b.bench.sound.played.size(), 6u);
    }
}

TEST(StartLights, WithGoOffTheGreenLightBeepsAndWithGetReadyOffTheOpeningIsSilent) {
    StartBench b;
    b.program.Sounds.RaceSoundOn[rsGo] = 0;
    b.program.Sounds.RaceSoundOn[rsGetReady] = 0;
    b.bench.random.values = {0.0};
    b.program.Formula1().ShowModal();
    // With a hold of 1, green is tick 5 and the window closes on tick 6. The five beeps are four
    // red lights and the green one.
    for (int i = 0; i < 6; ++i)
        b.Advance();
    EXPECT_EQ(b.bench.sound.played, std::vector<std::string>(5, "beep.wav"));
    EXPECT_FALSE(b.program.Formula1Object().Loaded());
}

// The click skips the three remaining red lights and their beeps, so the second tick is green
// where the fifth would have been.
TEST(StartLights, AClickDuringTheFirstRedLightWithAOneSecondHoldMakesTheNextTickGreen) {
    StartBench b;
    b.bench.random.values = {0.0};
    b.program.Formula1().ShowModal();
    b.Advance();
    b.program.Formula1Object().Form_Click();
    b.Advance();
    EXPECT_TRUE(b.bench.raceTimer.Enabled());
    for (const Shape& light : b.program.Formula1Object().Shape1)
        EXPECT_EQ(light.FillColor, kGreen);
    EXPECT_EQ(b.bench.sound.played, (std::vector<std::string>{"Get Ready.wav", "beep.wav", "Go.wav"}));
}

TEST(StartLights, AClickAfterTheGreenLightLeavesTheRunningRaceAlone) {
    StartBench b;
    b.bench.random.values = {0.999};
    b.program.Formula1().ShowModal();
    // 0.999 gives a hold of 3, so the seventh tick is the green one.
    for (int i = 0; i < 7; ++i)
        b.Advance();
    ASSERT_TRUE(b.bench.raceTimer.Enabled());
    const size_t commands = b.bench.serial.written.size();
    b.program.Race.RaceClockMs = 700; // laps may already have been counted on this clock
    b.program.Formula1Object().Form_Click();
    b.Advance();
    EXPECT_FALSE(b.program.Formula1Object().Loaded());
    EXPECT_EQ(b.program.Race.RaceClockMs, 700);
    // An unchanged length shows that the click did not send the start commands a second time.
    EXPECT_EQ(b.bench.serial.written.size(), commands);
    EXPECT_EQ(b.program.MainForm().cmdStart.Caption, "Abort");
}

TEST(StartLights, AMissingFlagPictureOrSoundDoesNotStopTheStart) {
    StartBench b;
    b.program.Race.FlagImage = "NoSuchFlag.bmp";
    // Makes the sound fail while the flag picture is missing too, so one run covers both failures.
    b.bench.sound.failing = true;
    b.bench.random.values = {0.0};
    const size_t commands = b.bench.serial.written.size();
    b.program.Formula1().ShowModal();
    for (int i = 0; i < 5; ++i)
        b.Advance();
    // Green without a sound: the race runs and the interface was told to start.
    EXPECT_TRUE(b.bench.sound.played.empty());
    for (const Shape& light : b.program.Formula1Object().Shape1)
        EXPECT_EQ(light.FillColor, kGreen);
    EXPECT_TRUE(b.bench.raceTimer.Enabled());
    EXPECT_GT(b.bench.serial.written.size(), commands);
    // The sixth tick still closes the window and sets the caption, so the failures at green did
    // not stop the lights' timer.
    b.Advance();
    EXPECT_TRUE(b.bench.raceTimer.Enabled());
    EXPECT_FALSE(b.program.Formula1Object().Loaded());
    EXPECT_EQ(b.program.MainForm().cmdStart.Caption, "Abort");
}

} // namespace
} // namespace qv::test
