// Measures how far the race timer's summed clock drifts from a monotonic clock over a long run.
// Usage: race_clock_drift [seconds]   (default 600, a ten-minute final)
#include "platform/qt_timers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1 second, as are negative values.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;

    qv::QtRaceTimer timer;
    QElapsedTimer real;
    int64_t clockMs = 0;
    int64_t ticks = 0;
    int32_t longestTick = 0;
    double behindMost = 0;
    double aheadMost = 0;
    // Each tick adds its reported length to the sum and compares it with the time really elapsed.
    // With 1000 ms summed and 1003.2 ms elapsed, the lag is 3.2 ms; a negative lag counts as a
    // lead.
    timer.SetHandler([&](int32_t ms) {
        clockMs += ms;
        ++ticks;
        longestTick = std::max(longestTick, ms);
        const double behind = static_cast<double>(real.nsecsElapsed()) / 1e6 - static_cast<double>(clockMs);
        behindMost = std::max(behindMost, behind);
        aheadMost = std::max(aheadMost, -behind);
    });

    // Started before the timer is enabled, because the handler reads it at the first tick.
    real.start();
    timer.SetEnabled(true);
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &app, [&] {
        timer.SetEnabled(false);
        const double wallMs = static_cast<double>(real.nsecsElapsed()) / 1e6;
        std::printf("run %d s: %lld ticks, mean tick %.3f ms, longest %d ms\n", seconds,
                    static_cast<long long>(ticks), ticks ? static_cast<double>(clockMs) / ticks : 0.0,
                    longestTick);
        std::printf("race clock %lld ms, monotonic clock %.3f ms at the end\n", static_cast<long long>(clockMs),
                    wallMs);
        std::printf("largest lag behind the monotonic clock at a tick: %.3f ms; largest lead: %.3f ms\n",
                    behindMost, aheadMost);
        // A tick's time is added only once it has passed, so the lag may reach one tick more than
        // the lead may. With a longest tick of 12 ms, a lag of 13 ms passes and a lead of 1.2 ms
        // does not. The verdict is only printed; the exit code stays 0.
        std::printf("goal: within 1 ms plus one tick (%d ms): %s\n", longestTick + 1,
                    behindMost <= longestTick + 1 && aheadMost <= 1 ? "met" : "NOT met");
        app.quit();
    });
    return app.exec();
}
