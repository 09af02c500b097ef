#include "race_control/lap_counter.h"

#include "announcements/sound_form.h"
#include "announcements/voice.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "program/program.h"
#include "race_control/finish_check.h"
#include "race_control/main_form.h"
#include "race_control/minimum_warning_form.h"
#include "race_control/race_screen.h"
#include "race_results/lap_statistics.h"
#include "race_setup/options_form.h"
#include "timing_input/hits_form.h"

#include <limits>

namespace qv {

bool IsOverallBestLap(const Program& program, int16_t flag) {
    const RaceState& race = program.Race;
    int faster = 0;
    for (int i = 1; i <= FlagCount; ++i) {
        if (i != flag && race.BestLapMs[flag] < race.BestLapMs[i])
            ++faster;
    }
    return faster == FlagCount - 1;
}

void CountLap(Program& program, int16_t LaneNum, int32_t TimeStamp) {
    const int f = LaneNum;
    if (f < 1 || f > FlagCount)
        return;
    RaceState& race = program.Race;
    // A race's results are final at race over, and a car's at its finish lap: a crossing after that (a
    // cool-down lap, a car on its way to the pits, passings read while the race-end boxes wait) changes
    // nothing. Lap corrections by hand go their own way.
    if (race.RaceOver != 0 || (race.CheckeredShown && race.LapCount[f] >= race.FinishLaps[f]))
        return;
    if (program.Format.IsLapRace != 0 && race.LapCount[f] == program.Format.RaceLaps)
        return;

    SkipOnError([&] { program.Hits().DisplayHits(LaneNum); });

    SkipOnError([&] {
        int64_t lap = static_cast<int64_t>(TimeStamp) - race.LastPassTime[f];
        if (lap < std::numeric_limits<int32_t>::min() || lap > std::numeric_limits<int32_t>::max())
            throw EngineError(errOverflow);
        race.CurLapTime[f] = static_cast<int32_t>(lap);
    });

    // The minimum lap is read from the options list at every crossing: what the list shows is in force.
    // A text that is no number lets the crossing through.
    bool accepted = true;
    SkipOnError([&] {
        std::string text = program.Options().cmbMinLapTime.Text();
        int32_t minimumMs = CLng(CDbl(text) * 1000.0);
        accepted = race.CurLapTime[f] > minimumMs || race.LapCount[f] == program.Settings.LapBase;
    });

    if (!accepted) {
        if (race.CurLapTime[f] > 2000) {
            SkipOnError([&] {
                program.MinimumWarning().ShowWarning("Warning - " + program.Racers.RacerName[f] +
                                                     " was below minimum lap time with a time of " +
                                                     Format(race.CurLapTime[f] / 1000.0, "00.00"));
            });
        }
        return;
    }

    race.RaceTimeMs[f] = TimeStamp;
    SkipOnError([&] {
        if (race.LapCount[f] == std::numeric_limits<int16_t>::max())
            throw EngineError(errOverflow);
        ++race.LapCount[f];
    });
    const int count = race.LapCount[f];
    if (count >= 0 && count <= MaxLapIndex) {
        // Seconds with at most two decimals, as the tables hold them.
        float seconds = static_cast<float>(Val(Format(race.CurLapTime[f] / 1000.0, "00.##")));
        race.LapTimesArray[f][count] = seconds;
        race.SortedLapTimesArray[f][count] = seconds;
    }
    SkipOnError([&] { subSortLapTimes(program, LaneNum); });
    race.LastPassTime[f] = race.RaceTimeMs[f];
    race.LastLapMs[f] = race.CurLapTime[f];

    bool overallBest = false;
    bool personalBest = false;
    const SoundOptions& sounds = program.Sounds;
    if (race.CurLapTime[f] < race.BestLapMs[f] && count >= 2) {
        race.BestLapMs[f] = race.CurLapTime[f];
        bool overall = IsOverallBestLap(program, LaneNum);
        if (sounds.LapSoundOn[lsOverallBest] == 1 && overall)
            overallBest = true;
        if (sounds.LapSoundOn[lsPersonalBest] == 1)
            personalBest = true;
    }

    SkipOnError([&] {
        if (overallBest)
            program.sound().PlayWav(sounds.LapSoundFile[lsOverallBest], 1);
        else if (personalBest)
            program.sound().PlayWav(sounds.LapSoundFile[lsPersonalBest], 1);
        else if (sounds.LapSoundOn[lsEachLap] == 1)
            program.sound().PlayWav(sounds.LapSoundFile[lsEachLap], 1);
    });

    const double lapSeconds = race.CurLapTime[f] / 1000.0;
    SkipOnError([&] {
        if (program.SoundForm().OptLapTimes.Value)
            program.speech().Speak(SpokenName(program.Racers.RacerName[f]) + Format(lapSeconds, "0.###"));
    });
    SkipOnError([&] {
        if (program.SoundForm().optBestLap.Value && personalBest)
            program.speech().Speak(Format(lapSeconds, "0.###"));
    });
    SkipOnError([&] {
        if (program.SoundForm().optOverallBest.Value && overallBest)
            program.speech().Speak(Format(lapSeconds, "0.###"));
    });
}

bool CorrectionRanksRace(const Program& program) {
    return program.Race.RaceOver != 0 && program.Format.IsPractice == 0;
}

void AdjustLapCount(Program& program, int16_t flag, int16_t change) {
    if (flag < 1 || flag > FlagCount)
        return;
    int16_t& count = program.Race.LapCount[flag];
    int sum = count + change;
    if (sum < std::numeric_limits<int16_t>::min() || sum > std::numeric_limits<int16_t>::max())
        throw EngineError(errOverflow);
    count = static_cast<int16_t>(sum);
    FinishLapFollowsCorrection(program, flag, change);
    // Ranked at once, so that the race screen, the results windows and the day's summary at Reset list the
    // corrected order, and a later repaint cannot give the same race another one.
    if (CorrectionRanksRace(program))
        UpdateRaceScreen(program);
    program.sound().PlayWav(change > 0 ? "Add Lap.wav" : "Remove Lap.wav", 1);
}

} // namespace qv
