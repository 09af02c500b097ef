/*
 * Drives modal windows from inside their own event loops: a repeating timer looks at the active
 * modal window and either runs the queued step whose title fits or answers a message box with
 * Enter. Steps are used up strictly in the order they were added, and one window is acted on at a
 * time. The free functions send the mouse and key events such steps need, and throw when a menu
 * item or widget they look for is missing.
 */
#include "modal_steps.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <stdexcept>

namespace qv::test {

namespace {
QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

// Ampersands are dropped on both sides, so "File" finds "&File"; the first match wins, and no
// match throws, so the result is never null.
QAction* ActionOf(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions) {
        if (Plain(action->text()) == Plain(text))
            return action;
    }
    throw std::runtime_error("no menu item " + text.toStdString());
}
} // namespace

ModalSteps::ModalSteps() {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(10);
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [] {
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    watchdog_.start(60000);
}

ModalSteps& ModalSteps::Then(const QString& title, Action action) {
    steps_.push_back(Step{title, std::move(action)});
    return *this;
}

void ModalSteps::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // While an action is pending or running its window stays in handled_, so the next poll, 10 ms
    // later, does not act on it twice.
    if (!modal || !modal->isVisible() || modal == handled_)
        return;
    // Only the front step is tried, by the beginning of the title, so a later step cannot overtake
    // it.
    if (!steps_.empty() && modal->windowTitle().startsWith(steps_.front().title)) {
        // The action is moved out first because pop_front destroys the step holding it.
        Action action = std::move(steps_.front().action);
        steps_.pop_front();
        handled_ = modal;
        QPointer<QWidget> target(modal);
        // Outside the poll: the action may open a modal window, whose loop must still see the poll.
        QTimer::singleShot(0, [this, target, action] {
            if (target)
                action(*target);
            if (handled_ == target)
                handled_ = nullptr;
        });
        return;
    }
    // A message box claimed by a step never gets here, so its text is not added to boxes.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        boxes.push_back(box->text().toStdString());
        handled_ = modal;
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, [this, target] {
            if (target)
                PressEnter(*target);
            if (handled_ == target)
                handled_ = nullptr;
        });
    }
}

void ClickMenuItem(QMenuBar* bar, const QString& menu, const QString& item) {
    QAction* menuAction = ActionOf(bar->actions(), menu);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
    QMenu* popup = menuAction->menu();
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }, 15000))
        throw std::runtime_error("menu " + menu.toStdString() + " did not open");
    QAction* itemAction = ActionOf(popup->actions(), item);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(itemAction).center());
}

void TypeFileName(QWidget& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!edit)
        throw std::runtime_error("no file name box");
    edit->setFocus();
    // Selecting everything first makes the typed name replace what the box already holds.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

void DoubleClickFile(QWidget& dialog, const QString& name) {
    auto* list = dialog.findChild<QListView*>("listView");
    if (!list)
        throw std::runtime_error("no file list");
    QModelIndex found;
    (void)QTest::qWaitFor(
        [&] {
            const QModelIndexList hits = list->model()->match(list->model()->index(0, 0, list->rootIndex()),
                                                              Qt::DisplayRole, name, 1, Qt::MatchExactly);
            // An empty result gives an invalid index, which keeps the wait going while the dialog
            // is still filling its list.
            found = hits.value(0);
            return found.isValid();
        },
        15000);
    if (!found.isValid())
        throw std::runtime_error("the dialog does not list " + name.toStdString());
    // Scrolling comes before visualRect, since the click needs the row's position inside the
    // visible viewport.
    list->scrollTo(found);
    const QPoint at = list->visualRect(found).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void PressEnter(QWidget& window) {
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, Qt::Key_Return);
}

} // namespace qv::test
