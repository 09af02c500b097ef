// Window timers and the 10 ms race timer on QTimer.
#pragma once

#include "core/controls.h"
#include "core/interfaces.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <map>
#include <memory>

namespace qv {

class QtTimerHost : public TimerHost {
public:
    void TimerChanged(WindowTimer& timer) override;
    void TimerDestroyed(WindowTimer& timer) override;

private:
    std::map<WindowTimer*, std::unique_ptr<QTimer>> timers_;
};

// A precise 10 ms periodic timer handing the real elapsed milliseconds to its handler.
class QtRaceTimer : public RaceTimer {
public:
    QtRaceTimer();
    void SetHandler(std::function<void(int32_t)> handler) override { handler_ = std::move(handler); }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return timer_.isActive(); }

private:
    void OnTimeout();
    QTimer timer_;
    QElapsedTimer elapsed_;
    std::function<void(int32_t)> handler_;
};

} // namespace qv
