#include "fakes.h"

#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "race_control/race_screen.h"
#include "ui/common/window_scaler.h"
#include "ui/race_control/main_window_view.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class MainWindow : public ::testing::Test {
protected:
    TestBench bench;
    Program& program = *bench.program;
    frmKv40Timer& form = program.MainForm();
    MainWindowView view{form};

    void SetUp() override {
        program.Settings.LapBase = 0;
        StartReset(program);
        view.show();
    }
    void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }
};

TEST_F(MainWindow, CellsShowWhatTheFormHolds) {
    program.Racers.RacerName[3] = "Dana";
    program.Race.LapCount[3] = 4;
    program.Race.LastLapMs[3] = 12345;
    program.Settings.IDColor[3] = 0x0000FF;
    UpdateRaceScreen(program);
    QApplication::processEvents(); // the window paints once per pass of the event loop
    const int row = program.Race.RowOfRacer[3];
    ASSERT_EQ(row, 1);
    EXPECT_EQ(view.Cell(1, row)->text(), " Dana");
    EXPECT_EQ(view.Cell(2, row)->text(), "4");
    EXPECT_EQ(view.Cell(3, row)->text(), "12.35");
    EXPECT_TRUE(view.Cell(1, row)->styleSheet().contains("background-color: #ff0000"));
    program.Race.LapCount[3] = 5;
    UpdateRaceScreen(program);
    QApplication::processEvents();
    EXPECT_EQ(view.Cell(2, row)->text(), "5");
}

TEST_F(MainWindow, KeysReachTheFormWhateverHasTheFocus) {
    program.Race.LapCount.fill(5);
    view.StartButton()->setFocus();
    Key(view.StartButton(), Qt::Key_1, Qt::ShiftModifier);
    EXPECT_EQ(program.Race.LapCount[1], 6);
    Key(view.StartButton(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(program.Race.LapCount[14], 4);
    Key(view.StartButton(), Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(form.lblBestLap.Caption, "MPH");
    program.Race.BestLapMs[3] = 20000;
    Key(view.StartButton(), Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(program.Race.BestLapMs[3], NoBestLap);
}

// A key goes by the physical key (its X keycode), not by the character the layout makes of it.
TEST_F(MainWindow, LapKeysAreThePhysicalKeysWhateverTheLayout) {
    struct Case {
        const char* what;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        int flag;
        int change;
    };
    const Case cases[] = {
        {"US Shift+2 gives @", Qt::Key_At, Qt::ShiftModifier, 11, 2, +1},
        {"German Shift+8 gives (", Qt::Key_ParenLeft, Qt::ShiftModifier, 17, 8, +1},
        {"German Shift+2 gives \"", Qt::Key_QuoteDbl, Qt::ShiftModifier, 11, 2, +1},
        {"French Shift+6 gives 6", Qt::Key_6, Qt::ShiftModifier, 15, 6, +1},
        {"French Ctrl+0 gives a-grave", Qt::Key_Agrave, Qt::ControlModifier, 19, 10, -1},
        {"French Ctrl on the Q key gives A", Qt::Key_A, Qt::ControlModifier, 24, 11, -1},
        {"German Shift on the Z key of US gives Y", Qt::Key_Y, Qt::ShiftModifier, 29, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.Race.LapCount.fill(5);
        QKeyEvent press(QEvent::KeyPress, c.qtKey, c.modifiers, c.scanCode, 0, 0);
        QApplication::sendEvent(view.StartButton(), &press);
        for (int f = 1; f <= 14; ++f)
            EXPECT_EQ(program.Race.LapCount[f], f == c.flag ? 5 + c.change : 5) << "flag " << f;
    }
}

TEST_F(MainWindow, CellsScaleWithTheWindow) {
    view.Screen()->resize(778, 353);
    QApplication::processEvents();
    const int width = view.Cell(1, 1)->width();
    const double points = view.Cell(1, 1)->font().pointSizeF();
    view.Screen()->resize(1556, 706);
    QApplication::processEvents();
    EXPECT_NEAR(view.Cell(1, 1)->width(), 2 * width, 2);
    EXPECT_NEAR(view.Cell(1, 1)->font().pointSizeF(), 2 * points, 0.01);
}

TEST_F(MainWindow, TheTitleBarCannotCloseTheWindow) {
    EXPECT_FALSE(view.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(view.close());
    EXPECT_TRUE(view.isVisible());
}

// The families the windows name resolve to fonts of the same metrics, whatever else the machine has.
TEST(WindowFonts, EveryNamedFamilyResolvesToItsMetricTwin) {
    const struct {
        const char* named;
        const char* resolved;
    } cases[] = {{"Arial", "Liberation Sans"},
                 {"MS Sans Serif", "Liberation Sans"},
                 {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases)
        EXPECT_EQ(QFontInfo(QFont(c.named, 8)).family(), c.resolved) << c.named;
}

TEST(WindowScaler, ScalesPositionsSizesAndFonts) {
    const QSize design(11670, 5295);
    ScaledGeometry same = ScaleDesign(QRect(525, 420, 3255, 345), 15.75, design, QSize(778, 353));
    EXPECT_EQ(same.rect, QRect(35, 28, 217, 23));
    EXPECT_NEAR(same.points, 15.75, 0.05);
    ScaledGeometry wide = ScaleDesign(QRect(525, 420, 3255, 345), 15.75, design, QSize(1556, 353));
    EXPECT_EQ(wide.rect.width(), 434);
    EXPECT_NEAR(wide.points, 15.75, 0.05) << "fonts follow the smaller factor";
}

} // namespace
} // namespace qv::test
