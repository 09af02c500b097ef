// The program's application object, which shows an error escaping a window's handler and goes on.
#pragma once

#include "platform/qt_ui.h"

#include <QApplication>

#include <exception>
#include <string>

namespace qv {

class Ui;

// Every event reaches the views through notify(), so this one place catches what escapes a menu command,
// a click, a key or a timer: a race keeps running after a failed command instead of ending with it.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    // The program's boxes; until one is set, the platform's own.
    void SetMessageBoxes(Ui& ui) { boxes_ = &ui; }
    bool notify(QObject* receiver, QEvent* event) override;

    // The box's text for an escaped error: the number and description of an engine error.
    static std::string ErrorText(const std::exception& error);

private:
    void Report(const std::string& text);
    QtUi ownBoxes_;
    Ui* boxes_ = &ownBoxes_;
    bool reporting_ = false;
};

} // namespace qv
