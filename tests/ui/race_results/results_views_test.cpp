#include "fakes.h"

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
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdio>

namespace qv::test {
namespace {

class ResultsViews : public ::testing::Test {
protected:
    TestBench bench;
    Program& program = *bench.program;
    RaceState& race = program.Race;

    void SetUp() override {
        program.MainForm().EnsureLoaded();
        program.Format = RaceFormat{};
        program.Format.IsLapRace = -1;
        program.Settings.LapBase = 0;
    }
    // 14 racers with `laps` laps each, in flag order.
    void Race(int laps) {
        for (int f = 1; f <= FlagCount; ++f) {
            race.RacerAtRow[f] = static_cast<int16_t>(f);
            program.Racers.RacerName[f] = "Racer " + std::to_string(f);
            for (int l = 1; l <= laps; ++l)
                race.LapTimesArray[f][l] = 10.0f + static_cast<float>((l * f) % 97) / 10.0f;
            race.LapCount[f] = static_cast<int16_t>(laps);
        }
    }
    void Click(QWidget* target, QPoint at, Qt::MouseButton button) {
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
};

TEST_F(ResultsViews, LapGridShowsTheEngineCellsAndKeepsItsFixedRowsWhileScrolling) {
    Race(300);
    LapTimesView view(program.ViewLapsObject());
    bench.ui.onModal = [&](Form&) {
        view.show();
        QApplication::processEvents();
        GridView* grid = view.Grid();
        const Grid& g = program.ViewLapsObject().grdGrid;
        ASSERT_EQ(grid->model()->rowCount(), g.Rows());
        EXPECT_EQ(grid->model()->index(5, 3).data().toString().toStdString(), g.TextMatrix(5, 3));
        EXPECT_TRUE(grid->isRowHidden(0) && grid->isRowHidden(1)) << "fixed rows live in the header";
        EXPECT_EQ(grid->horizontalHeader()->height(), 2 * 16);
        grid->verticalScrollBar()->setValue(100);
        QApplication::processEvents();
        EXPECT_GT(g.TopRow(), 50);
        EXPECT_EQ(g.RowPos(0), 0) << "the fixed rows stay on top";
        EXPECT_EQ(view.windowTitle().toStdString(), "Lap Times sorted by Lap number");
    };
    program.MainForm().mnuLapTimes_Click();
}

TEST_F(ResultsViews, ClickInTheLapsColumnReachesTheHandlerWithButtonRowAndColumn) {
    Race(3);
    SummaryView view(program.SummaryObject());
    program.MainForm().mnuSummary_Click();
    view.show();
    QApplication::processEvents();
    GridView* grid = view.Grid();
    const QRect cell = grid->visualRect(grid->model()->index(2, 3));
    Click(grid->viewport(), cell.center(), Qt::RightButton);
    EXPECT_EQ(program.SummaryObject().grdGrid.MouseRow(), 2);
    EXPECT_EQ(program.SummaryObject().grdGrid.MouseCol(), 3);
    EXPECT_EQ(race.LapCount[2], 2) << "a right click removes a lap of the flag in that row";
    EXPECT_EQ(grid->model()->index(2, 3).data().toString().toStdString(), "2");
    Click(grid->viewport(), grid->visualRect(grid->model()->index(4, 3)).center(), Qt::LeftButton);
    EXPECT_EQ(race.LapCount[4], 4);
    EXPECT_EQ(program.SummaryObject().grdGrid.FixedRows(), 1);
    EXPECT_TRUE(grid->isRowHidden(0));
}

// Not a timed test: prints how long the Lap Times command takes until the window has painted 14 x 3000.
TEST_F(ResultsViews, MeasureLapTimesCommandToPaintedWindow) {
    Race(2997);
    LapTimesView view(program.ViewLapsObject());
    qint64 ms = -1;
    QElapsedTimer clock;
    bench.ui.onModal = [&](Form&) {
        view.show();
        view.repaint();
        view.Grid()->viewport()->repaint();
        ms = clock.elapsed();
    };
    clock.start();
    program.MainForm().mnuLapTimes_Click();
    std::printf("Lap Times command to painted window, 14 x 3000 laps: %lld ms\n", static_cast<long long>(ms));
    EXPECT_EQ(program.ViewLapsObject().grdGrid.Rows(), 3000);
}

} // namespace
} // namespace qv::test
