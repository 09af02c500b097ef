/*
 * Runs the race start as a sequence of timer ticks. Form_Load sets LightStep to 1, draws a random
 * hold and starts tmrRandom; each tick then acts on the current LightStep and moves it on by one.
 * Four ticks light one red lamp each, the hold passes without action, GreenLight starts the race,
 * and one tick later the window closes. LightStep and HoldTicks together decide what a tick does,
 * so both must be set before the timer is enabled.
 */
#include "announcements/start_lights_form.h"
#include "announcements/sound_form.h"
#include "common/errors.h"

#include "program/program.h"
#include "race_control/main_form.h"
#include "timing_input/com_port.h"

#include <cmath>

namespace qv {

frmKv40Formula1::frmKv40Formula1(Program& program) : Form(program, "") {}

void frmKv40Formula1::InitDesign() {
    Caption.clear();
    for (Shape& light : Shape1)
        light = Shape{kLightOff, true};
    LightStep = 0;
    HoldTicks = 0;
    tmrRandom = std::make_unique<WindowTimer>(program_.timers(), 1000, false);
    tmrRandom->OnTimer = [this] { tmrRandom_Timer(); };
    tmrFormula1 = std::make_unique<WindowTimer>(program_.timers(), 1000, false);
}

void frmKv40Formula1::Form_Load() {
    if (program_.Sounds.RaceSoundOn[rsGetReady] == -1)
        SkipOnError([&] { program_.sound().PlayWav(RaceSoundFile(rsGetReady), 0); });
    LightStep = 1;
    // A draw from 0 up to but not including 1 becomes 1, 2 or 3: 0.5 gives 2.5, cut down to 2. The
    // check below turns anything outside that range into 3.
    HoldTicks = static_cast<int16_t>(std::floor(3.0 * program_.random().Next() + 1.0));
    if (HoldTicks < 1 || HoldTicks > 3)
        HoldTicks = 3;
    tmrRandom->SetEnabled(true);
}

void frmKv40Formula1::Form_Unload() {
    tmrRandom->SetEnabled(false);
    tmrFormula1->SetEnabled(false);
}

void frmKv40Formula1::tmrRandom_Timer() {
    // With HoldTicks 2, steps 1 to 4 light the reds, step 5 matches no branch, step 6 turns green
    // and step 7 closes the window.
    const int step = LightStep;
    if (step >= 1 && step <= 4) {
        Shape1[static_cast<size_t>(step - 1)].FillColor = kRed;
        Changed();
        SkipOnError([&] { program_.sound().PlayWav("beep.wav", 0); });
    } else if (step == HoldTicks + 4) {
        GreenLight();
    } else if (step == HoldTicks + 5) {
        tmrRandom->SetEnabled(false);
        Unload();
        frmKv40Timer& main = program_.MainForm();
        main.cmdStart.Caption = "Abort";
        main.Changed();
    }
    LightStep = static_cast<int16_t>(LightStep + 1);
}

void frmKv40Formula1::GreenLight() {
    if (program_.Sounds.RaceSoundOn[rsGo] == -1)
        SkipOnError([&] { program_.sound().PlayWav(RaceSoundFile(rsGo), 0); });
    else
        SkipOnError([&] { program_.sound().PlayWav("beep.wav", 0); });
    for (Shape& light : Shape1)
        light.FillColor = kGreen;
    Changed();
    // Empties the port's input before the race timer is enabled, so bytes received ahead of green
    // are thrown away. Each port step has its own SkipOnError, so a failing port does not keep the
    // race from starting.
    SkipOnError([&] {
        SerialPort& port = program_.serial();
        while (port.InBufferCount() != 0)
            port.ReadAll();
    });
    frmKv40Timer& main = program_.MainForm();
    main.imgFlag.Visible = true;
    SkipOnError([&] { main.LoadPicture(main.imgFlag, program_.Race.FlagImage); });
    main.Changed();
    program_.raceTimer().SetEnabled(true);
    SkipOnError([&] { program_.serial().SetRTS(true); });
    program_.Race.RaceClockMs = 0;
    SkipOnError([&] { SendRaceStartCommands(program_); });
}

void frmKv40Formula1::Form_Click() {
    // Once the light is green the race runs: going back to the green step would set the race clock to 0
    // again under laps already counted, and send the race-start commands a second time.
    if (LightStep > HoldTicks + 4)
        return;
    LightStep = 5;
}

} // namespace qv
