// The race screen's header tool-tips on a real X server: shown by resting the pointer on a header, each
// keeps the system's tool-tip colours whatever colour the header's own text has.
#include "fakes.h"
#include "x_events.h"

#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "ui/race_control/main_window_view.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The tool-tip window while it shows.
QLabel* ShownToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "qtooltip_label" && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    }
    return nullptr;
}

int Luminance(QRgb pixel) {
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

TEST(HeaderToolTips, TheBestLapLagAndRaceTitleTipsAreDrawnInTheSystemsToolTipColours) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs the pointer of an X server";
    TestBench bench;
    Program& program = *bench.program;
    program.Format.IsPractice = 0;
    StartReset(program);
    MainWindowView view(program.MainForm());
    view.move(0, 0);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(RunEventsUntil([&] { return view.isActiveWindow(); }, 15000));
    const QPalette system = QToolTip::palette();
    // The system's tool-tip text is dark on a pale ground here; the headers' text is white.
    ASSERT_LT(Luminance(system.color(QPalette::ToolTipText).rgb()), 100);
    ASSERT_GT(Luminance(system.color(QPalette::ToolTipBase).rgb()), 200);

    const struct {
        int column;
        const char* tip;
    } headers[] = {
        {5, "Click to toggle between \"Best Lap\" and \"MPH\" and \"Median\""},
        {4, "Click to toggle between \"Lag Behind\", \"Lag First\" & \"Median\""},
        {1, "Click here or go to \"Race Format\" menu to change race type"},
    };
    for (const auto& header : headers) {
        SCOPED_TRACE(header.tip);
        QLabel* label = view.Header(header.column);
        ASSERT_GT(Luminance(label->palette().color(QPalette::WindowText).rgb()), 200) << "white header text";
        // Away first, so that the next rest shows a new tool-tip.
        QToolTip::hideText();
        ASSERT_EQ(RunCommand("xdotool", {"mousemove", "--sync", "600", "590"}), 0);
        const QPoint at = label->mapToGlobal(label->rect().center());
        ASSERT_EQ(
            RunCommand("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}),
            0);
        QLabel* tip = nullptr;
        ASSERT_TRUE(RunEventsUntil(
            [&] {
                tip = ShownToolTip();
                return tip && tip->text() == QString::fromUtf8(header.tip);
            },
            15000))
            << "no tool-tip showed";
        EXPECT_EQ(tip->palette().color(QPalette::WindowText), system.color(QPalette::ToolTipText));
        // What a person sees: dark letters on the pale tool-tip ground, no white letters on it.
        RunEventsUntil([] { return false; }, 100);
        const QImage shown = tip->grab().toImage();
        // Inside the frame: only the letters can be dark.
        int dark = 0;
        for (int y = 3; y < shown.height() - 3; ++y) {
            for (int x = 3; x < shown.width() - 3; ++x)
                dark += Luminance(shown.pixel(x, y)) < 100;
        }
        EXPECT_GT(dark, 100);
        EXPECT_GT(Luminance(shown.pixel(shown.width() / 2, 2)), 200)
            << "the ground is the pale tool-tip ground";
    }
    QToolTip::hideText();
}

} // namespace
} // namespace qv::test
