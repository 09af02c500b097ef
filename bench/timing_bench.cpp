// The timing input's hot paths: one passing line decoded and counted, a race tick that takes in the
// passings of all fourteen cars at once, and a tick in which nothing crosses.
#include "common/numbers.h"
#include "fakes.h"
#include "race_control/race_reset.h"
#include "race_control/race_tick.h"
#include "race_results/lap_statistics.h"
#include "race_setup/options_form.h"
#include "race_setup/race_format_form.h"
#include "timing_input/decoder.h"
#include "timing_input/roster.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using qv::FlagCount;

constexpr int LapsPerRace = 100;

std::string TransponderOf(int car) {
    return std::to_string(1000000 + car);
}

// The interface's line for a car's crossing: cars lap in 20 to 26.5 s with 1 to 4 hits.
std::string CrossingLine(int car, int lap) {
    const int32_t ms = 1000 + 300 * car + lap * (20000 + 500 * car);
    return " @\t202\t0\t" + TransponderOf(car) + "\t" + qv::Format(ms / 1000.0, "0.00") + "\t" +
           std::to_string(1 + (lap + car) % 4) + "\r\n";
}

// A program ready to race: fourteen racers in the roster, a lap race longer than the benchmark's races,
// every window the passings touch loaded, so that loading is not measured.
struct RaceBench {
    qv::test::TestBench bench;
    qv::Program& program = *bench.program;

    RaceBench() {
        std::string roster;
        for (int car = 1; car <= FlagCount; ++car)
            roster += TransponderOf(car) + " Racer " + std::to_string(car) + "\r\n";
        bench.folder.Write("Names/Racers_all.txt", roster);
        qv::LoadRoster(program);
        // A lap race of 500 laps ("Race, Laps", last list entry).
        bench.folder.Write("Kv40RaceFormatSettings.dat",
                           "32,0,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,0,0\r\n");
        program.RaceFormatForm();
        program.Settings.LapBase = -1;
        program.Options().cmbMinLapTime.SetListIndex(0);
        program.Hits();
        program.SoundForm();
        program.MinimumWarning();
        NewRace();
    }
    void NewRace() {
        qv::ResetLapTimesArray(program);
        qv::ResetSortedLapTimesArray(program);
        qv::StartReset(program);
        for (std::string& id : program.FlagID)
            id.clear();
        program.Race.RaceClockMs = 0;
        bench.sound.played.clear();
        bench.speech.spoken.clear();
    }
    bool EveryCarHasLaps(int laps) const {
        for (int f = 1; f <= FlagCount; ++f)
            if (program.Race.LapCount[f] != laps)
                return false;
        return true;
    }
};

// Each iteration is one passing line through the decoder and the lap counter; races of 100 laps per car
// follow one another, so the first passings (which give the flags) are in the mix.
void BM_DecodePassing(benchmark::State& state) {
    RaceBench race;
    std::vector<std::string> lines;
    for (int lap = 0; lap <= LapsPerRace; ++lap)
        for (int car = 1; car <= FlagCount; ++car)
            lines.push_back(CrossingLine(car, lap));
    size_t next = 0;
    for (auto _ : state) {
        qv::ParseRecord(race.program, lines[next]);
        if (++next == lines.size()) {
            state.PauseTiming();
            if (!race.EveryCarHasLaps(LapsPerRace))
                state.SkipWithError("a passing was not counted");
            race.NewRace();
            next = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DecodePassing)->Unit(benchmark::kMicrosecond);

// Each iteration is one 10 ms tick in which the passings of all fourteen cars arrive in one read: the
// clock, the finish check, the serial lines cut and decoded, and the repaint with ranking and gaps.
void BM_TickWithFourteenPassings(benchmark::State& state) {
    RaceBench race;
    std::vector<std::string> bursts;
    for (int lap = 0; lap <= LapsPerRace; ++lap) {
        std::string burst;
        for (int car = 1; car <= FlagCount; ++car)
            burst += CrossingLine(car, lap);
        bursts.push_back(burst);
    }
    size_t next = 0;
    for (auto _ : state) {
        race.bench.serial.input = bursts[next];
        qv::Timer1_Timer(race.program, 10);
        if (++next == bursts.size()) {
            state.PauseTiming();
            if (!race.EveryCarHasLaps(LapsPerRace))
                state.SkipWithError("a passing was not counted");
            race.NewRace();
            race.bench.ui.messages.clear();
            next = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FlagCount);
}
BENCHMARK(BM_TickWithFourteenPassings)->Unit(benchmark::kMicrosecond);

// Each iteration is one 10 ms tick in which nothing crosses the line, nearly every tick of a race: the
// clock, the finish check and the repaint of fourteen cars ten laps into the race.
void BM_TickWithoutPassings(benchmark::State& state) {
    RaceBench race;
    for (int lap = 0; lap <= 10; ++lap) {
        for (int car = 1; car <= FlagCount; ++car)
            race.bench.serial.input += CrossingLine(car, lap);
        qv::Timer1_Timer(race.program, 10);
    }
    if (!race.EveryCarHasLaps(10))
        state.SkipWithError("a passing was not counted");
    for (auto _ : state) {
        qv::Timer1_Timer(race.program, 10);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TickWithoutPassings)->Unit(benchmark::kMicrosecond);

} // namespace
