#include "platform/qt_timers.h"

#include <algorithm>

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

// A tick that waits in a message box (a nested event loop) does not hold up the next ones: they arrive
// meanwhile, each with the real time since the one before, so the race clock stays right.
TEST(QtRaceTimer, TicksGoOnWhileATickWaitsInANestedEventLoop) {
    QtRaceTimer timer;
    QElapsedTimer real;
    int ticks = 0;
    int ticksInsideBox = 0;
    int depth = 0;
    int64_t clockMs = 0;
    timer.SetHandler([&](int32_t ms) {
        clockMs += ms;
        ++ticks;
        if (depth > 0)
            ++ticksInsideBox;
        if (ticks == 1) {
            ++depth;
            RunEventsFor(300); // the box stays open for 300 ms
            --depth;
        }
    });
    real.start();
    timer.SetEnabled(true);
    RunEventsFor(450);
    timer.SetEnabled(false);
    const int64_t realMs = real.elapsed();
    EXPECT_GE(ticksInsideBox, 10) << "about 30 ticks are due while the box is open";
    EXPECT_GT(ticks, ticksInsideBox + 5) << "ticks go on after the box";
    EXPECT_LE(clockMs, realMs);
    EXPECT_GE(clockMs, realMs - 60) << "the clock sums the real time between ticks";
}

// The race clock is the sum of what the events hand over. Measured against a monotonic clock started at
// the same moment it stays within a millisecond or two for the whole run, however long: handing over each
// event's own rounded time would lose a fraction of every tick and fall behind ever more (about 1.5 %).
TEST(QtRaceTimer, SummedClockKeepsToAMonotonicClock) {
    QtRaceTimer timer;
    QElapsedTimer real;
    int64_t clockMs = 0;
    int ticks = 0;
    double behindMost = 0;
    double aheadMost = 0;
    double behindAtOneSecond = -1;
    timer.SetHandler([&](int32_t ms) {
        clockMs += ms;
        ++ticks;
        const double behind = static_cast<double>(real.nsecsElapsed()) / 1e6 - static_cast<double>(clockMs);
        behindMost = std::max(behindMost, behind);
        aheadMost = std::max(aheadMost, -behind);
        if (behindAtOneSecond < 0 && clockMs >= 1000)
            behindAtOneSecond = behind;
    });
    real.start();
    timer.SetEnabled(true);
    RunEventsFor(3000);
    timer.SetEnabled(false);
    ASSERT_GE(ticks, 100) << "the timer ticked";
    EXPECT_LE(behindMost, 2.0) << "the clock fell behind the real time";
    EXPECT_LE(aheadMost, 0.5) << "the clock ran ahead of the real time";
    EXPECT_GE(behindAtOneSecond, 0.0);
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
    RunEventsFor(150);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.Enabled());

    // Off and on again at once: one chain of ticks, not two.
    ticks = 0;
    timer.SetHandler([&](int32_t) { ++ticks; });
    timer.SetEnabled(true);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    RunEventsFor(205);
    timer.SetEnabled(false);
    EXPECT_GE(ticks, 5);
    EXPECT_LE(ticks, 21);
}

} // namespace
} // namespace qv::test
