// Waiting for real X events in the tests on Xvfb: the program's event loop runs while they wait.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qv::test {

// Runs events until done() holds or the time is up; false when the time ran out.
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs);

// Runs a program (setxkbmap, xdotool, ...) while the events go on; its exit code, -1 when it crashed.
int RunCommand(const QString& program, const QStringList& arguments);

} // namespace qv::test
