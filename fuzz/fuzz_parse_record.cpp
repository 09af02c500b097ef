// Any bytes as one line of the timing interface: through the decoder, then through the race tick as
// serial input. The first byte says how many flags have already been taken in the race (0..14).
#include "fakes.h"
#include "race_control/race_reset.h"
#include "race_control/race_tick.h"
#include "race_setup/options_form.h"
#include "race_setup/race_format_form.h"
#include "timing_input/decoder.h"
#include "timing_input/roster.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace {

// One program for the whole run, loaded once: a roster with a preferred flag and a three-lap race.
qv::test::TestBench& Bench() {
    static qv::test::TestBench bench;
    static bool ready = false;
    if (!ready) {
        ready = true;
        bench.folder.Write("Names/Racers_all.txt", "1000001 Anna;3\r\n1000002 7\r\n1000003 Ben\r\n");
        bench.folder.Write("Kv40RaceFormatSettings.dat",
                           "0,0,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n");
        qv::Program& program = *bench.program;
        qv::LoadRoster(program);
        program.RaceFormatForm();
        program.Options().cmbMinLapTime.SetListIndex(0);
        program.Hits();
        program.SoundForm();
    }
    return bench;
}

// No transponder holds two flags.
bool FlagsHeldOnce(const qv::Program& program) {
    std::set<std::string> held;
    for (int f = 1; f <= qv::FlagCount; ++f)
        if (!program.FlagID[f].empty() && !held.insert(program.FlagID[f]).second)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qv::test::TestBench& bench = Bench();
    qv::Program& program = *bench.program;
    qv::RaceState& race = program.Race;

    // Every input starts a new race, so that a finding replays on its own.
    program.Settings.LapBase = -1;
    // An input counts at most a lap or two per flag: clearing the start of the lap tables is enough, and
    // clearing them whole would take most of each run.
    for (int f = 1; f <= qv::FlagCount; ++f)
        for (int lap = 0; lap < 8; ++lap)
            race.LapTimesArray[f][lap] = race.SortedLapTimesArray[f][lap] = 0.0f;
    qv::StartReset(program);
    race.CheckeredShown = race.WhiteShown = false;
    race.RaceClockMs = 0;
    program.HitStats = qv::HitStatistics{};
    program.Timing.SerialLineBuffer.clear();
    program.Timing.SerialNoiseSkipped = false;
    bench.ui.messages.clear();
    const int taken = size > 0 ? data[0] % (qv::FlagCount + 1) : 0;
    for (int f = 1; f <= qv::FlagCount; ++f) {
        program.FlagID[f] =
            f <= taken ? "900000" + std::to_string(f % 10) + std::to_string(f) : std::string();
        race.LapCount[f] = static_cast<int16_t>(f <= taken ? 0 : -1);
    }

    // Exactly the line's bytes, in a buffer of their own.
    const std::string line(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    const qv::PerFlag<int16_t> before = race.LapCount;
    qv::ParseRecord(program, line);
    // Only a passing ("@" second) can count a lap, and only one.
    int counted = 0;
    for (int f = 1; f <= qv::FlagCount; ++f)
        counted += race.LapCount[f] - before[f];
    if (counted < 0 || counted > 1 || (counted == 1 && (line.size() < 2 || line[1] != '@')))
        __builtin_trap();
    if (!FlagsHeldOnce(program))
        __builtin_trap();

    // The same bytes as serial input of a race tick.
    bench.serial.input = line;
    qv::Timer1_Timer(program, 10);
    if (!FlagsHeldOnce(program) || !bench.serial.input.empty())
        __builtin_trap();
    return 0;
}
