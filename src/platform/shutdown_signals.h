// The system's requests to end the program (SIGTERM, SIGINT, SIGHUP, the end of the desktop session)
// brought into the event loop, where the program closes as its own window would.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace qv {

class ShutdownSignals : public QObject {
    Q_OBJECT

public:
    // `shutdown` runs on the program thread, once, for the first request.
    explicit ShutdownSignals(std::function<void()> shutdown, QObject* parent = nullptr);
    ~ShutdownSignals() override;
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

private:
    void Received();
    std::function<void()> shutdown_;
    QSocketNotifier* notifier_ = nullptr;
    bool done_ = false;
};

} // namespace qv
