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

QtRaceTimer::QtRaceTimer() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { OnTimeout(); });
}

void QtRaceTimer::SetEnabled(bool enabled) {
    if (enabled == timer_.isActive())
        return;
    if (enabled) {
        elapsed_.start();
        timer_.start();
    } else {
        timer_.stop();
    }
}

void QtRaceTimer::OnTimeout() {
    // The race clock adds the real time since the previous event, so a late event does not slow it.
    int32_t ms = static_cast<int32_t>(elapsed_.restart());
    if (handler_)
        handler_(ms);
}

} // namespace qv
