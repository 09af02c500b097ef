// The mouse pointer over the race screen under real pointer moves on an X server (Xvfb).
#include "fakes.h"
#include "x_events.h"

#include "race_control/main_form.h"
#include "ui/race_control/main_window_view.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Where the last pointer move the program took in went to, whichever of its windows or widgets it reached.
class LastMove : public QObject {
public:
    LastMove() { QApplication::instance()->installEventFilter(this); }
    QPoint at{-1, -1};
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove)
            at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        return false;
    }
};

// Moves the X pointer onto the middle of the widget and lets the window take in the move: waits until the
// move has reached the program.
void PointAt(QWidget* widget) {
    LastMove last;
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    ASSERT_EQ(RunCommand("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}),
              0);
    ASSERT_TRUE(RunEventsUntil([&] { return last.at == at; }, 15000)) << "the move never came";
    RunEventsUntil([] { return false; }, 100);
}

// "Demo", "Qualifying" and the flag picture have no pointer of their own: moved onto from a header that
// shows the hand, the hand stays; moved onto from the clock, the arrow stays.
TEST(PointerOnX, LabelsWithoutAPointerOfTheirOwnLeaveItAsItIs) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs real pointer moves on an X server";
    TestBench bench;
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    main.lblDemo.Visible = true;
    main.lblQualification.Caption = "Qualifying";
    main.lblQualification.Visible = true;
    main.imgFlag.Visible = true;
    MainWindowView view(main);
    view.show();
    ASSERT_TRUE(RunEventsUntil([&] { return view.isVisible() && view.FlagPicture()->isVisible(); }, 15000));
    RunEventsUntil([] { return false; }, 300);

    const struct {
        const char* name;
        QWidget* widget;
    } quiet[] = {{"Demo", view.Demo()}, {"Qualifying", view.Qualification()}, {"flag", view.FlagPicture()}};
    for (const auto& label : quiet) {
        SCOPED_TRACE(label.name);
        ASSERT_TRUE(label.widget->isVisible());
        PointAt(view.Header(5));
        ASSERT_EQ(bench.ui.pointer_, MousePointer::Hand) << "the best-lap header shows the hand";
        PointAt(label.widget);
        EXPECT_EQ(bench.ui.pointer_, MousePointer::Hand);
        PointAt(view.Header(0));
        EXPECT_EQ(bench.ui.pointer_, MousePointer::Default) << "the ID header puts the arrow back";
        PointAt(label.widget);
        EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
    }
}

} // namespace
} // namespace qv::test
