// The results windows on the real window system adapter: their file dialogs, menus and boxes driven by key
// and mouse events.
#include "results_on_screen.h"

#include "race_control/race_screen.h"
#include "race_results/summary_files.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"
#include "ui/common/guarded_application.h"
#include "ui/race_results/summary_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace qv::test {
namespace {

// A program on the real window system adapter and the real results windows, the other components faked;
// the three-racer race is over.
class ResultsOnScreen : public ResultsWindowsOnScreen {
protected:
    void SetUp() override {
        StartProgram();
        program->Format = RaceFormat{};
        program->Format.IsLapRace = -1;
        program->RaceTitle = "3 Lap Race";
        PutThreeRacerRace(*program);
        program->Racers.RacerName[1] = "Ann";
        program->Racers.RacerName[2] = "Ben";
        program->Racers.RacerName[3] = "Cy";
        mainView->show();
        steps.boxes.clear();
    }
    void TearDown() override {
        program->SummaryObject().Unload();
        program->ViewLapsObject().Unload();
    }
    SummaryView* Summary() { return static_cast<SummaryView*>(ui.ViewOf(program->SummaryObject())); }
    QMenuBar* MenuBarOf(QWidget* window) { return window->findChild<QMenuBar*>(); }
    std::string Cell(int row, int col) {
        return Summary()->Grid()->model()->index(row, col).data().toString().toStdString();
    }
};

TEST_F(ResultsOnScreen, OpenSummaryShowsTheFileInTheSummaryWindowAlreadyOpen) {
    // Typed into the dialog's name box, or double-clicked in its list.
    const std::vector<std::function<void(QWidget&, const QString&)>> choices = {
        TypeFileName,
        DoubleClickFile,
    };
    for (size_t choice = 0; choice < choices.size(); ++choice) {
        SCOPED_TRACE(choice);
        const QString lapsName = QString("Laps heat %1.txt").arg(choice);
        const QString name = QString("Sum_heat%1.txt").arg(choice);
        // Lap Times, Save; its Summary; there Save; then the race window's Open Summary of that file.
        steps.Then("Lap Times", [this](QWidget& laps) { ClickMenuItem(MenuBarOf(&laps), "File", "Save"); })
            .Then("Save Laps File", [&](QWidget& dialog) { TypeFileName(dialog, lapsName); })
            .Then("File Saved", PressEnter)
            .Then("Lap Times", [this](QWidget& laps) { ClickMenuItem(MenuBarOf(&laps), "View", "Summary"); });
        ClickMenuItem(mainView->menuBar(), "View Data", "Lap Times");
        ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 15000));
        ASSERT_EQ(Summary()->windowTitle(), "Summary");

        steps.Then("Save Summary File", [&](QWidget& dialog) { TypeFileName(dialog, name); })
            .Then("File Saved", PressEnter);
        ClickMenuItem(MenuBarOf(Summary()), "File", "Save");
        ASSERT_TRUE(fakes.folder.Exists("Data/" + name.toStdString()));

        steps.Then("Open", [&](QWidget& dialog) { choices[choice](dialog, name); });
        ClickMenuItem(mainView->menuBar(), "File", "Open Summary");
        EXPECT_TRUE(steps.Done());
        QApplication::processEvents();
        EXPECT_EQ(Summary()->windowTitle().toStdString(), fakes.folder.File("Data/" + name.toStdString()));
        EXPECT_TRUE(Summary()->isVisible());
        ASSERT_EQ(Summary()->Grid()->model()->rowCount(), 4);
        EXPECT_EQ(Cell(1, 2), "Cy");
        EXPECT_EQ(Cell(3, 1).substr(0, 1), "2") << "the export's ID column, padded";
        EXPECT_TRUE(steps.boxes.empty()) << steps.boxes.front();
        program->SummaryObject().Unload();
    }
}

// A laps cell whose number is beyond a double fails nothing: Position gives back the order the report was
// written in, and ranks the report appended to it by its laps, the overflowing cell as no laps, as the
// grid's sort reads it.
TEST_F(ResultsOnScreen, AnOverflowingLapsCellSortsAsNoLapsThroughPositionAndAppend) {
    const std::string beyond(400, '9');
    fakes.folder.Write("Data/Sum-big.txt", "Heat\r\npos\tName            \tLaps\tTime    \t\r\n"
                                           " 1 \tAnn\t" +
                                               beyond +
                                               "\t1:00.000\t\r\n 2 \tBen\t 4 \t1:01.000\t\r\n"
                                               " 3 \tCy\t 5 \t1:02.000\t\r\n");
    steps.Then("Open", [](QWidget& dialog) { TypeFileName(dialog, "Sum-big.txt"); });
    ClickMenuItem(mainView->menuBar(), "File", "Open Summary");
    ASSERT_TRUE(Summary() && Summary()->isVisible());
    ClickMenuItem(MenuBarOf(Summary()), "Sort", "Name");
    ClickMenuItem(MenuBarOf(Summary()), "Sort", "Position");
    QTest::qWait(50);
    EXPECT_EQ(Cell(1, 1), "Ann");
    EXPECT_EQ(Cell(2, 1), "Ben");
    EXPECT_EQ(Cell(3, 1), "Cy");
    EXPECT_EQ(Summary()->windowTitle().toStdString(), "Summary sorted by  Position");

    steps.Then("Open", [](QWidget& dialog) { TypeFileName(dialog, "Sum-big.txt"); });
    ClickMenuItem(MenuBarOf(Summary()), "File", "Append");
    QTest::qWait(50);
    EXPECT_TRUE(steps.Done());
    ASSERT_EQ(Summary()->Grid()->model()->rowCount(), 7);
    EXPECT_EQ(Cell(1, 1), "Cy");
    EXPECT_EQ(Cell(6, 1), "Ann") << "a number beyond a double reads as no laps, as the grid's sort reads it";
    EXPECT_TRUE(steps.boxes.empty()) << steps.boxes.front();
    EXPECT_TRUE(mainView->isVisible());
}

// The columns take their shares of the window each time it opens, also when it opens again at the size it
// had (no resize comes then).
TEST_F(ResultsOnScreen, ColumnsTakeTheirSharesOfTheWindowEachTimeItOpens) {
    const double divisors[13] = {22.95, 15.3,  8.35,  18.36, 9.66, 13.12, 13.12,
                                 13.12, 13.12, 13.12, 13.12, 15.3, 18.36};
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        ClickMenuItem(mainView->menuBar(), "View Data", "Summary");
        ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 15000));
        QApplication::processEvents();
        const double width = Summary()->frameGeometry().width() * 15.0;
        for (int c = 0; c < 13; ++c) {
            const int pixels = static_cast<int>(std::lround(width / divisors[c])) / 15;
            EXPECT_NEAR(Summary()->Grid()->columnWidth(c), pixels, 1) << "column " << c;
        }
        ClickMenuItem(MenuBarOf(Summary()), "File", "Exit");
        ASSERT_FALSE(Summary()->isVisible());
    }
}

// The width of the ink a text leaves (antialiasing may add or take one pixel) in an area of an image: from
// its leftmost to its rightmost dark pixel.
int InkWidth(const QImage& image, const QRect& area) {
    int left = area.right() + 1, right = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right >= left ? right - left + 1 : 0;
}

// At the window's designed width every header text shows whole, in the fixed header row and in a header row
// that scrolls with the racers (one racer only).
TEST_F(ResultsOnScreen, EveryHeaderTextShowsWholeAtTheDesignedWidths) {
    for (int racers : {3, 1}) {
        SCOPED_TRACE(racers);
        if (racers == 1) {
            program->Race.LapCount[1] = 0;
            program->Race.LapCount[2] = 0;
        }
        ClickMenuItem(mainView->menuBar(), "View Data", "Summary");
        ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 15000));
        SummaryView* view = Summary();
        view->resize(9480 / 15 - (view->frameGeometry().width() - view->width()), view->height());
        QApplication::processEvents();
        ASSERT_EQ(view->frameGeometry().width() * 15, 9480);
        GridView* grid = view->Grid();
        const bool fixed = program->SummaryObject().grdGrid.FixedRows() == 1;
        ASSERT_EQ(fixed, racers > 1);
        QWidget* area = fixed ? grid->horizontalHeader()->viewport() : grid->viewport();
        // The ink of each header text, then the same with all the room a text could want.
        const auto inkWidths = [&] {
            QApplication::processEvents();
            const QImage image = area->grab().toImage();
            std::vector<int> widths;
            for (int c = 0; c < 12; ++c) {
                // Inside the lines a fixed cell draws round itself.
                const QRect cell =
                    fixed ? QRect(grid->horizontalHeader()->sectionViewportPosition(c) + 1, 1,
                                  grid->horizontalHeader()->sectionSize(c) - 2, image.height() - 2)
                          : grid->visualRect(grid->model()->index(0, c));
                widths.push_back(InkWidth(image, cell & image.rect()));
            }
            return widths;
        };
        grid->selectionModel()->clearCurrentIndex(); // no focus frame round a cell
        const std::vector<int> shown = inkWidths();
        Grid& g = program->SummaryObject().grdGrid;
        for (int c = 0; c < 12; ++c)
            g.SetColWidth(c, 1500);
        program->SummaryObject().Changed();
        view->resize(1500 * 12 / 15 + 40, view->height());
        for (int c = 0; c < 12; ++c)
            g.SetColWidth(c, 1500); // a resize sets the design's shares again
        program->SummaryObject().Changed();
        const std::vector<int> whole = inkWidths();
        for (int c = 0; c < 12; ++c)
            EXPECT_NEAR(shown[static_cast<size_t>(c)], whole[static_cast<size_t>(c)], 1)
                << g.TextMatrix(0, c);
        ClickMenuItem(MenuBarOf(view), "File", "Exit");
    }
}

// The grid's cells at the window's designed width, each as the ink it leaves: first the fixed header row,
// then the scrolling rows; the columns up to the window's last (12).
std::vector<std::vector<int>> CellInks(GridView* grid, const Grid& g) {
    QApplication::processEvents();
    std::vector<std::vector<int>> inks;
    const int cols = std::min(g.Cols(), 13);
    QHeaderView* top = grid->horizontalHeader();
    for (int r = 0; r < g.Rows(); ++r) {
        const bool fixed = r < g.FixedRows();
        const QImage image = (fixed ? top->viewport() : grid->viewport())->grab().toImage();
        std::vector<int> row;
        for (int c = 0; c < cols; ++c) {
            // Inside the lines a fixed cell draws round itself.
            const QRect cell = fixed ? QRect(top->sectionViewportPosition(c) + 1, 16 * r + 1,
                                             top->sectionSize(c) - 2, 16 - 2)
                                     : grid->visualRect(grid->model()->index(r, c));
            row.push_back(InkWidth(image, cell & image.rect()));
        }
        inks.push_back(row);
    }
    return inks;
}

// Every header and every cell text shows whole at the designed width, whatever filled the window: the race,
// its report file or the window's own export opened, and a report appended to either layout. Whole is as
// wide as the text shows when its column has all the room it could want.
TEST_F(ResultsOnScreen, EveryCellTextShowsWholeInEveryLayoutAtTheDesignedWidth) {
    program->Racers.RacerName[1] = "Benedictus";
    program->Racers.RacerName[3] = "Wilhelmina";
    program->Race.RaceTimeMs[3] = 601000; // 10:01.000
    SaveSummaryToFile(*program, fakes.folder.File("Data/Sum-3 Lap Race.txt"));
    program->MainForm().mnuSummary_Click();
    fakes.folder.Write("Data/Sum_3 Lap Race.txt",
                       SummaryExportText(program->SummaryObject().grdGrid, program->RaceTitle));
    program->SummaryObject().Unload();
    // A file chosen in the open dialog of a File menu item: the race window's, or the summary window's
    // Append.
    auto open = [&](const char* item, const QString& name) {
        steps.Then("Open", [name](QWidget& dialog) { TypeFileName(dialog, name); });
        ClickMenuItem(QString(item) == "Append" ? MenuBarOf(Summary()) : mainView->menuBar(), "File", item);
        EXPECT_TRUE(steps.Done());
    };
    const QString report = "Sum-3 Lap Race.txt";
    const std::vector<std::pair<std::string, std::function<void()>>> fills = {
        {"race", [&] { ClickMenuItem(mainView->menuBar(), "View Data", "Summary"); }},
        {"report opened", [&] { open("Open Summary", report); }},
        {"own export opened", [&] { open("Open Summary", "Sum_3 Lap Race.txt"); }},
        {"report appended to the race",
         [&] {
             ClickMenuItem(mainView->menuBar(), "View Data", "Summary");
             open("Append", report);
         }},
        {"report appended to the report",
         [&] {
             open("Open Summary", report);
             open("Append", report);
         }},
        {"report appended to a window not open", [&] { open("Append Summary", report); }},
    };
    // The window opens at its designed size, as the operator left it: no resize follows the fill.
    constexpr int kDesignWidth = 9480;
    for (const auto& [what, fill] : fills) {
        SCOPED_TRACE(what);
        fill();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 15000));
        SummaryView* view = Summary();
        QApplication::processEvents();
        ASSERT_EQ(view->width() * 15, kDesignWidth) << "no resize came after the fill";
        GridView* grid = view->Grid();
        Grid& g = program->SummaryObject().grdGrid;
        ASSERT_EQ(g.FixedRows(), 1);
        grid->selectionModel()->clearCurrentIndex(); // no focus frame round a cell
        const std::vector<std::vector<int>> shown = CellInks(grid, g);
        const auto roomy = [&] {
            for (int c = 0; c < g.Cols(); ++c)
                g.SetColWidth(c, 1500);
            program->SummaryObject().Changed();
        };
        roomy();
        view->resize(1500 * g.Cols() / 15 + 40, view->height());
        roomy(); // a resize sets the shares again
        const std::vector<std::vector<int>> whole = CellInks(grid, g);
        ASSERT_EQ(shown.size(), whole.size());
        for (size_t r = 0; r < shown.size(); ++r) {
            for (size_t c = 0; c < shown[r].size(); ++c)
                EXPECT_NEAR(shown[r][c], whole[r][c], 1)
                    << "row " << r << ", column " << c << ": \"" << g.TextMatrix(int(r), int(c)) << "\"";
        }
        view->resize(kDesignWidth / 15, view->height());
        QApplication::processEvents();
        program->SummaryObject().Unload();
    }
}

// Sort > Position through the window's menu gives the race's order, which Save writes: finishing times
// either side of ten minutes, and a qualifying session ranked by best lap. A report appended into a window
// that was not open leaves no empty row for Position to number.
TEST_F(ResultsOnScreen, PositionThroughTheMenusGivesTheRaceOrderThatSaveWrites) {
    RaceState& race = program->Race;
    struct Case {
        const char* what;
        bool qualifying;
        std::vector<std::string> expected;
    } cases[] = {
        {"times either side of ten minutes", false, {"Cy", "Ann", "Ben"}},
        {"qualifying", true, {"Ann", "Cy", "Ben"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutThreeRacerRace(*program);
        race.LapCount[1] = 3;
        race.LapCount[3] = c.qualifying ? 4 : 3;
        race.RaceTimeMs[3] = 599000; // 9:59.000
        race.RaceTimeMs[1] = 601000; // 10:01.000
        if (c.qualifying) {
            program->Format.IsLapRace = 0;
            program->Format.IsQualifyLaps = -1;
            race.BestLapMs[1] = 9000;
            race.RacerAtRow[1] = 1;
            race.RacerAtRow[2] = 3;
        }
        ClickMenuItem(mainView->menuBar(), "View Data", "Summary");
        ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 15000));
        ClickMenuItem(MenuBarOf(Summary()), "Sort", "Name");
        ASSERT_EQ(Cell(1, 2), "Ann");
        ClickMenuItem(MenuBarOf(Summary()), "Sort", "Position");
        const QString name = c.qualifying ? "Sum_qualifying.txt" : "Sum_ten.txt";
        steps.Then("Save Summary File", [&](QWidget& dialog) { TypeFileName(dialog, name); })
            .Then("File Saved", PressEnter);
        ClickMenuItem(MenuBarOf(Summary()), "File", "Save");
        ASSERT_TRUE(steps.Done());
        const std::string saved = fakes.folder.Read("Data/" + name.toStdString());
        std::vector<std::string> names, positions;
        size_t at = saved.find("\r\n", saved.find("\r\n") + 2) + 2; // after the title and the header
        while (at < saved.size()) {
            const size_t end = saved.find("\r\n", at);
            const std::string line = saved.substr(at, end - at);
            positions.push_back(line.substr(0, line.find('\t')));
            const size_t nameAt = line.find('\t', line.find('\t') + 1) + 1;
            names.push_back(line.substr(nameAt, line.find('\t', nameAt) - nameAt));
            at = end + 2;
        }
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(positions, (std::vector<std::string>{"1", "2", "3"}));
        ClickMenuItem(MenuBarOf(Summary()), "File", "Exit");
        program->Format = RaceFormat{};
        program->Format.IsLapRace = -1;
    }

    // The report of the race, appended by the race window's File menu into a summary window not open:
    // Position gives back the order it was written in.
    SaveSummaryToFile(*program, fakes.folder.File("Data/Sum-heat.txt"));
    program->SummaryObject().Unload();
    steps.Then("Open", [](QWidget& dialog) { TypeFileName(dialog, "Sum-heat.txt"); });
    ClickMenuItem(mainView->menuBar(), "File", "Append Summary");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 15000));
    EXPECT_EQ(Summary()->Grid()->model()->rowCount(), 4) << "the header and three racers, no empty row";
    ClickMenuItem(MenuBarOf(Summary()), "Sort", "Position");
    QApplication::processEvents();
    ASSERT_EQ(Summary()->Grid()->model()->rowCount(), 4);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(Cell(r, 0), std::to_string(r));
    const std::string heat = fakes.folder.Read("Data/Sum-heat.txt");
    for (int r = 1; r <= 3; ++r) {
        const std::string name = Cell(r, 1).substr(0, Cell(r, 1).find(' '));
        EXPECT_NE(heat.find(" " + std::to_string(r) + " \t" + name + " "), std::string::npos) << name;
    }
    EXPECT_TRUE(steps.boxes.empty()) << steps.boxes.front();
}

// The race ended Cy, Ann, Ben. Saved from the window sorted by name, the report holds Ann, Ben, Cy with
// their own positions 2, 3, 1; opened by the race window's Open Summary, Sort > Position and Print give the
// race's order under "Sorted by Position".
TEST_F(ResultsOnScreen, AReportSavedSortedByNameOpensInTheRaceOrderByPosition) {
    ClickMenuItem(mainView->menuBar(), "View Data", "Summary");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 15000));
    ClickMenuItem(MenuBarOf(Summary()), "Sort", "Name");
    steps.Then("Save Summary File", [](QWidget& dialog) { TypeFileName(dialog, "Sum_by name.txt"); })
        .Then("File Saved", PressEnter);
    ClickMenuItem(MenuBarOf(Summary()), "File", "Save");
    ASSERT_TRUE(steps.Done());
    ClickMenuItem(MenuBarOf(Summary()), "File", "Exit");

    steps.Then("Open", [](QWidget& dialog) { TypeFileName(dialog, "Sum_by name.txt"); });
    ClickMenuItem(mainView->menuBar(), "File", "Open Summary");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 15000));
    auto rows = [this] {
        std::vector<std::string> shown;
        for (int r = 1; r < Summary()->Grid()->model()->rowCount(); ++r)
            shown.push_back(Cell(r, 0) + " " + Cell(r, 2));
        return shown;
    };
    ASSERT_EQ(rows(), (std::vector<std::string>{"2 Ann", "3 Ben", "1 Cy"}));
    ClickMenuItem(MenuBarOf(Summary()), "Sort", "Position");
    QApplication::processEvents();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 Cy", "2 Ann", "3 Ben"}));
    EXPECT_EQ(Summary()->windowTitle().toStdString(), "Summary sorted by  Position");

    fakes.printer.lines.clear();
    ClickMenuItem(MenuBarOf(Summary()), "File", "Print");
    std::string printed;
    for (const PrintedLine& line : fakes.printer.lines)
        printed += line.text + "\n";
    EXPECT_NE(printed.find("Sorted by Position"), std::string::npos) << printed;
    const size_t cy = printed.find(" Cy"), ann = printed.find(" Ann"), ben = printed.find(" Ben");
    ASSERT_NE(ben, std::string::npos) << printed;
    EXPECT_TRUE(cy < ann && ann < ben) << printed;
    EXPECT_TRUE(steps.boxes.empty()) << steps.boxes.front();
}

// The summary window opened during a race and left open when the race is aborted (Yes): after Start
// again, two left clicks on its Laps cell of row 1 reach no racer of the new race.
TEST_F(ResultsOnScreen, AfterAbortTheSummaryLeftOpenTakesNoLapClicksForTheNextRace) {
    RaceState& race = program->Race;
    program->Format.RaceLaps = 3;
    program->Settings.InstantStart = -1;
    frmKv40Timer& main = program->MainForm();
    auto answerYes = [](QWidget& box) { static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click(); };
    ASSERT_EQ(main.cmdStart.Caption, "Start");
    QTest::mouseClick(mainView->StartButton(), Qt::LeftButton);
    ASSERT_EQ(main.cmdStart.Caption, "Abort");
    PutThreeRacerRace(*program); // the race so far
    ClickMenuItem(mainView->menuBar(), "View Data", "Summary");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 15000));
    GridView* grid = Summary()->Grid();
    ASSERT_EQ(grid->model()->rowCount(), 4);

    steps.Then("Abort", answerYes);
    QTest::mouseClick(mainView->StartButton(), Qt::LeftButton);
    ASSERT_TRUE(steps.Done());
    ASSERT_EQ(main.cmdStart.Caption, "Start");
    QTest::mouseClick(mainView->StartButton(), Qt::LeftButton);
    ASSERT_EQ(main.cmdStart.Caption, "Abort");
    ASSERT_TRUE(Summary()->isVisible());

    const QPoint row1Laps = grid->visualRect(grid->model()->index(1, 3)).center();
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, row1Laps);
        QApplication::processEvents();
    }
    for (int f = 1; f <= FlagCount; ++f)
        EXPECT_EQ(race.LapCount[f], program->Settings.LapBase) << "flag " << f << " of the new race";
    EXPECT_EQ(Cell(1, 3), "4") << "the old race's cell as it was";

    steps.Then("Abort", answerYes);
    QTest::mouseClick(mainView->StartButton(), Qt::LeftButton);
    EXPECT_TRUE(steps.Done());
    EXPECT_TRUE(steps.boxes.empty()) << steps.boxes.front();
}

// After race over an official right-clicks Ben's Laps cell twice, with the real mouse on the grid: both
// laps come off Ben, the rows stand where they were, and the cell shows his new count. The race screen has
// the new order at once; the window takes it up at a lap key on the race window.
TEST_F(ResultsOnScreen, TwoRightClicksOnOneLapsCellTakeTwoLapsFromThatRacer) {
    RaceState& race = program->Race;
    // Three laps each: Ann first over the line, then Ben, then Cy.
    SetLaps(race, 2, 1, {9, 12, 24});
    race.RaceTimeMs[2] = 45000;
    SetLaps(race, 3, 1, {14, 10, 23});
    race.RaceTimeMs[3] = 47000;
    race.RaceOver = 1;
    program->MainForm().cmdStart.Caption = "Reset";
    UpdateRaceScreen(*program);
    ClickMenuItem(mainView->menuBar(), "View Data", "Summary");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 15000));
    GridView* grid = Summary()->Grid();
    auto rows = [this, grid] {
        std::vector<std::string> shown;
        for (int r = 1; r < grid->model()->rowCount(); ++r)
            shown.push_back(Cell(r, 2) + " " + Cell(r, 3));
        return shown;
    };
    ASSERT_EQ(rows(), (std::vector<std::string>{"Ann 3", "Ben 3", "Cy 3"}));
    const QPoint benLaps = grid->visualRect(grid->model()->index(2, 3)).center();
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, benLaps);
        QApplication::processEvents();
    }
    EXPECT_EQ(race.LapCount[2], 1);
    EXPECT_EQ(race.LapCount[1], 3);
    EXPECT_EQ(race.LapCount[3], 3);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Ann 3", "Ben 1", "Cy 3"}));
    EXPECT_EQ(Summary()->windowTitle(), "Summary");
    EXPECT_EQ(race.RacerAtRow[3], 2) << "the race screen ranks Ben last at once";

    // Shift+3 on the race window: a lap for Cy, and the open window is filled in the race's order.
    mainView->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainView.get(), 15000));
    mainView->StartButton()->setFocus();
    QTest::keyClick(mainView->StartButton(), Qt::Key_3, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(race.LapCount[3], 4);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Cy 4", "Ann 3", "Ben 1"}));
    EXPECT_EQ(Summary()->windowTitle(), "Summary sorted by  Position");
    EXPECT_TRUE(steps.boxes.empty()) << steps.boxes.front();
}

} // namespace
} // namespace qv::test
