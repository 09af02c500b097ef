// Real key presses on an X server (Xvfb) under the keyboard layouts operators have: the lap keys are the
// physical keys, whatever character the layout puts on them, and no menu shortcut takes them.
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

// Ctrl+Q, pressed after a race as an operator leaving would press it, takes a lap from flag 11 and asks
// nothing, also where the layout makes Ctrl+A (Append Summary) of that key; the File menu's Exit is reached
// by Alt+F, X and asks about the unsaved lap file.
TEST(KeyboardLayouts, CtrlQTakesALapFromFlagElevenAndAltFXReachesExit) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs real key events from an X server";
    TestBench bench;
    Program& program = *bench.program;
    program.Settings.LapBase = 0;
    StartReset(program);
    program.Format.IsPractice = 0;
    program.Race.LapsUnsaved = true;
    MainWindowView view(program.MainForm());
    view.show();
    view.activateWindow();
    view.StartButton()->setFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return view.isActiveWindow(); }, 15000));

    // The key xdotool presses for the Q key of each layout.
    const std::pair<const char*, const char*> layouts[] = {{"us", "ctrl+q"}, {"fr", "ctrl+a"}};
    for (const auto& [layout, keys] : layouts) {
        SCOPED_TRACE(layout);
        ASSERT_EQ(RunCommand("setxkbmap", {layout}), 0);
        RunEventsUntil([] { return false; }, 300); // the window takes in the new key map
        program.Race.LapCount.fill(5);
        ASSERT_EQ(RunCommand("xdotool", {"key", keys}), 0);
        EXPECT_TRUE(RunEventsUntil([&] { return program.Race.LapCount[11] == 4; }, 15000));
        for (int f = 1; f <= 14; ++f)
            EXPECT_EQ(program.Race.LapCount[f], f == 11 ? 4 : 5) << "flag " << f;
        EXPECT_TRUE(bench.ui.messages.empty()) << bench.ui.messages.front().text;
        EXPECT_TRUE(bench.ui.openDialogs.empty()) << "no file dialog opens";
        EXPECT_FALSE(program.MainForm().Ended);
    }
    RunCommand("setxkbmap", {"us"});
    RunEventsUntil([] { return false; }, 300);

    bench.ui.answers = {MsgResult::No};
    ASSERT_EQ(RunCommand("xdotool", {"key", "--delay", "100", "alt+f", "x"}), 0);
    RunEventsUntil([&] { return !bench.ui.messages.empty(); }, 15000);
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Lap file has not be saved.\r\nDo you want to exit?");
    EXPECT_FALSE(program.MainForm().Ended) << "the answer No keeps the program open";
    EXPECT_EQ(program.Race.LapCount[11], 4);
}

} // namespace
} // namespace qv::test
