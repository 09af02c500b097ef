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

// The 10 ms race timer: an event about every 10 ms with the real milliseconds since the previous event.
// A QTimer never fires again while its own handler runs, and a tick may wait in a message box; so every
// tick arms a fresh single-shot timer before it runs, and the next tick arrives inside the box's event loop.
// Every event hands over the whole milliseconds since the timer was switched on less those handed over
// before: the sum of the events is the elapsed time cut down once, so no fraction of a tick is lost.
class QtRaceTimer : public RaceTimer {
public:
    QtRaceTimer();
    void SetHandler(std::function<void(int32_t)> handler) override { handler_ = std::move(handler); }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }

private:
    void Arm();
    void OnTimeout(unsigned generation);
    QObject context_; // owns the armed single shots: none outlives the timer
    QElapsedTimer elapsed_;  // monotonic, started when the timer is switched on
    int64_t handedMs_ = 0;   // whole milliseconds handed to the events since then
    std::function<void(int32_t)> handler_;
    bool enabled_ = false;
    unsigned generation_ = 0; // a shot armed before the last switch is let go
};

} // namespace qv
