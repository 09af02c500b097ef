// The notice on a real X server: a message box opened while it is up is painted like any other.
#include "x_events.h"

#include "platform/qt_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// What the X server shows of a window's area, read by another program as a screenshot would: the share of
// the mean brightness, 0 black to 1 white.
double MeanBrightnessOnScreen(const QRect& area) {
    QProcess grab;
    const QString crop =
        QString("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y());
    grab.start("sh", {"-c", "xwd -root -silent | convert xwd:- -crop " + crop +
                                " -colorspace gray -format '%[fx:mean]' info:"});
    grab.waitForFinished(30000);
    return grab.readAllStandardOutput().trimmed().toDouble();
}

TEST(NoticeOnX, ABoxOpenedWhileTheNoticeIsUpIsPainted) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QtUi ui;
    ui.ShowNotice("No sound device could be opened: the race goes on without sounds and speech.",
                  "No Sound Device");
    // The box is read from the screen until it shows drawn; one left black never does, and the wait ends
    // only at the bound on a hang.
    double light = -1;
    QTimer::singleShot(0, [&] {
        const bool open = RunEventsUntil(
            [] { return QApplication::activeModalWidget() && QApplication::activeModalWidget()->isVisible(); },
            15000);
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(open && box);
        RunEventsUntil(
            [&] {
                light = MeanBrightnessOnScreen(box->frameGeometry());
                return light > 0.5;
            },
            15000);
        static_cast<QMessageBox*>(box)->accept();
    });
    ui.MsgBox("File not found", MsgButtons::OK, MsgIcon::None, "Quorvel690");
    EXPECT_GT(light, 0.5) << "the box is drawn, not left black";
}

} // namespace
} // namespace qv::test
