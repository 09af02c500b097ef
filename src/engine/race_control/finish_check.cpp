#include "race_control/finish_check.h"
#include "common/errors.h"

#include "announcements/race_cues.h"
#include "announcements/sound_form.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_control/race_screen.h"
#include "race_results/printouts.h"
#include "race_results/summary_files.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace qv {

namespace {

void ShowFlag(Program& program, const std::string& image) {
    program.Race.FlagImage = image;
    frmKv40Timer& main = program.MainForm();
    main.LoadPicture(main.imgFlag, image);
}

// A finish lap as the race counts it. The lap race counts no car beyond the race laps, so a car that
// completed them together with the leader (both passings in one read) is done as well and must not hold
// the race to its grace time. Qualifying by laps has no such stop: there a car with the race laps still
// finishes at its next crossing, which may bring it a better lap.
int16_t FinishLapWithin(const Program& program, int finish) {
    if (program.Format.IsLapRace != 0)
        finish = std::min<int>(finish, program.Format.RaceLaps);
    return static_cast<int16_t>(std::clamp<int>(finish, INT16_MIN, INT16_MAX));
}

// The checkered flag: every car that is not done yet may cross once more, and that crossing is its finish;
// the grace time starts. In the lap formats the leader is done: it has just completed the race laps. In
// the timed formats the time ran out between crossings, so the leader too finishes at its next crossing;
// done at the flag, it could be passed by a car a few seconds behind on the same lap. The mark, the finish
// laps and the deadline are all in place before the sound and the picture, either of which can wait in a
// message box while ticks go on: the race can then end under the box, and a leader who changes meanwhile
// already has his finish lap. Each step that fails is skipped.
void GiveCheckeredFlag(Program& program, double graceFactor, double graceExtraMs, bool leaderDone) {
    RaceState& race = program.Race;
    race.CheckeredShown = true;
    const int leader = race.RacerAtRow[1];
    for (int k = 1; k <= FlagCount; ++k) {
        int f = race.RacerAtRow[k];
        race.FinishLaps[f] = FinishLapWithin(program, race.LapCount[f] + 1);
    }
    if (leaderDone)
        race.FinishLaps[leader] = race.LapCount[leader];
    SkipOnError([&] {
        race.FinishDeadline =
            CLng(graceFactor * race.BestLapMs[leader] + static_cast<double>(race.RaceClockMs) + graceExtraMs);
    });
    if (program.Sounds.RaceSoundOn[rsCheckeredFlag] == -1)
        SkipOnError([&] { program.sound().PlayWav(RaceSoundFile(rsCheckeredFlag), 1); });
    SkipOnError([&] { ShowFlag(program, "CheckeredFlagblack.bmp"); });
}

bool AllFinished(const Program& program) {
    const RaceState& race = program.Race;
    int finished = 0;
    for (int f = 1; f <= FlagCount; ++f) {
        if (race.LapCount[f] == program.Settings.LapBase || race.LapCount[f] >= race.FinishLaps[f])
            ++finished;
    }
    return finished == FlagCount;
}

// The race-end report names: "Sum-" (and in the lap formats "Laps-"), the title, the stamp, ".txt". Two races
// of one title that end in the same minute (short heats, a lap race and lap qualifying) would get the same
// names, and the later would replace the earlier's reports, after Reset the only record of its laps: the
// later race then takes "_2", "_3", ... before ".txt", one suffix for both its files, the first that neither
// name has yet. A name is taken as the program matches names, without regard to case.
std::string RaceEndReportName(const Program& program, bool lapFile) {
    const std::string plain = program.RaceTitle + program.Race.RaceStamp;
    auto taken = [&](const std::string& prefix, const std::string& name) {
        return EntryExists(program.Path("\\data\\" + prefix + name + ".txt"));
    };
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? plain : plain + "_" + std::to_string(n);
        if (!taken("Sum-", name) && !(lapFile && taken("Laps-", name)))
            return name;
    }
}

void RaceOverSteps(Program& program, char stampSeparator, bool lapFile) {
    RaceState& race = program.Race;
    race.RaceOver = 1;
    program.raceTimer().SetEnabled(false);
    program.serial().SetRTS(false);
    race.RaceStamp = RaceStampText(program.clock().Now(), stampSeparator);
    if (program.Sounds.RaceSoundOn[rsRaceOver] == -1)
        program.sound().PlayWav(RaceSoundFile(rsRaceOver), 1);
    frmKv40Timer& main = program.MainForm();
    main.lblRaceOver.Visible = true;
    main.cmdStart.Caption = "Reset";
    main.mnuFile.Enabled = true;
    main.Changed();
    UpdateRaceScreen(program);
    // The report files come before the printout, whose failure waits in a box until someone answers it:
    // the race is on the disk even when nobody does. A summary file that cannot be written skips the lap
    // file and is told once the race-over steps are done; the race stays over, its results in the windows.
    std::string summaryPath;
    std::string summaryFailure;
    bool summaryFailed = false;
    if (program.Settings.AutoSave == 1) {
        std::string name;
        try {
            name = RaceEndReportName(program, lapFile);
            summaryPath = program.Path("\\data\\Sum-" + name + ".txt");
            SaveSummaryToFile(program, summaryPath);
        } catch (const std::exception& e) {
            summaryFailure = e.what();
            summaryFailed = true;
        }
        // Its "File Saved" box names the file as written, suffix and all.
        if (!summaryFailed && lapFile)
            SaveLapsFileAuto(program, program.Path("\\data\\Laps-" + name + ".txt"));
    }
    if (program.Settings.AutoPrint == 1)
        SummaryPrintAuto(program);
    if (summaryFailed)
        program.FileNotSaved(summaryPath, summaryFailure);
}

void CheckLapFormats(Program& program) {
    RaceState& race = program.Race;
    PlayHalfwayLapSound(program);
    const int leader = race.RacerAtRow[1];
    if (Val(program.MainForm().lblLapNum[1].Caption) < 1)
        return;
    if (race.LapCount[leader] == program.Format.RaceLaps - 1 && !race.WhiteShown) {
        race.WhiteShown = true;
        SkipOnError([&] { ShowFlag(program, "whiteflagblack.bmp"); });
        if (program.Sounds.RaceSoundOn[rsWhiteFlag] == -1)
            SkipOnError([&] { program.sound().PlayWav(RaceSoundFile(rsWhiteFlag), 1); });
    }
    if (race.LapCount[leader] == program.Format.RaceLaps && !race.CheckeredShown)
        GiveCheckeredFlag(program, 1.5, 0.0, true);
    if (race.CheckeredShown && (AllFinished(program) || race.RaceClockMs > race.FinishDeadline) &&
        race.RaceOver == 0)
        RaceOverSteps(program, '_', true);
}

void CheckTimedFormats(Program& program) {
    RaceState& race = program.Race;
    PlayTimeLeftSounds(program);
    if (static_cast<int64_t>(race.RaceClockMs) >= static_cast<int64_t>(program.Format.RaceMinutes) * 60000 &&
        !race.CheckeredShown)
        GiveCheckeredFlag(program, 1.9, 5000.0, false);
    if (race.CheckeredShown && (AllFinished(program) || race.RaceClockMs > race.FinishDeadline) &&
        race.RaceOver == 0)
        RaceOverSteps(program, '-', false);
}

} // namespace

void FinishLapFollowsCorrection(Program& program, int flag, int change) {
    RaceState& race = program.Race;
    if (!race.CheckeredShown || race.RaceOver != 0 || flag < 1 || flag > FlagCount)
        return;
    race.FinishLaps[flag] = FinishLapWithin(program, race.FinishLaps[flag] + change);
}

void CheckFinish(Program& program) {
    try {
        if (program.Format.LapFormat())
            CheckLapFormats(program);
        if (program.Format.TimedFormat())
            CheckTimedFormats(program);
    } catch (const std::exception&) {
        // A failing step ends the check for this tick; the next tick checks again from the top.
    }
}

} // namespace qv
