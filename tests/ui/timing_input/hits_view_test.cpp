// The hits window offscreen: every flag's row on screen, scrolling when the window is smaller, and a
// reopened window showing what the reloaded form holds.
#include "fakes.h"

#include "program/program.h"
#include "timing_input/hits_form.h"
#include "ui/timing_input/hits_view.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class HitsViewTest : public ::testing::Test {
protected:
    TestBench bench;
    Program& program = *bench.program;

    // A passing of the flag with this many hits, as the decoder and the lap counter report it.
    void Passing(int flag, int16_t hits) {
        HitStatistics& stats = program.HitStats;
        stats.LastHits[flag] = hits;
        stats.MinHits[flag] = hits;
        stats.MaxHits[flag] = hits;
        stats.TwoHitCount[flag] = 1;
        program.Hits().DisplayHits(static_cast<int16_t>(flag));
    }
    static std::string Cell(GridView* grid, int row, int col) {
        return grid->model()->index(row, col).data().toString().toStdString();
    }
    // The row lies wholly inside the scrolling area.
    static bool RowOnScreen(GridView* grid, int row) {
        const int top = grid->rowViewportPosition(row);
        return top >= 0 && top + grid->rowHeight(row) <= grid->viewport()->height();
    }
};

TEST_F(HitsViewTest, AllFourteenFlagsAndSevenColumnsShowAtOnce) {
    for (int f = 1; f <= FlagCount; ++f)
        Passing(f, static_cast<int16_t>(f % 4));
    HitsView view(program.HitsObject());
    view.show();
    QApplication::processEvents();
    GridView* grid = view.Table();
    EXPECT_EQ(view.windowTitle().toStdString(), "Hits");
    for (int f = 1; f <= FlagCount; ++f) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(RowOnScreen(grid, f));
        EXPECT_EQ(Cell(grid, f, 0), std::to_string(f));
        EXPECT_EQ(Cell(grid, f, 1), std::to_string(f % 4));
        EXPECT_EQ(Cell(grid, f, 5), "1");
    }
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0) << "nothing is left to scroll to";
    EXPECT_LE(grid->columnViewportPosition(6) + grid->columnWidth(6), grid->viewport()->width())
        << "the \"3 Hits\" column shows whole";
    EXPECT_EQ(grid->columnWidth(1), 50) << "750 twips";
}

TEST_F(HitsViewTest, ASmallerWindowScrollsDownToFlagFourteen) {
    Passing(14, 3);
    HitsView view(program.HitsObject());
    view.show();
    view.resize(view.width(), 180);
    QApplication::processEvents();
    GridView* grid = view.Table();
    ASSERT_FALSE(RowOnScreen(grid, 14));
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(RowOnScreen(grid, 14));
    EXPECT_EQ(Cell(grid, 14, 1), "3");
}

TEST_F(HitsViewTest, ReopenedAfterAPassingWhileClosedShowsOnlyThatRowFilled) {
    Passing(1, 2);
    HitsView view(program.HitsObject());
    view.show();
    QApplication::processEvents();
    ASSERT_EQ(Cell(view.Table(), 1, 1), "2");
    view.close(); // the user closes the window: the form unloads
    ASSERT_FALSE(program.HitsObject().Loaded());
    Passing(2, 2); // reloads the form hidden
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(Cell(view.Table(), 1, 1), "") << "the reloaded form holds no row 1";
    EXPECT_EQ(Cell(view.Table(), 2, 1), "2");
}

} // namespace
} // namespace qv::test
