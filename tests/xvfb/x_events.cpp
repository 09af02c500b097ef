#include "x_events.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace qv::test {

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

int RunCommand(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The program's own events go on meanwhile, so the events it makes reach the windows as they come.
    RunEventsUntil([&] { return process.state() == QProcess::NotRunning; }, 30000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace qv::test
