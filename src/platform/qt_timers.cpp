#include "platform/qt_timers.h"

namespace qv {

void QtTimerHost::TimerChanged(WindowTimer& timer) {
    auto& slot = timers_[&timer];
    if (!slot) {
        slot = std::make_unique<QTimer>();
        QObject::connect(slot.get(), &QTimer::timeout, [&timer] { timer.Fire(); });
    }
    if (timer.Enabled() && timer.Interval() > 0)
        slot->start(timer.Interval());
    else
        slot->stop();
}

void QtTimerHost::TimerDestroyed(WindowTimer& timer) {
    timers_.erase(&timer);
}

QtRaceTimer::QtRaceTimer() = default;

void QtRaceTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    ++generation_;
    if (enabled) {
        elapsed_.start();
        handedMs_ = 0;
        Arm();
    }
}

void QtRaceTimer::Arm() {
    const unsigned generation = generation_;
    QTimer::singleShot(10, Qt::PreciseTimer, &context_, [this, generation] { OnTimeout(generation); });
}

void QtRaceTimer::OnTimeout(unsigned generation) {
    if (!enabled_ || generation != generation_)
        return;
    // The next tick is armed first, so it comes even while this one waits in a nested event loop.
    Arm();
    // The race clock adds what this event hands over; a late event hands over more, so it does not slow
    // the clock, and the rounding of each event is not added up.
    const int64_t sinceOn = elapsed_.nsecsElapsed() / 1000000;
    const int32_t ms = static_cast<int32_t>(sinceOn - handedMs_);
    handedMs_ = sinceOn;
    if (handler_)
        handler_(ms);
}

} // namespace qv
