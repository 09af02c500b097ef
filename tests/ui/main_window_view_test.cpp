#include "fakes.h"

#include "info_windows/about_form.h"
#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "race_control/race_screen.h"
#include "race_setup/race_format_form.h"
#include "timing_input/roster.h"
#include "ui/common/window_scaler.h"
#include "ui/race_control/main_window_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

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
    EXPECT_EQ(view.Screen()->grab(view.Cell(1, row)->geometry()).toImage().pixelColor(2, 2),
              QColor(255, 0, 0));
    program.Race.LapCount[3] = 5;
    UpdateRaceScreen(program);
    QApplication::processEvents();
    EXPECT_EQ(view.Cell(2, row)->text(), "5");
}

// The row colours follow the flags when they change places, on the cells as they are drawn, with white ID
// text on a dark row.
TEST_F(MainWindow, RowColoursFollowTheFlagsWhenTheyChangePlaces) {
    program.Settings.IDColor[1] = 0x0000FF; // red
    program.Settings.IDColor[2] = 0xFF0000; // blue
    form.lblID[2].ForeColor = 0xFFFFFF;
    program.Race.LapCount[1] = 3;
    program.Race.LapCount[2] = 2;
    UpdateRaceScreen(program);
    QApplication::processEvents();
    // The colour of a cell's background, away from its text, as the screen shows it.
    auto background = [this](int column, int row) {
        const QRect cell = view.Cell(column, row)->geometry();
        return view.Screen()->grab(cell).toImage().pixelColor(1, 1);
    };
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(background(c, 1), QColor(255, 0, 0)) << "column " << c;
        EXPECT_EQ(background(c, 2), QColor(0, 0, 255)) << "column " << c;
    }
    program.Race.LapCount[2] = 4;
    UpdateRaceScreen(program);
    QApplication::processEvents();
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(background(c, 1), QColor(0, 0, 255)) << "column " << c;
        EXPECT_EQ(background(c, 2), QColor(255, 0, 0)) << "column " << c;
    }
    // The ID cell of row 2 draws its text in white: some pixel of it is white, none of row 1's is.
    auto hasWhite = [this](int row) {
        const QImage image = view.Screen()->grab(view.Cell(0, row)->geometry()).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(hasWhite(2));
    EXPECT_FALSE(hasWhite(1));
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

// Ctrl with a flag key takes a lap from that flag, so no menu item of the race window may show such a key as
// its shortcut: Exit shows none and is reached through its access keys, and Ctrl+Q, pressed as an operator
// leaving would press it, takes the lap and asks nothing.
TEST_F(MainWindow, NoMenuItemPromisesALapKeyAndExitIsReachedByItsAccessKeys) {
    const QList<QKeySequence> lapKeys = {
        QKeySequence("Ctrl+Q"), QKeySequence("Ctrl+W"), QKeySequence("Ctrl+E"),  QKeySequence("Ctrl+R"),
        QKeySequence("Ctrl+1"), QKeySequence("Ctrl+0"), QKeySequence("Shift+Q"), QKeySequence("Shift+1")};
    QMenu* file = nullptr;
    QAction* exit = nullptr;
    for (QAction* top : view.menuBar()->actions()) {
        if (top->text() == "&File")
            file = top->menu();
        for (QAction* item : top->menu()->actions()) {
            SCOPED_TRACE(item->text().toStdString());
            for (const QKeySequence& key : item->shortcuts())
                EXPECT_FALSE(lapKeys.contains(key)) << key.toString().toStdString();
            EXPECT_FALSE(item->text().contains(QLatin1Char('\t'))) << "a shortcut written into the caption";
            if (item->text() == "E&xit")
                exit = item;
        }
    }
    ASSERT_TRUE(file && exit);
    EXPECT_TRUE(exit->shortcut().isEmpty());
    EXPECT_TRUE(file->isEnabled() && exit->isEnabled());

    // After a race whose lap file is not saved: Exit asks first, Ctrl+Q does not. Shortcuts and access keys
    // work in the active window.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    program.Format.IsPractice = 0;
    program.Race.LapsUnsaved = true;
    program.Race.LapCount.fill(5);
    QTest::keyClick(view.StartButton(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(program.Race.LapCount[11], 4);
    EXPECT_TRUE(bench.ui.messages.empty()) << bench.ui.messages.front().text;

    bench.ui.answers = {MsgResult::No};
    QTest::keyClick(view.StartButton(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 15000)) << "Alt+F opens the File menu";
    QTest::keyClick(file, Qt::Key_X);
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Lap file has not be saved.\r\nDo you want to exit?");
    EXPECT_FALSE(form.Ended) << "the answer No keeps the program open";
    for (int f = 1; f <= 14; ++f)
        EXPECT_EQ(program.Race.LapCount[f], f == 11 ? 4 : 5) << "flag " << f;
}

// One click with a real mouse event is one step of a header, one dialog of the race title and the logo.
TEST_F(MainWindow, OneClickIsOneStep) {
    std::vector<Form*> opened;
    bench.ui.onModal = [&opened](Form& shown) { opened.push_back(&shown); };
    QTest::mouseClick(view.Header(5), Qt::LeftButton);
    EXPECT_EQ(form.lblBestLap.Caption, "MPH");
    QTest::mouseClick(view.Header(4), Qt::LeftButton);
    EXPECT_EQ(form.lblLag.Caption, "Lag First");
    EXPECT_EQ(program.LagMode, "Lag First") << "the mode stored is the one shown";
    QTest::mouseClick(view.Header(1), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], static_cast<Form*>(&program.RaceFormatForm()));
    QTest::mouseClick(view.Logo(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], static_cast<Form*>(&program.About()));
}

// The hand over the switchable headers and a tool-tip set by the pointer reach the window while it is idle.
TEST_F(MainWindow, PointerAndToolTipsFollowTheMouseAtOnce) {
    QApplication::processEvents();
    for (int column : {5, 4, 1}) {
        QTest::mouseMove(view.Cell(0, 14));
        EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
        QTest::mouseMove(view.Header(column));
        EXPECT_EQ(bench.ui.pointer_, MousePointer::Hand) << "header " << column;
    }
    QTest::mouseMove(view.Cell(1, 2));
    QApplication::processEvents();
    EXPECT_EQ(view.Cell(1, 2)->toolTip(), "Click to select name");
    EXPECT_FALSE(view.Header(5)->toolTip().isEmpty());
}

// A passing outside a race gives a flag, and its name shows without waiting for a race tick.
TEST_F(MainWindow, ANameGivenOutsideARaceShowsAtOnce) {
    QApplication::processEvents();
    EXPECT_EQ(GetRowForTransponder(program, "1234567"), 1);
    QApplication::processEvents();
    EXPECT_EQ(view.Cell(1, 1)->text(), "1234567");
}

// The logo keeps its height of 0.38 times its width when the font sizes change.
TEST_F(MainWindow, FontSizeChangesKeepTheLogoInProportion) {
    view.Screen()->resize(778, 353);
    QApplication::processEvents();
    const int height = view.Logo()->height();
    ASSERT_EQ(height, qRound(view.Logo()->width() * 0.38));
    form.lblClock_MouseDown(1);
    form.IncreaseFontSize();
    QApplication::processEvents();
    EXPECT_EQ(view.Logo()->height(), height);
    EXPECT_GT(view.Cell(1, 1)->font().pointSizeF(), 15.75) << "the font did change";
}

// Every header text the race screen shows fits its label at the design size.
TEST_F(MainWindow, HeaderTextsFitTheirLabels) {
    view.Screen()->resize(778, 353);
    const struct {
        Label& label;
        QLabel* widget;
        std::vector<std::string> texts;
    } cases[] = {
        {form.lblRaceFormat,
         view.Header(1),
         {"Demo - 2 Minute Race", "Race 20 Laps", "Qualifying 10 Minutes"}},
        {form.lblLapNumber, view.Header(2), {"Laps"}},
        {form.lblLapTime[0], view.Header(3), {"Lap Time"}},
        {form.lblLag, view.Header(4), {"Lag Behind", "Lag First", "Median"}},
        {form.lblBestLap, view.Header(5), {"Best Lap", "MPH", "Median"}},
        {form.lblRaceOver, view.RaceOver(), {"Race  Over"}},
    };
    for (const auto& c : cases) {
        for (const std::string& text : c.texts) {
            c.label.Caption = text;
            c.label.Visible = true;
            form.Changed();
            QApplication::processEvents();
            const int needed = c.widget->fontMetrics().horizontalAdvance(c.widget->text());
            EXPECT_LE(needed, c.widget->contentsRect().width()) << text;
        }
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

// Where the help pages lead through the menus ("<b>Settings, Options</b>"), each step is named as the menu
// bar reads it.
TEST_F(MainWindow, TheHelpPagesNameTheMenusAsTheyRead) {
    std::map<QString, QStringList> menus;
    for (QAction* top : view.menuBar()->actions()) {
        if (!top->menu())
            continue;
        QStringList items;
        for (QAction* item : top->menu()->actions())
            items << item->text().remove(QLatin1Char('&'));
        menus[top->text().remove(QLatin1Char('&'))] = items;
    }
    ASSERT_EQ(menus.count("Settings"), 1u);
    const QRegularExpression path(QStringLiteral("<b>([^<,]+), ([^<,]+)</b>"));
    const QDir pages(QStringLiteral(QV_ASSETS_DIR "/help"));
    int paths = 0;
    for (const QString& name : pages.entryList({"*.htm"}, QDir::Files)) {
        QFile page(pages.filePath(name));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << name.toStdString();
        // Lines are wrapped anywhere in the page source.
        const QString text = QString::fromUtf8(page.readAll()).replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (auto found = path.globalMatch(text); found.hasNext();) {
            const QRegularExpressionMatch step = found.next();
            const QString menu = step.captured(1), item = step.captured(2);
            SCOPED_TRACE(name.toStdString() + ": " + step.captured(0).toStdString());
            ++paths;
            ASSERT_EQ(menus.count(menu), 1u) << "no menu reads " << menu.toStdString();
            EXPECT_TRUE(menus[menu].contains(item)) << "the menu holds no " << item.toStdString();
        }
    }
    EXPECT_GE(paths, 3) << "the pages lead through the menus in several places";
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
