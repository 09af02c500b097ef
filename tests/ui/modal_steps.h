// Answering the modal windows a view test opens, with real key and mouse events, in a given order.
#pragma once

#include <QMenuBar>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace qv::test {

// Each step names the title (or its beginning) of the next modal window and what to do there; a message box
// no step names is answered with Enter. Steps run outside the poll, so a step may open a modal window of its
// own. Every modal window still open after 20 s is closed, so that a test never hangs.
class ModalSteps {
public:
    using Action = std::function<void(QWidget&)>;
    ModalSteps();
    ModalSteps& Then(const QString& title, Action action);
    bool Done() const { return steps_.empty(); }
    // The texts of the message boxes seen, in order.
    std::vector<std::string> boxes;

private:
    void Poll();
    struct Step {
        QString title;
        Action action;
    };
    std::deque<Step> steps_;
    QWidget* handled_ = nullptr; // the modal window the last step acted on, until it closes
    QTimer poll_, watchdog_;
};

// Opens a menu of the bar and clicks one of its items, both with the mouse (the '&' of captions ignored).
void ClickMenuItem(QMenuBar* bar, const QString& menu, const QString& item);
// Types a name into a file dialog's name box and presses Enter.
void TypeFileName(QWidget& dialog, const QString& name);
// Double-clicks a file in a file dialog's list, once the dialog lists it.
void DoubleClickFile(QWidget& dialog, const QString& name);
void PressEnter(QWidget& window);

} // namespace qv::test
