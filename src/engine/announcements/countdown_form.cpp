/*
 * Counts the start delay down once a second, plays a recorded cue at set marks and then hands over
 * to the start lights. Loading copies StartDelay into SecondsLeft and starts the timer. The count
 * running out, the skip button and a click on the window or the digits all end in OpenStartLights.
 */
#include "announcements/countdown_form.h"

#include "announcements/sound_form.h"
#include "announcements/start_lights_form.h"
#include "program/program.h"
#include "race_control/time_texts.h"

namespace qv {

namespace {

struct CountdownCue {
    int16_t secondsLeft;
    int raceSound;
};

// Each cue sounds when that many seconds are left before the start lights open.
const CountdownCue kCues[] = {
    {301, rsStartsIn5Min}, {121, rsStartsIn2Min}, {61, rsStartsIn1Min},
    {41, rsStartsIn40Sec}, {21, rsStartsIn20Sec}, {6, rsStartsIn5Sec},
};

} // namespace

frmKv40Countdown::frmKv40Countdown(Program& program) : Form(program, "  KestriLon Timer Delay") {}

void frmKv40Countdown::InitDesign() {
    Caption = "  KestriLon Timer Delay";
    lblCountDown = Label{};
    lblCountDown.ToolTipText = "To skip delay, click form or press \"Enter\" or \"Space bar\"";
    cmdPauseDelay = CommandButton{"&Pause Delay", true, true, {}};
    cmdSkip = CommandButton{"&Skip Delay", true, true, {}};
    SecondsLeft = 0;
    tmrCountDown = std::make_unique<WindowTimer>(program_.timers(), 1000, false);
    tmrCountDown->OnTimer = [this] { tmrCountDown_Timer(); };
}

void frmKv40Countdown::Form_Load() {
    SecondsLeft = program_.Settings.StartDelay;
    tmrCountDown->SetEnabled(true);
}

void frmKv40Countdown::Form_Unload() {
    tmrCountDown->SetEnabled(false);
}

// Each tick shows the count before lowering it. With a delay of 7 the first tick shows 7, goes to
// 6 and plays the 5-second cue if it is on; the seventh shows 1, reaches 0 and opens the lights. A
// delay of 0 still waits for one tick.
void frmKv40Countdown::tmrCountDown_Timer() {
    lblCountDown.Caption = FormatSeconds(SecondsLeft);
    SecondsLeft = static_cast<int16_t>(SecondsLeft - 1);
    Changed();
    if (SecondsLeft <= 0) {
        OpenStartLights();
        return;
    }
    for (const CountdownCue& cue : kCues) {
        if (SecondsLeft == cue.secondsLeft && program_.Sounds.RaceSoundOn[cue.raceSound] != 0)
            program_.sound().PlayWav(RaceSoundFile(cue.raceSound), 0);
    }
}

void frmKv40Countdown::cmdPauseDelay_Click() {
    // The caption is the only record of whether the delay is paused, so this text must stay equal
    // to the one InitDesign sets.
    if (cmdPauseDelay.Caption == "&Pause Delay") {
        tmrCountDown->SetEnabled(false);
        cmdPauseDelay.Caption = "&Continue Delay";
    } else {
        tmrCountDown->SetEnabled(true);
        cmdPauseDelay.Caption = "&Pause Delay";
    }
    Changed();
}

void frmKv40Countdown::cmdSkip_Click() {
    // A second click while the lights are already open (the window closing) must not open them again.
    if (!Loaded())
        return;
    tmrCountDown->SetEnabled(false);
    OpenStartLights();
}

void frmKv40Countdown::Form_Click() {
    cmdSkip_Click();
}

void frmKv40Countdown::lblCountDown_Click() {
    cmdSkip_Click();
}

void frmKv40Countdown::OpenStartLights() {
    // Unloading comes first so that the countdown does not run on behind the modal lights window.
    Unload();
    program_.Formula1().ShowModal();
}

} // namespace qv
