#include "race_control/race_screen.h"

#include "announcements/voice.h"
#include "common/numbers.h"
#include "core/program.h"
#include "race_control/main_form.h"
#include "race_control/ranking.h"
#include "race_control/time_texts.h"

#include <string>

namespace qv {

namespace {

std::string LapTimeText(int32_t lastLapMs) {
    double s = lastLapMs / 1000.0;
    return Format(s, lastLapMs >= 60000 ? "00" : "0.00");
}

std::string BestLapText(int32_t bestLapMs) {
    if (bestLapMs == NoBestLap)
        return std::string();
    return Format(bestLapMs / 1000.0, "0.00") + " ";
}

std::string MphText(Program& program, int f) {
    const RaceState& race = program.Race;
    if (race.LapCount[f] < 2)
        return std::string();
    // A count raised by hand can leave a last lap of 0 ms: no speed can be shown then.
    if (race.LastLapMs[f] == 0)
        return std::string();
    return Format(program.SpeedMultiplier / (race.LastLapMs[f] / 1000.0), "0.0") + " ";
}

void Set(Label& label, const std::string& text) {
    if (label.Caption != text)
        label.Caption = text;
}

} // namespace

void UpdateRaceScreen(Program& program) {
    RaceState& race = program.Race;
    if (program.Format.Qualifying())
        ComputePositionBestLap(race);
    else
        ComputePosition(race);
    ComputeInterval(race);
    AnnounceLeader(program);

    frmKv40Timer& main = program.MainForm();
    const std::string bestMode = main.lblBestLap.Caption;
    const std::string lagMode = main.lblLag.Caption;
    const int16_t base = program.Settings.LapBase;
    for (int f = 1; f <= FlagCount; ++f) {
        const int r = race.RowOfRacer[f];
        const int32_t colour = program.Settings.IDColor[f];
        for (auto* column : {&main.lblID, &main.lblName, &main.lblLapNum, &main.lblLapTime, &main.lblLagTime,
                             &main.lblBest})
            (*column)[r].BackColor = colour;
        Set(main.lblID[r], std::to_string(f));
        Set(main.lblName[r], " " + program.Racers.RacerName[f]);
        const bool crossed = race.LapCount[f] != base;
        Set(main.lblLapNum[r], crossed ? std::to_string(race.LapCount[f]) : std::string());
        Set(main.lblLapTime[r], crossed ? LapTimeText(race.LastLapMs[f]) : std::string());

        if (bestMode == "Best Lap")
            Set(main.lblBest[r], BestLapText(race.BestLapMs[f]));
        else if (bestMode == "MPH")
            Set(main.lblBest[r], MphText(program, f));
        else if (bestMode == "Median")
            Set(main.lblBest[r], race.LapCount[f] > 0 ? race.MedianText[f] : std::string());

        if (lagMode == "Lag Behind")
            Set(main.lblLagTime[r], race.LapCount[f] < 1 ? std::string() : race.LagBehindText[f]);
        else if (lagMode == "Lag First")
            Set(main.lblLagTime[r], race.LagFirstText[f]);
        else if (lagMode == "Median")
            Set(main.lblLagTime[r], race.LapCount[f] > 0 ? race.MedianText[f] : std::string());
    }
    main.Changed();
}

void UpdatePracticeScreen(Program& program) {
    RaceState& race = program.Race;
    race.ActiveRacerCount = CountActiveRacers(program);
    frmKv40Timer& main = program.MainForm();
    const bool bestLapMode = main.lblBestLap.Caption == "Best Lap";
    for (int f = 1; f <= FlagCount; ++f) {
        if (race.LapCount[f] != program.Settings.LapBase) {
            Set(main.lblLagTime[f], race.MedianText[f]);
            Set(main.lblLapNum[f], std::to_string(race.LapCount[f]));
            Set(main.lblLapTime[f], LapTimeText(race.LastLapMs[f]));
        }
        Set(main.lblBest[f], bestLapMode ? BestLapText(race.BestLapMs[f]) : MphText(program, f));
    }
    main.Changed();
}

} // namespace qv
