#include "platform/qt_ui.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

QWidget* ShownNotice() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "notice" && w->isVisible())
            return w;
    }
    return nullptr;
}

// The notice waits for nobody: the call returns at once, and a message box opened meanwhile is a box of
// its own, not one that belongs to the notice (closing the notice deletes it, and would take the box along).
TEST(QtUiNotice, ShowsWithoutStoppingAndBoxesOpenBesideIt) {
    QtUi ui;
    ui.ShowNotice("No sound device could be opened.", "No Sound Device");
    QWidget* notice = ShownNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->windowTitle(), "No Sound Device");
    EXPECT_EQ(notice->windowModality(), Qt::NonModal);
    bool textShown = false;
    for (QLabel* label : notice->findChildren<QLabel*>())
        textShown = textShown || label->text() == "No sound device could be opened.";
    EXPECT_TRUE(textShown);

    // The operator clicked the notice: it is the active window when the next box comes.
    QApplication::setActiveWindow(notice);
    ASSERT_EQ(QApplication::activeWindow(), notice);
    QWidget* boxParent = notice;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxParent = box->parentWidget();
        box->accept();
    });
    EXPECT_EQ(ui.MsgBox("File not found", MsgButtons::OK, MsgIcon::None, "Quorvel690"), MsgResult::OK);
    EXPECT_NE(boxParent, notice);

    QPushButton* ok = notice->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    ok->click();
    QApplication::processEvents();
    EXPECT_EQ(ShownNotice(), nullptr);
}

} // namespace
} // namespace qv::test
