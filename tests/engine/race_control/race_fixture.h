// A program ready for a race: a race-start state, a minimum lap time chosen and sounds recorded.
#pragma once

#include "fakes.h"

#include "announcements/sound_form.h"
#include "program/program.h"
#include "race_control/lap_counter.h"
#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "race_control/race_screen.h"
#include "race_setup/options_form.h"

#include <gtest/gtest.h>

namespace qv::test {

class RaceTest : public ::testing::Test {
protected:
    TestBench bench;
    Program& program = *bench.program;
    RaceState& race = program.Race;

    // Every race reads the sound dialog: give it a sound options file with everything off.
    RaceTest() {
        WriteSilentSoundOptions(bench.folder);
        program.SoundForm();
    }

    // Starts a race with the given first-lap base and minimum lap list entry ("1" is position 0).
    void StartRace(int16_t lapBase = -1, int minLapIndex = 0) {
        program.Settings.LapBase = lapBase;
        program.Settings.MinLapIndex = static_cast<int16_t>(minLapIndex);
        StartReset(program);
    }
    void Cross(int flag, int32_t ms) { CountLap(program, static_cast<int16_t>(flag), ms); }
    // The minimum lap list shows this text (a test may put any text there).
    void SetMinimumLapText(const std::string& text) { test::SetMinimumLapText(program, text); }
};

} // namespace qv::test
