#include "announcements/countdown_form.h"

#include "announcements/start_lights_form.h"
#include "core/program.h"
#include "race_control/time_texts.h"

namespace qv {

namespace {

struct CountdownCue {
    int16_t secondsLeft;
    int raceSound;
    const char* file;
};

// Each cue sounds when that many seconds are left before the start lights open.
const CountdownCue kCues[] = {
    {301, rsStartsIn5Min, "Race Starts in 5 min.wav"},  {121, rsStartsIn2Min, "Race Starts in 2 min.wav"},
    {61, rsStartsIn1Min, "Race Starts in 1 min.wav"},   {41, rsStartsIn40Sec, "Race Starts in 40 sec.wav"},
    {21, rsStartsIn20Sec, "Race Starts in 20 sec.wav"}, {6, rsStartsIn5Sec, "Race Starts in 5 sec.wav"},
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
            program_.sound().PlayWav(cue.file, 0);
    }
}

void frmKv40Countdown::cmdPauseDelay_Click() {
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
    Unload();
    program_.Formula1().ShowModal();
}

} // namespace qv
