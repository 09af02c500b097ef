/*
 * Turns race times into clock texts and back, and counts the flags that have laps. The clock
 * refresh reads the race state and passes the remaining seconds through the same formatter that
 * callers can use directly.
 */
#include "race_control/time_texts.h"

#include "common/numbers.h"
#include "program/program.h"
#include "race_control/main_form.h"

#include <cstdio>

namespace qv {

int16_t CountActiveRacers(const Program& program) {
    int16_t active = 0;
    for (int f = 1; f <= FlagCount; ++f) {
        if (program.Race.LapCount[f] > 0)
            ++active;
    }
    return active;
}

std::string FormatSeconds(int32_t seconds) {
    int32_t m = seconds / 60;
    int32_t r = seconds % 60;
    int32_t h = m / 60;
    m = m % 60;
    char buffer[40];
    if (h != 0)
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", h, m, r);
    else
        std::snprintf(buffer, sizeof buffer, "%d:%02d", m, r);
    return buffer;
}

void ShowRaceClock(Program& program) {
    frmKv40Timer& main = program.MainForm();
    if (program.Format.TimedFormat()) {
        // Part seconds are dropped: 5 minutes with 1500 ms run leaves 298500 ms, shown as "4:58".
        int64_t left =
            (static_cast<int64_t>(program.Format.RaceMinutes) * 60000 - program.Race.RaceClockMs) / 1000;
        // Past the end of the race the clock stays at "0:00".
        if (left < 0)
            left = 0;
        main.lblClock.Caption = FormatSeconds(static_cast<int32_t>(left));
        if (!program.raceTimer().Enabled())
            main.lblClock.ForeColor = kRed;
    } else {
        main.lblClock.Caption = "00:00";
        main.lblClock.ForeColor = kWhite;
    }
    main.Changed();
}

std::string SecondsToMinSec(int32_t seconds) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

int16_t MinSecToSeconds(const std::string& text) {
    std::string minutes = text.substr(0, 2);
    // A text under two characters is taken whole, since size() - 2 would wrap around and make
    // substr throw.
    std::string seconds = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    return CInt(Val(minutes) * 60 + Val(seconds));
}

} // namespace qv
