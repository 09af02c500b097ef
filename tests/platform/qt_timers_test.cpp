#include "platform/qt_timers.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Runs the event loop for the given time.
void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the condition holds or, as a bound on a hang only, 15 s have passed.
bool RunEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 15000)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// What the race clock may read at a tick, from a monotonic clock started just before the timer was switched
// on: the timer takes its own reading of the time after the previous tick's handler began and before this
// one's, and a whole millisecond at most is cut off. However late a busy machine brings the ticks, the clock
// lies between these two readings; a clock that lost or added time would leave them.
struct ClockBracket {
    QElapsedTimer real;
    double switchedOnBy = 0; // read just after the timer was switched on
    double previousTick = 0; // read as the previous tick's handler began
    double behindMost = 0, aheadMost = 0;
    int outside = 0;
    std::string first;

    void Start() { real.start(); }
    void SwitchedOn() { switchedOnBy = Now(); }
    double Now() const { return static_cast<double>(real.nsecsElapsed()) / 1e6; }
    void Tick(int64_t clockMs) {
        const double now = Now();
        const double clock = static_cast<double>(clockMs);
        behindMost = std::max(behindMost, now - clock);
        aheadMost = std::max(aheadMost, clock - now);
        if (clock > now || clock < previousTick - switchedOnBy - 1) {
            if (outside++ == 0)
                first = "clock " + std::to_string(clockMs) + " ms between the readings " +
                        std::to_string(previousTick - switchedOnBy - 1) + " and " + std::to_string(now);
        }
        previousTick = now;
    }
};

// A tick that waits in a message box (a nested event loop) does not hold up the next ones: they arrive
// meanwhile, each with the real time since the one before, so the race clock stays right.
TEST(QtRaceTimer, TicksGoOnWhileATickWaitsInANestedEventLoop) {
    QtRaceTimer timer;
    ClockBracket bracket;
    int ticks = 0;
    int ticksInsideBox = 0;
    int depth = 0;
    int64_t clockMs = 0;
    bool boxClosed = false;
    timer.SetHandler([&](int32_t ms) {
        clockMs += ms;
        bracket.Tick(clockMs);
        ++ticks;
        if (depth > 0)
            ++ticksInsideBox;
        if (ticks == 1) {
            // The box stays open until ten ticks have come inside it: a timer held up by the box never
            // gets there.
            ++depth;
            RunEventsUntil([&] { return ticksInsideBox >= 10; });
            --depth;
            boxClosed = true;
        }
    });
    bracket.Start();
    timer.SetEnabled(true);
    bracket.SwitchedOn();
    const bool goesOn = RunEventsUntil([&] { return boxClosed && ticks > ticksInsideBox + 5; });
    timer.SetEnabled(false);
    EXPECT_GE(ticksInsideBox, 10) << "ticks are due while the box is open";
    EXPECT_TRUE(goesOn) << "ticks go on after the box";
    EXPECT_EQ(bracket.outside, 0) << "the clock sums the real time between ticks: " << bracket.first;
}

// The race clock is the sum of what the events hand over, and stays with a monotonic clock started at the
// same moment for the whole run, however long: handing over each event's own rounded time would lose a
// fraction of every tick and fall behind ever more (about 1.5 %, some 50 ms over these ticks, beyond the
// space between two ticks). How close it keeps on a quiet machine is measured by bench/clock.
TEST(QtRaceTimer, SummedClockKeepsToAMonotonicClock) {
    QtRaceTimer timer;
    ClockBracket bracket;
    int64_t clockMs = 0;
    int ticks = 0;
    timer.SetHandler([&](int32_t ms) {
        clockMs += ms;
        ++ticks;
        bracket.Tick(clockMs);
    });
    bracket.Start();
    timer.SetEnabled(true);
    bracket.SwitchedOn();
    const bool ticked = RunEventsUntil([&] { return ticks >= 300; });
    timer.SetEnabled(false);
    ASSERT_TRUE(ticked) << "the timer ticked " << ticks << " times";
    EXPECT_EQ(bracket.outside, 0) << bracket.first;
    std::printf("over %d ticks the clock was at most %.2f ms behind and %.2f ms ahead of the real time\n", ticks,
                bracket.behindMost, bracket.aheadMost);
}

TEST(QtRaceTimer, NoTickAfterItIsSwitchedOffEvenFromInsideATick) {
    QtRaceTimer timer;
    int ticks = 0;
    timer.SetHandler([&](int32_t) {
        if (++ticks == 3)
            timer.SetEnabled(false);
    });
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    ASSERT_TRUE(RunEventsUntil([&] { return ticks >= 3; }));
    // The shot the third tick armed before it ran was due long before this wait ends.
    RunEventsFor(150);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.Enabled());

    // Off and on again at once: one chain of ticks, not two. A chain's shots come 10 ms apart (a millisecond
    // less at most where the event loop rounds), so one chain has no more than a tick for each 9 ms since it
    // was switched on, however late the ticks come; a second chain would about double that.
    ticks = 0;
    QElapsedTimer real;
    double lastTick = 0;
    timer.SetHandler([&](int32_t) {
        ++ticks;
        lastTick = static_cast<double>(real.nsecsElapsed()) / 1e6;
    });
    real.start();
    timer.SetEnabled(true);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return ticks >= 20; }));
    timer.SetEnabled(false);
    EXPECT_LE(ticks, lastTick / 9 + 1) << ticks << " ticks in " << lastTick << " ms";
}

} // namespace
} // namespace qv::test
