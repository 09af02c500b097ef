/*
 * Checks the lap-times and summary views against a program on the test bench, comparing what the
 * Qt grids show with the engine grids behind them. Typically a test fills the race, builds a view
 * on the program's form and runs a main-window menu handler, which fills the form's grid for the
 * view to read. The lap-times command hands its window to bench.ui.onModal, so that callback is
 * set before the command and shows the view itself. Clicks and scrolling travel the other way,
 * from the view into the engine grid and the race.
 */
#include "fakes.h"
#include "grid_cell_check.h"

#include "core/grid.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"
#include "ui/race_results/lap_times_view.h"
#include "ui/race_results/summary_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace qv::test {
namespace {

class ResultsViews : public ::testing::Test {
protected:
    TestBench bench;
    // Members are initialised in the order they are declared: bench has to stay above this
    // reference, and this one above race, or they would bind to a program that does not exist yet.
    Program& program = *bench.program;
    RaceState& race = program.Race;

    void SetUp() override {
        program.MainForm().EnsureLoaded();
        // Set after the main form has loaded, so the tests start from this plain lap race whatever
        // loading did to the format.
        program.Format = RaceFormat{};
        program.Format.IsLapRace = -1;
        program.Settings.LapBase = 0;
    }
    // 14 racers with `laps` laps each, in flag order.
    void Race(int laps) {
        for (int f = 1; f <= FlagCount; ++f) {
            // Row f holds flag f, which lets the click test below name a flag by its grid row.
            race.RacerAtRow[f] = static_cast<int16_t>(f);
            program.Racers.RacerName[f] = "Racer " + std::to_string(f);
            // Times run from 10.0 to 19.6 s and differ between neighbouring cells, so a shifted
            // row or column shows up. Flag 3, lap 40: 120 % 97 = 23, hence 12.3 s.
            for (int l = 1; l <= laps; ++l)
                race.LapTimesArray[f][l] = 10.0f + static_cast<float>((l * f) % 97) / 10.0f;
            race.LapCount[f] = static_cast<int16_t>(laps);
        }
    }
    // Sends the press alone, with no release, straight to the target; the position is in the
    // target's own coordinates. For a grid cell the target is therefore the viewport, not the
    // grid.
    void Click(QWidget* target, QPoint at, Qt::MouseButton button) {
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
};

TEST_F(ResultsViews, LapGridShowsTheEngineCellsAndKeepsItsFixedRowsWhileScrolling) {
    // Far more laps than fit the window, so that there is something to scroll.
    Race(300);
    LapTimesView view(program.ViewLapsObject());
    bench.ui.onModal = [&](Form&) {
        view.show();
        QApplication::processEvents();
        GridView* grid = view.Grid();
        const Grid& g = program.ViewLapsObject().grdGrid;
        ASSERT_EQ(grid->model()->rowCount(), g.Rows());
        // Row 5 is lap 3, below the flag, name and RT rows; for flag 3 that is 10 + 9 / 10 = 10.9
        // s.
        EXPECT_EQ(grid->model()->index(5, 3).data().toString().toStdString(), g.TextMatrix(5, 3));
        EXPECT_TRUE(grid->isRowHidden(0) && grid->isRowHidden(1)) << "fixed rows live in the header";
        EXPECT_EQ(grid->horizontalHeader()->height(), 2 * 16);
        grid->verticalScrollBar()->setValue(100);
        QApplication::processEvents();
        // The scroll bar belongs to the view, so this holds only if the view passes its scroll
        // position on to the engine grid.
        EXPECT_GT(g.TopRow(), 50);
        EXPECT_EQ(g.RowPos(0), 0) << "the fixed rows stay on top";
        EXPECT_EQ(view.windowTitle().toStdString(), "Lap Times sorted by Lap number");
    };
    // The checks above run inside this call, while the command is showing its window.
    program.MainForm().mnuLapTimes_Click();
}

TEST_F(ResultsViews, ClickInTheLapsColumnReachesTheHandlerWithButtonRowAndColumn) {
    Race(3);
    SummaryView view(program.SummaryObject());
    // The summary needs no onModal callback: the command returns with the grid filled, and the
    // view is shown afterwards.
    program.MainForm().mnuSummary_Click();
    view.show();
    // Lets the grid lay itself out before visualRect is asked for the place of a cell.
    QApplication::processEvents();
    GridView* grid = view.Grid();
    const QRect cell = grid->visualRect(grid->model()->index(2, 3));
    Click(grid->viewport(), cell.center(), Qt::RightButton);
    EXPECT_EQ(program.SummaryObject().grdGrid.MouseRow(), 2);
    EXPECT_EQ(program.SummaryObject().grdGrid.MouseCol(), 3);
    EXPECT_EQ(race.LapCount[2], 2) << "a right click removes a lap of the flag in that row";
    EXPECT_EQ(grid->model()->index(2, 3).data().toString().toStdString(), "2");
    // Row 4 is still flag 4, although flag 2 has dropped to two laps: a click changes the count
    // but does not sort the rows again. The left click adds a lap, 3 to 4.
    Click(grid->viewport(), grid->visualRect(grid->model()->index(4, 3)).center(), Qt::LeftButton);
    EXPECT_EQ(race.LapCount[4], 4);
    EXPECT_EQ(program.SummaryObject().grdGrid.FixedRows(), 1);
    EXPECT_TRUE(grid->isRowHidden(0));
}

// A lap file opened into the window takes the grid's fixed rows; F5 fills it from the race again, with its
// header rows fixed once more, and while the operator scrolls and refreshes, each lap's label stays beside
// its times and the header rows are drawn once, above the scrolling rows.
TEST_F(ResultsViews, LapLabelsStayBesideTheirTimesAfterOpenLapsRefreshAndScrolling) {
    Race(60);
    std::string exported = "\r\n\t31\t52\t77\t\r\nLaps\tAnn\tBen\tCy\t\r\n";
    for (int lap = 1; lap <= 80; ++lap)
        exported += std::to_string(lap) + "\t10.00\t11.00\t12.00\t\r\n";
    bench.folder.Write("Data/Laps Dec-16, 5-07.txt", exported);
    LapTimesView view(program.ViewLapsObject());
    // Leaves the view open on return, unlike a real modal window, so the steps after the command
    // can go on working with it.
    bench.ui.onModal = [&](Form&) {
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view, 15000));
    };
    GridView* grid = view.Grid();
    const Grid& g = program.ViewLapsObject().grdGrid;
    auto wheel = [&](int notches) {
        const QPoint at = grid->viewport()->rect().center();
        // One notch is 120 units, and a negative vertical delta scrolls down: wheel(2) sends -240
        // and moves towards later laps, wheel(-1) moves back up.
        QWheelEvent event(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &event);
        QApplication::processEvents();
    };
    // A failed ASSERT in here leaves only this lambda; the test goes on with its next step.
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        QApplication::processEvents();
        ASSERT_EQ(g.FixedRows(), 2);
        EXPECT_TRUE(grid->isRowHidden(0) && grid->isRowHidden(1))
            << "header rows drawn again as scrolling rows";
        ASSERT_TRUE(grid->horizontalHeader()->isVisible());
        // The drawn picture is examined as well as the model, since a label painted beside the
        // wrong row would leave the model's data correct.
        const QImage shot = grid->grab().toImage();
        QHeaderView* top = grid->horizontalHeader();
        QHeaderView* left = grid->verticalHeader();
        for (int header : {0, 1})
            EXPECT_TRUE(ShowsFixedCell(grid, shot, top->viewport(),
                                       QPoint(top->sectionViewportPosition(1), header * 16), g, header, 1))
                << "header row " << header;
        // Rows 0 and 1 are hidden, so the first row under the header is row 2 or later.
        const int first = grid->rowAt(0);
        ASSERT_GE(first, 2);
        for (int r = first; r < first + 5; ++r) {
            const QModelIndex times = grid->model()->index(r, 1);
            // Labels and times are drawn in different viewports; both positions are mapped to the
            // grid's coordinates before their heights are compared.
            const QPoint timesAt = grid->viewport()->mapTo(grid, grid->visualRect(times).topLeft());
            const QPoint labelAt = QPoint(0, left->sectionViewportPosition(r));
            EXPECT_EQ(left->viewport()->mapTo(grid, labelAt).y(), timesAt.y()) << "row " << r;
            EXPECT_TRUE(ShowsFixedCell(grid, shot, left->viewport(), labelAt, g, r, 0))
                << "the label of row " << r << " (" << g.TextMatrix(r, 0) << ")";
            EXPECT_EQ(times.data().toString().toStdString(), g.TextMatrix(r, 1));
        }
    };
    program.MainForm().mnuLapTimes_Click();
    check("Lap Times");
    bench.ui.openAnswers.push_back(bench.folder.File("Data/Laps Dec-16, 5-07.txt"));
    program.MainForm().mnuOpenLaps_Click();
    // Proves that the file replaced the race's layout: its names line is in row 0, where the
    // race's grid has the flags and keeps "Laps" in row 1.
    ASSERT_EQ(g.TextMatrix(0, 0), "Laps");
    // Scrolls before F5, so the refresh meets a grid that is not at its top.
    wheel(2);
    QTest::keyClick(&view, Qt::Key_F5);
    check("Open Laps, F5");
    wheel(3);
    ASSERT_GT(grid->rowAt(0), 2) << "the wheel scrolled";
    check("wheel");
    QTest::keyClick(&view, Qt::Key_F5);
    check("F5 again");
    wheel(-1);
    check("wheel back");
}

// Refused for want of a race ("No data for current race."), the lap-times fill leaves its grid hidden; a lap
// file opened afterwards shows its grid, by Open Laps and by Open on a path holding "lap" alike, and so does
// one opened after F5 on a table read from a file.
TEST_F(ResultsViews, ALapFileOpenedAfterTheNoDataMessageShowsItsGrid) {
    // The race-end lap file of a race of two, one lap of 1000 s or more.
    bench.folder.Write(
        "Data/laps of the day.txt",
        "3 Lap Race12/18/2026 2:00:38 AM\r\n"
        "pos\tName            \tLaps\tTime    \tLag1st\tLag\tBest\tAVG\tMedian\tCrash\tCrash%\t\r\n"
        " 1 \tAnna            \t 2 \t0:07.000\t0.00\t0.00\t2.99\t0.00\t1.00\t 1 \t 50 \t\r\n"
        " 2 \tBen             \t 2 \t0:07.310\t0.31\t0.31\t3.00\t0.00\t1.31\t 1 \t 50 \t\r\n"
        "\r\nLaps\tAnna   \tBen    \t\r\n 1 \t1020.00\t1.31\t\r\n 2 \t3.01\t3.00\t\r\n 3 \t\r\n"
        "---------------------------END---------------------------------------------\r\n");
    const std::string file = bench.folder.File("Data/laps of the day.txt");
    // Open takes a file whose path holds "lap" as items of a line or comma each, fifteen to a row.
    std::string items = "title\r\nLaps\r\n1020.00\r\n";
    // Adds 28 numbers, 3 to 30; with "Laps" and 1020.00 they make thirty items, two rows of
    // fifteen.
    for (int i = 3; i < 31; ++i)
        items += std::to_string(i) + "\r\n";
    bench.folder.Write("Data/lap items.txt", items);
    const std::string itemFile = bench.folder.File("Data/lap items.txt");
    LapTimesView view(program.ViewLapsObject());
    const Grid& g = program.ViewLapsObject().grdGrid;
    const struct {
        const char* way;
        int shows; // of the window with the file
        std::function<void()> open;
    } ways[] = {
        {"Open Laps", 1, [&] { program.MainForm().mnuOpenLaps_Click(); }},
        {"Open", 1,
         [&] {
             // Overwrites the answer the loop below has just queued. This relies on the earlier
             // way having used up its own answer, so that the front is the new one.
             bench.ui.openAnswers.front() = itemFile;
             program.MainForm().mnuOpen_Click();
         }},
        {"Open Laps, F5 in the window, then its Open", 2,
         [&] {
             program.MainForm().mnuOpenLaps_Click();
             program.ViewLapsObject().mnuRefresh_Click();
             EXPECT_EQ(bench.ui.messages.back().text, "No data for current race.");
             EXPECT_FALSE(g.Visible);
             // Queued only now, because the first Open Laps takes the loop's answer. The window is
             // shown once for each file, hence 2.
             bench.ui.openAnswers.push_back(itemFile);
             program.ViewLapsObject().mnuOpen_Click();
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // The previous pass's callback refers to its own `shown`, which is gone by now, so it must
        // not be called by the command below.
        bench.ui.onModal = nullptr;
        const size_t before = bench.ui.messages.size();
        program.MainForm().mnuLapTimes_Click();
        ASSERT_EQ(bench.ui.messages.size(), before + 1);
        ASSERT_EQ(bench.ui.messages.back().text, "No data for current race.");
        int shown = 0;
        bench.ui.onModal = [&](Form&) {
            ++shown;
            view.show();
            QApplication::processEvents();
            EXPECT_TRUE(g.Visible);
            EXPECT_TRUE(view.Grid()->isVisible()) << "an empty window";
            bool found = false;
            // Searches every row, as the lap files and the item file put this time in different
            // rows but both in column 1.
            for (int r = 0; r < g.Rows(); ++r)
                found = found || g.TextMatrix(r, 1) == "1020.00";
            EXPECT_TRUE(found);
            view.hide();
        };
        bench.ui.openAnswers.push_back(file);
        w.open();
        EXPECT_EQ(shown, w.shows);
        // Each way starts from a freshly loaded window, not from the grid the last one left
        // visible.
        program.ViewLapsObject().Unload();
    }
}

// The lap-times window replaces its grid by a fresh one each time it is loaded; a grid that went through as
// many changes as the one shown before is still a different grid.
TEST_F(ResultsViews, GridViewRedrawsAGridReplacedByOneWithAsManyChanges) {
    // Both designs go through the same calls and differ only in the fixed rows and one text, so a
    // count of changes cannot tell them apart.
    auto design = [](int fixedRows) {
        Grid grid;
        grid.SetCols(15);
        grid.SetRows(40);
        grid.SetFixedRows(fixedRows);
        grid.SetTextMatrix(5, 0, fixedRows == 2 ? "header" : "lap");
        return grid;
    };
    Grid g = design(2);
    GridView view(g);
    view.show();
    QApplication::processEvents();
    ASSERT_TRUE(view.isRowHidden(0));
    // Assigned into the same object the view refers to, so its address does not reveal the
    // replacement either.
    g = design(0);
    view.Refresh();
    EXPECT_FALSE(view.isRowHidden(0) || view.isRowHidden(1));
    EXPECT_FALSE(view.horizontalHeader()->isVisible());
    EXPECT_EQ(view.model()->index(5, 0).data().toString().toStdString(), "lap");
}

// Not a timed test: prints how long the Lap Times command takes until the window has painted 14 x 3000.
TEST_F(ResultsViews, MeasureLapTimesCommandToPaintedWindow) {
    Race(2997);
    LapTimesView view(program.ViewLapsObject());
    // Stays -1 if the command never shows its window.
    qint64 ms = -1;
    QElapsedTimer clock;
    bench.ui.onModal = [&](Form&) {
        view.show();
        // repaint() paints before it returns, where update() would only queue it; the viewport is
        // a widget of its own and is painted explicitly so the time includes the cells.
        view.repaint();
        view.Grid()->viewport()->repaint();
        ms = clock.elapsed();
    };
    // Started after the race and the view are made, so only the command and the painting are
    // measured.
    clock.start();
    program.MainForm().mnuLapTimes_Click();
    std::printf("Lap Times command to painted window, 14 x 3000 laps: %lld ms\n", static_cast<long long>(ms));
    // 2997 laps and the flag, name and RT rows above them.
    EXPECT_EQ(program.ViewLapsObject().grdGrid.Rows(), 3000);
}

} // namespace
} // namespace qv::test
