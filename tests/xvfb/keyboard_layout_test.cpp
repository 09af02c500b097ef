// Real key presses on an X server (Xvfb) under the keyboard layouts operators have: the lap keys are the
// physical digit keys, whatever character the layout puts on them.
#include "fakes.h"
#include "x_events.h"

#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "ui/race_control/main_window_view.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(KeyboardLayouts, ShiftAndCtrlWithEachTopRowDigitChangeThatDigitsFlag) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs real key events from an X server";
    TestBench bench;
    Program& program = *bench.program;
    program.Settings.LapBase = 0;
    StartReset(program);
    MainWindowView view(program.MainForm());
    view.show();
    view.activateWindow();
    view.StartButton()->setFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return view.isActiveWindow(); }, 15000));

    // Each layout with what its top-row keys 1..9, 0 give unshifted: xdotool presses the key that carries
    // the symbol, with the modifier added.
    struct Layout {
        const char* name;
        QStringList topRow;
    };
    const QStringList digits = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    const Layout layouts[] = {
        {"us", digits},
        {"de", digits},
        {"fr",
         {"ampersand", "eacute", "quotedbl", "apostrophe", "parenleft", "minus", "egrave", "underscore",
          "ccedilla", "agrave"}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        ASSERT_EQ(RunCommand("setxkbmap", {layout.name}), 0);
        RunEventsUntil([] { return false; }, 300); // the window takes in the new key map
        program.Race.LapCount.fill(5);
        QStringList shifted, controlled;
        for (const QString& key : layout.topRow) {
            shifted << "shift+" + key;
            controlled << "ctrl+" + key;
        }
        ASSERT_EQ(RunCommand("xdotool", QStringList{"key", "--delay", "20"} + shifted), 0);
        RunEventsUntil([&] { return program.Race.LapCount[10] == 6; }, 15000);
        for (int f = 1; f <= 14; ++f)
            EXPECT_EQ(program.Race.LapCount[f], f <= 10 ? 6 : 5) << "after Shift, flag " << f;
        ASSERT_EQ(RunCommand("xdotool", QStringList{"key", "--delay", "20"} + controlled), 0);
        RunEventsUntil([&] { return program.Race.LapCount[10] == 5; }, 15000);
        for (int f = 1; f <= 14; ++f)
            EXPECT_EQ(program.Race.LapCount[f], 5) << "after Ctrl, flag " << f;
    }
    RunCommand("setxkbmap", {"us"});
}

} // namespace
} // namespace qv::test
