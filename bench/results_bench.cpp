// The results windows: filling the lap-times and summary grids from a race, and reading a lap file back.
#include "fakes.h"
#include "race_control/main_form.h"
#include "race_results/report_reader.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"

#include <benchmark/benchmark.h>

namespace {

using qv::FlagCount;

// A lap race of 14 racers with `laps` laps each, the lap-times window shown once (filled hidden after).
struct ResultsRace {
    // Must stay declared before program, which is initialised from it.
    qv::test::TestBench bench;
    qv::Program& program = *bench.program;
    explicit ResultsRace(int laps) {
        program.MainForm().EnsureLoaded();
        program.Format = qv::RaceFormat{};
        program.Format.IsLapRace = -1;
        program.Settings.LapBase = 0;
        for (int f = 1; f <= FlagCount; ++f) {
            program.Race.RacerAtRow[f] = static_cast<int16_t>(f);
            program.Racers.RacerName[f] = "Racer " + std::to_string(f);
            // Gives times from 15.00 to 24.99 s without a random generator: lap 1 of racer 1 is 15
            // + 8 / 100 = 15.08 s. As 7 and 1000 share no factor, a racer's times repeat only
            // after 1000 laps.
            for (int l = 1; l <= laps; ++l)
                program.Race.LapTimesArray[f][l] = 15.0f + static_cast<float>((l * 7 + f) % 1000) / 100.0f;
            // The count is held in 16 bits, so laps must not exceed 32767.
            program.Race.LapCount[f] = static_cast<int16_t>(laps);
        }
    }
};

// Each iteration fills the grid again from the same 14 * 2997 lap times.
void BM_LapTimesFill14x3000(benchmark::State& state) {
    ResultsRace race(2997);
    for (auto _ : state) {
        race.program.MainForm().mnuLapTimes_Click();
        benchmark::DoNotOptimize(race.program.ViewLapsObject().grdGrid.Rows());
    }
}
BENCHMARK(BM_LapTimesFill14x3000)->Unit(benchmark::kMillisecond);

void BM_SummaryFill14(benchmark::State& state) {
    ResultsRace race(20);
    for (auto _ : state) {
        race.program.MainForm().mnuSummary_Click();
        benchmark::DoNotOptimize(race.program.SummaryObject().grdGrid.Rows());
    }
}
BENCHMARK(BM_SummaryFill14)->Unit(benchmark::kMicrosecond);

// The lap file is made once, before the timed loop, by filling the window and saving it; the loop
// then only opens that file again.
void BM_ReopenLapFile3000Rows(benchmark::State& state) {
    ResultsRace race(2997);
    race.program.MainForm().mnuLapTimes_Click();
    // The file name is queued before the save command that asks for it.
    race.bench.ui.saveAnswers.push_back(race.bench.folder.File("Data/laps.txt"));
    race.program.ViewLapsObject().mnuSave_Click();
    const std::string path = race.bench.folder.File("Data/laps.txt");
    for (auto _ : state) {
        // One answer is queued for each opening, inside the timed part, where its cost is small
        // beside reading the file.
        race.bench.ui.openAnswers.push_back(path);
        race.program.MainForm().mnuOpenLaps_Click();
        benchmark::DoNotOptimize(race.program.ViewLapsObject().grdGrid.Rows());
    }
    // Reports the grid's size after the last opening, so the time can be judged against the rows
    // really read.
    state.counters["rows"] = race.program.ViewLapsObject().grdGrid.Rows();
}
BENCHMARK(BM_ReopenLapFile3000Rows)->Unit(benchmark::kMillisecond);

} // namespace
