/*
 * Turns the race state into the captions and colours of the row labels. In a race the flags are
 * ranked first, the gap texts are built from that order, and each flag is then written into the
 * row of its position; practice does no ranking and keeps flag f in row f. Time and speed texts
 * are kept in program.ScreenTexts beside the numbers they came from, and cells are compared before
 * they are written, so a tick that changes nothing formats little and asks for no repaint.
 */
#include "race_control/race_screen.h"

#include "announcements/voice.h"
#include "common/numbers.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_control/ranking.h"
#include "race_control/time_texts.h"

#include <string>

namespace qv {

namespace {

std::string LapTimeText(int32_t lastLapMs) {
    double s = lastLapMs / 1000.0;
    // From one minute on the hundredths are dropped: 9870 ms gives "9.87", 75400 ms gives "75".
    return Format(s, lastLapMs >= 60000 ? "00" : "0.00");
}

std::string BestLapText(int32_t bestLapMs) {
    // NoBestLap is a marker, not a time; without this test it would show as 999.99.
    if (bestLapMs == NoBestLap)
        return std::string();
    return Format(bestLapMs / 1000.0, "0.00") + " ";
}

// The text made from these numbers, made again only when they differ from the last ones.
template <typename Make>
const std::string& Remembered(RaceScreenTexts::Made& made, int32_t ms, double multiplier, Make make) {
    // The valid mark is needed because a fresh entry holds 0 and 0, which would match a real time
    // of 0 ms and return its empty text.
    if (!made.valid || made.ms != ms || made.multiplier != multiplier) {
        // Made before the key is stored: if make throws, the old text and its old numbers still
        // belong together.
        made.text = make();
        made.ms = ms;
        made.multiplier = multiplier;
        made.valid = true;
    }
    return made.text;
}

const std::string& LapTimeTextOf(Program& program, int f) {
    const int32_t ms = program.Race.LastLapMs[f];
    // Times do not depend on the speed multiplier, so a constant 0 fills that part of the key.
    return Remembered(program.ScreenTexts.LapTime[f], ms, 0, [ms] { return LapTimeText(ms); });
}

const std::string& BestLapTextOf(Program& program, int f) {
    const int32_t ms = program.Race.BestLapMs[f];
    return Remembered(program.ScreenTexts.BestLap[f], ms, 0, [ms] { return BestLapText(ms); });
}

std::string MphText(Program& program, int f) {
    const RaceState& race = program.Race;
    if (race.LapCount[f] < 2)
        return std::string();
    // A count raised by hand can leave a last lap of 0 ms: no speed can be shown then.
    const int32_t ms = race.LastLapMs[f];
    if (ms == 0)
        return std::string();
    const double multiplier = program.SpeedMultiplier;
    // The multiplier is part of the key, so a new one remakes the text even when the lap time is
    // the same. A multiplier of 100 and a lap of 8000 ms give 100 / 8 = "12.5 ".
    return Remembered(program.ScreenTexts.Mph[f], ms, multiplier,
                      [ms, multiplier] { return Format(multiplier / (ms / 1000.0), "0.0") + " "; });
}

// Cells are rewritten at every tick; the window hears of a repaint only when one of them changed.
struct CellWriter {
    bool changed = false;
    void Set(Label& label, const std::string& text) {
        if (label.Caption != text) {
            label.Caption = text;
            changed = true;
        }
    }
    // The caption " " + text, built only when it differs.
    void SetAfterBlank(Label& label, const std::string& text) {
        const std::string& caption = label.Caption;
        if (caption.size() == text.size() + 1 && caption[0] == ' ' &&
            caption.compare(1, text.size(), text) == 0)
            return;
        label.Caption = " " + text;
        changed = true;
    }
    void SetBack(Label& label, int32_t colour) {
        if (label.BackColor != colour) {
            label.BackColor = colour;
            changed = true;
        }
    }
};

} // namespace

void UpdateRaceScreen(Program& program) {
    RaceState& race = program.Race;
    // Qualifying ranks by best lap alone; the other formats painted here rank by laps, then time.
    if (program.Format.Qualifying())
        ComputePositionBestLap(race);
    else
        ComputePosition(race);
    // Reads RacerAtRow, so it must follow the ranking above; before it, the gaps would belong to
    // the previous order.
    ComputeInterval(race);
    AnnounceLeader(program);

    frmKv40Timer& main = program.MainForm();
    CellWriter cells;
    // The header texts are read in place: a copy at every tick costs as much as the texts are long.
    const std::string& bestMode = main.lblBestLap.Caption;
    const std::string& lagMode = main.lblLag.Caption;
    const int16_t base = program.Settings.LapBase;
    for (int f = 1; f <= FlagCount; ++f) {
        // Labels are indexed by row r, race data by flag f: with flag 7 in position 2, row 2 shows
        // "7" and its values. RowOfRacer gives each flag its own row, so one pass fills all
        // fourteen.
        const int r = race.RowOfRacer[f];
        const int32_t colour = program.Settings.IDColor[f];
        for (auto* column :
             {&main.lblID, &main.lblName, &main.lblLapNum, &main.lblLapTime, &main.lblLagTime, &main.lblBest})
            cells.SetBack((*column)[r], colour);
        cells.Set(main.lblID[r], std::to_string(f));
        cells.SetAfterBlank(main.lblName[r], program.Racers.RacerName[f]);
        // Compared with LapBase, not 0, because StartReset starts the counts there; until the
        // count moves, lap number and time stay blank.
        const bool crossed = race.LapCount[f] != base;
        cells.Set(main.lblLapNum[r], crossed ? std::to_string(race.LapCount[f]) : std::string());
        cells.Set(main.lblLapTime[r], crossed ? LapTimeTextOf(program, f) : std::string());

        // The column header's caption doubles as the mode switch, so these strings must match it
        // exactly; with another caption the cells keep their old text.
        if (bestMode == "Best Lap")
            cells.Set(main.lblBest[r], BestLapTextOf(program, f));
        else if (bestMode == "MPH")
            cells.Set(main.lblBest[r], MphText(program, f));
        else if (bestMode == "Median")
            cells.Set(main.lblBest[r], race.LapCount[f] > 0 ? race.MedianText[f] : std::string());

        if (lagMode == "Lag Behind")
            cells.Set(main.lblLagTime[r], race.LapCount[f] < 1 ? std::string() : race.LagBehindText[f]);
        else if (lagMode == "Lag First")
            cells.Set(main.lblLagTime[r], race.LagFirstText[f]);
        else if (lagMode == "Median")
            cells.Set(main.lblLagTime[r], race.LapCount[f] > 0 ? race.MedianText[f] : std::string());
    }
    if (cells.changed)
        main.Changed();
}

void UpdatePracticeScreen(Program& program) {
    RaceState& race = program.Race;
    race.ActiveRacerCount = CountActiveRacers(program);
    frmKv40Timer& main = program.MainForm();
    CellWriter cells;
    // Practice has two modes for this column: any header other than "Best Lap", "Median" included,
    // shows speed. The median goes into the lag column instead.
    const bool bestLapMode = main.lblBestLap.Caption == "Best Lap";
    for (int f = 1; f <= FlagCount; ++f) {
        // A flag still at LapBase is skipped, not blanked: these three cells keep what they held.
        if (race.LapCount[f] != program.Settings.LapBase) {
            cells.Set(main.lblLagTime[f], race.MedianText[f]);
            cells.Set(main.lblLapNum[f], std::to_string(race.LapCount[f]));
            cells.Set(main.lblLapTime[f], LapTimeTextOf(program, f));
        }
        // Outside the test, so it is written for every flag; both text makers return blank when
        // there is nothing to show.
        cells.Set(main.lblBest[f], bestLapMode ? BestLapTextOf(program, f) : MphText(program, f));
    }
    if (cells.changed)
        main.Changed();
}

} // namespace qv
