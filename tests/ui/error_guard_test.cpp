// Errors that escape a handler a window called: shown in a box with their text, and the program goes on.
#include "modal_steps.h"

#include "common/errors.h"
#include "core/controls.h"
#include "core/grid.h"
#include "platform/qt_timers.h"
#include "platform/qt_ui.h"
#include "program/program.h"
#include "ui/common/form_menus.h"
#include "ui/common/grid_view.h"
#include "ui/common/guarded_application.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace qv::test {
namespace {

// A window with the menus the views bind, a grid, and handlers that fail as asked.
class GuardedWindow : public ::testing::Test {
protected:
    // Before the window: its grid view reads the grid until the window is gone.
    Grid grid;
    QMainWindow window;
    FormMenus menus{window.menuBar()};
    MenuItem file{"&File"}, fail{"Fail"}, count{"Count"}, boxThenFail{"Box then fail"};
    GridView* gridView = new GridView(grid, &window);
    std::function<void()> failure = [] { throw EngineError(errOverflow); };
    int counted = 0;
    QtUi ui;
    ModalSteps steps;

    void SetUp() override {
        ASSERT_NE(dynamic_cast<GuardedApplication*>(QApplication::instance()), nullptr);
        QMenu* menu = menus.AddMenu(file);
        menus.AddItem(menu, fail, QKeySequence("Ctrl+K"), [this] { failure(); });
        menus.AddItem(menu, count, {}, [this] { ++counted; });
        menus.AddItem(menu, boxThenFail, {}, [this] {
            ui.MsgBox("Before the error", MsgButtons::OK, MsgIcon::None, "Box");
            ++counted;
            failure();
        });
        window.setCentralWidget(gridView);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 15000));
    }
    // The boxes open once the failed event has returned.
    void WaitForBoxes(size_t count) {
        (void)QTest::qWaitFor(
            [&] { return steps.boxes.size() >= count && !QApplication::activeModalWidget(); }, 15000);
    }
    // The program goes on: the next command of the same menu runs.
    void ExpectAlive() {
        const int before = counted;
        ClickMenuItem(window.menuBar(), "File", "Count");
        EXPECT_EQ(counted, before + 1);
    }
};

TEST_F(GuardedWindow, AnErrorFromAMenuCommandIsShownWithItsTextAndTheProgramGoesOn) {
    struct Case {
        std::function<void()> failure;
        std::string shown;
    } cases[] = {
        {[] { throw EngineError(errOverflow); }, "Error 6 (Overflow)"},
        {[] { throw EngineError(errSubscriptOutOfRange); }, "Error 9 (Subscript out of range)"},
        {[] { throw EngineError(errFileNotFound); }, "Error 53 (File not found)"},
        {[] { throw std::runtime_error("disk full"); }, "disk full"},
    };
    for (const Case& c : cases) {
        failure = c.failure;
        steps.boxes.clear();
        ClickMenuItem(window.menuBar(), "File", "Fail");
        WaitForBoxes(1);
        EXPECT_EQ(steps.boxes, std::vector<std::string>{c.shown});
        ExpectAlive();
    }
}

TEST_F(GuardedWindow, AnErrorFromAShortcutKeyOrAMouseClickIsShownAndTheProgramGoesOn) {
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    WaitForBoxes(1);
    EXPECT_EQ(steps.boxes, std::vector<std::string>{"Error 6 (Overflow)"});

    steps.boxes.clear();
    QObject::connect(gridView, &GridView::MouseDown,
                     [](int, int, double, double) { throw EngineError(errTypeMismatch); });
    QTest::mouseClick(gridView->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    WaitForBoxes(1);
    EXPECT_EQ(steps.boxes, std::vector<std::string>{"Error 13 (Type mismatch)"});
    ExpectAlive();
}

TEST_F(GuardedWindow, ABoxInsideTheFailingCommandStillWorks) {
    ClickMenuItem(window.menuBar(), "File", "Box then fail");
    WaitForBoxes(2);
    EXPECT_EQ(counted, 1) << "the command went on after its own box";
    EXPECT_EQ(steps.boxes, (std::vector<std::string>{"Before the error", "Error 6 (Overflow)"}));
    ExpectAlive();
}

TEST_F(GuardedWindow, AFailingTimerKeepsTickingUnderOneBox) {
    QtTimerHost host;
    WindowTimer timer(&host, 10, false);
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks <= 5)
            throw EngineError(errOverflow);
    };
    // The first error's box stays open until four more ticks have come (a stopped timer is a hang, bounded
    // only as one): the ticks go on under it, failing, without boxes of their own.
    int ticksUnderTheBox = 0;
    std::string shown;
    steps.Then(ProgramTitle, [&](QWidget& box) {
        shown = qobject_cast<QMessageBox*>(&box)->text().toStdString();
        const int before = ticks;
        (void)QTest::qWaitFor([&] { return ticks - before >= 4; }, 15000);
        ticksUnderTheBox = ticks - before;
        PressEnter(box);
    });
    timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 10; }, 30000)) << "the timer stopped after an error";
    timer.SetEnabled(false);
    QTest::qWait(50);
    EXPECT_EQ(shown, "Error 6 (Overflow)");
    EXPECT_GE(ticksUnderTheBox, 4);
    EXPECT_TRUE(steps.boxes.empty()) << steps.boxes.size() << " more boxes";
    ExpectAlive();
}

} // namespace
} // namespace qv::test
