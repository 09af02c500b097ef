#include "ui/common/guarded_application.h"

#include "common/errors.h"
#include "core/interfaces.h"
#include "program/program.h"

#include <QTimer>

#include <cstdio>

namespace qv {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Report(ErrorText(error));
    } catch (...) {
        Report("Unknown error");
    }
    return true;
}

std::string GuardedApplication::ErrorText(const std::exception& error) {
    if (const auto* engine = dynamic_cast<const EngineError*>(&error))
        return "Error " + std::to_string(engine->Number()) + " (" + engine->Description() + ")";
    return error.what();
}

void GuardedApplication::Report(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    // One box at a time: errors that come again while it waits (a failing timer) add no boxes of their own.
    if (reporting_)
        return;
    reporting_ = true;
    // The box opens after the failed event has returned, so that the timer or window it came from goes on
    // meanwhile: a timer whose handler is still running never fires again.
    QTimer::singleShot(0, this, [this, text] {
        try {
            // A command that failed half-way may have left the hourglass up.
            boxes_->SetMousePointer(MousePointer::Default);
            boxes_->MsgBox(text, MsgButtons::OK, MsgIcon::Critical, ProgramTitle);
        } catch (...) {
        }
        reporting_ = false;
    });
}

} // namespace qv
