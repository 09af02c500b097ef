// The race-time hot paths: a crossing turned into a stored lap, the order and gap texts, the finish check.
#include "fakes.h"
#include "race_control/finish_check.h"
#include "race_control/lap_counter.h"
#include "race_control/main_form.h"
#include "race_control/ranking.h"
#include "race_setup/options_form.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using qv::FlagCount;
using qv::MaxLapIndex;

// Lap times of a club race: 15 to 25 s, from a fixed seed so that runs compare.
std::vector<int32_t> RandomLapMs(size_t count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int32_t> lap(15000, 24999);
    std::vector<int32_t> laps(count);
    for (int32_t& ms : laps)
        ms = lap(rng);
    return laps;
}

// Seconds with two decimals, the form the lap tables hold.
float TableSeconds(int32_t ms) {
    return static_cast<float>(std::round(ms / 10.0) / 100.0);
}

// What a crossing changes besides the lap tables, kept to put a flag back to where it was.
struct FlagMarks {
    int32_t RaceTimeMs = 0;
    int32_t LastPassTime = 0;
    int32_t CurLapTime = 0;
    int32_t LastLapMs = 0;
    int32_t BestLapMs = 0;
};

FlagMarks MarksOf(const qv::RaceState& race, int f) {
    return {race.RaceTimeMs[f], race.LastPassTime[f], race.CurLapTime[f], race.LastLapMs[f],
            race.BestLapMs[f]};
}

void RestoreMarks(qv::RaceState& race, int f, const FlagMarks& m) {
    race.RaceTimeMs[f] = m.RaceTimeMs;
    race.LastPassTime[f] = m.LastPassTime;
    race.CurLapTime[f] = m.CurLapTime;
    race.LastLapMs[f] = m.LastLapMs;
    race.BestLapMs[f] = m.BestLapMs;
}

// Takes the lap just stored at index laps + 1 out of both tables again. The sorted copy loses exactly that
// value (not simply its last entry), so the table keeps the same distribution of laps at every iteration
// and the sort does as much work in the millionth iteration as in the first.
void RemoveLastLap(qv::RaceState& race, int f, int laps) {
    const int added = laps + 1;
    const float seconds = race.LapTimesArray[f][added];
    race.LapTimesArray[f][added] = 0.0f;
    qv::LapRow& sorted = race.SortedLapTimesArray[f];
    auto first = sorted.begin() + 1;
    auto last = sorted.begin() + added + 1;
    auto at = std::lower_bound(first, last, seconds);
    std::move(at + 1, last, at);
    sorted[added] = 0.0f;
    race.LapCount[f] = static_cast<int16_t>(laps);
}

// Every flag holds N laps (at most one less than the table's size, so that the new lap is stored) and
// each iteration is one accepted crossing of the next flag in turn: the lap stored in both tables, the
// sorted copy kept sorted and all fourteen median texts rewritten.
void BM_AcceptedLap(benchmark::State& state) {
    qv::test::TestBench bench;
    qv::Program& program = *bench.program;
    qv::RaceState& race = program.Race;
    program.Settings.LapBase = -1;
    // The minimum lap rule runs only with a selection in the list; index 0 is one second.
    program.Options().cmbMinLapTime.SetListIndex(0);
    // Load the windows the lap counter touches, so that loading them is not measured.
    program.Hits();
    program.ViewLaps();
    program.SoundForm();
    program.MinimumWarning();

    const int laps = std::min<int>(static_cast<int>(state.range(0)), MaxLapIndex - 1);
    const std::vector<int32_t> filled = RandomLapMs(static_cast<size_t>(FlagCount) * laps, 1);
    for (int f = 1; f <= FlagCount; ++f) {
        int32_t clock = 0;
        int32_t best = qv::NoBestLap;
        for (int l = 1; l <= laps; ++l) {
            const int32_t ms = filled[static_cast<size_t>(f - 1) * laps + (l - 1)];
            race.LapTimesArray[f][l] = TableSeconds(ms);
            race.SortedLapTimesArray[f][l] = TableSeconds(ms);
            clock += ms;
            if (l >= 2)
                best = std::min(best, ms);
        }
        std::sort(race.SortedLapTimesArray[f].begin() + 1, race.SortedLapTimesArray[f].begin() + laps + 1);
        race.LapCount[f] = static_cast<int16_t>(laps);
        race.RaceTimeMs[f] = clock;
        race.LastPassTime[f] = clock;
        race.LastLapMs[f] = filled[static_cast<size_t>(f) * laps - 1];
        race.BestLapMs[f] = best;
    }
    std::array<FlagMarks, FlagCount + 1> marks;
    for (int f = 1; f <= FlagCount; ++f)
        marks[f] = MarksOf(race, f);

    // A power of two, so picking the next lap is a mask.
    const std::vector<int32_t> crossings = RandomLapMs(4096, 2);
    size_t next = 0;
    int f = 1;
    for (auto _ : state) {
        qv::CountLap(program, static_cast<int16_t>(f), race.LastPassTime[f] + crossings[next++ & 4095]);
        if (++f > FlagCount) {
            state.PauseTiming();
            for (int g = 1; g <= FlagCount; ++g) {
                if (race.LapCount[g] != laps + 1) {
                    state.SkipWithError("a crossing was not counted as a lap");
                    break;
                }
                RemoveLastLap(race, g, laps);
                RestoreMarks(race, g, marks[g]);
            }
            bench.sound.played.clear();
            bench.speech.spoken.clear();
            f = 1;
            state.ResumeTiming();
        }
    }
    for (int g = 1; g <= FlagCount; ++g) {
        const auto& sorted = race.SortedLapTimesArray[g];
        if (!std::is_sorted(sorted.begin() + 1, sorted.begin() + race.LapCount[g] + 1))
            state.SkipWithError("the sorted lap table is out of order");
    }
    state.counters["laps_after"] = laps + 1;
}
BENCHMARK(BM_AcceptedLap)->Arg(1)->Arg(100)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Lap counts and last crossings of fourteen cars of different pace, seen at moments through a race:
// leaders, cars on the same lap a few seconds apart and lapped cars.
struct Standing {
    qv::PerFlag<int16_t> LapCount{};
    qv::PerFlag<int32_t> RaceTimeMs{};
};

std::vector<Standing> RaceStandings(size_t count) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int32_t> noise(-1500, 1500);
    std::vector<std::vector<int32_t>> crossings(FlagCount + 1);
    for (int f = 1; f <= FlagCount; ++f) {
        int32_t clock = 0;
        while (clock < 600000) {
            clock += 15000 + 300 * f + noise(rng);
            crossings[f].push_back(clock);
        }
    }
    std::vector<Standing> standings(count);
    for (size_t k = 0; k < count; ++k) {
        const int32_t now = 60000 + static_cast<int32_t>(k * 480000 / count);
        for (int f = 1; f <= FlagCount; ++f) {
            const auto passed = std::upper_bound(crossings[f].begin(), crossings[f].end(), now);
            standings[k].LapCount[f] = static_cast<int16_t>(passed - crossings[f].begin());
            standings[k].RaceTimeMs[f] = passed == crossings[f].begin() ? 0 : *(passed - 1);
        }
    }
    return standings;
}

void BM_RankingWithGaps(benchmark::State& state) {
    const std::vector<Standing> standings = RaceStandings(64);
    qv::RaceState race;
    size_t next = 0;
    for (auto _ : state) {
        const Standing& now = standings[next++ & 63];
        race.LapCount = now.LapCount;
        race.RaceTimeMs = now.RaceTimeMs;
        qv::ComputePosition(race);
        qv::ComputeInterval(race);
        benchmark::DoNotOptimize(race.RacerAtRow.data());
        benchmark::DoNotOptimize(race.LagFirstText.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RankingWithGaps)->Unit(benchmark::kNanosecond);

// A ten-lap race halfway through: the leader on lap 5 (the halfway cue already given), nobody near the
// white or checkered flag, so the check runs through and decides that nothing is due.
void BM_FinishCheck(benchmark::State& state) {
    qv::test::TestBench bench;
    qv::Program& program = *bench.program;
    qv::RaceState& race = program.Race;
    program.Format.IsLapRace = -1;
    program.Format.RaceLaps = 10;
    for (int f = 1; f <= FlagCount; ++f) {
        race.LapCount[f] = static_cast<int16_t>(3 + f % 3);
        race.RaceTimeMs[f] = 60000 + 1000 * race.LapCount[f] * 15 + 211 * f;
        race.BestLapMs[f] = 14500 + 97 * f;
    }
    race.RaceClockMs = 95000;
    qv::ComputePosition(race);
    program.CuePlayed[qv::rsHalfway] = -1;
    program.MainForm().lblLapNum[1].Caption = "5";

    for (auto _ : state) {
        qv::CheckFinish(program);
        benchmark::ClobberMemory();
    }
    if (race.CheckeredShown || race.WhiteShown || race.RaceOver != 0 || !bench.sound.played.empty())
        state.SkipWithError("the check gave a flag in mid-race");
}
BENCHMARK(BM_FinishCheck)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
