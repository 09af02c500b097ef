// The lap-times window on a real X server: a lap file opened into it, then F5 and the mouse wheel, keep each
// lap's label beside its times and the header rows drawn once.
#include "fakes.h"
#include "grid_cell_check.h"
#include "x_events.h"

#include "core/grid.h"
#include "platform/qt_ui.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_results/view_laps_form.h"
#include "ui/common/grid_view.h"
#include "ui/race_results/lap_times_view.h"
#include "ui/race_results/race_results_views.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The real window system, with the open dialog answered by the test and message boxes only recorded.
class ScriptedOpenUi : public QtUi {
public:
    // Must be set before the menu click, as the open dialog hands this path back at once.
    std::string answer;
    std::vector<std::string> messages;
    bool ShowOpenDialog(const CommonDialog&, std::string& chosen) override {
        chosen = answer;
        return true;
    }
    // Answering OK at once keeps a box from blocking the run; the text is kept because the test
    // ends by expecting none.
    MsgResult MsgBox(const std::string& text, MsgButtons, MsgIcon, const std::string&) override {
        messages.push_back(text);
        return MsgResult::OK;
    }
};

// The condition is never true, so the events run for the whole 300 ms.
void XDoTool(const QStringList& arguments) {
    RunCommand("xdotool", arguments);
    RunEventsUntil([] { return false; }, 300); // the events reach the windows
}

TEST(LapGridOnX, OpenLapsRefreshAndWheelKeepLabelsBesideTheirTimes) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs real input from an X server";
    TestBench fakes;
    WriteSilentSoundOptions(fakes.folder);
    ScriptedOpenUi ui;
    Platform platform = fakes.MakePlatform();
    platform.ui = &ui;
    Program program(fakes.folder.path(), platform);
    RegisterRaceResultsViews(ui, program);
    program.MainForm().EnsureLoaded();
    program.Format = RaceFormat{};
    program.Format.IsLapRace = -1;
    program.Settings.LapBase = 0;
    // The race in memory has 60 laps a flag, with times from 10.01 to 10.60, while the file opened
    // below has 80 laps of flat times for three racers.
    for (int f = 1; f <= FlagCount; ++f) {
        program.Race.RacerAtRow[f] = static_cast<int16_t>(f);
        program.Racers.RacerName[f] = "Racer " + std::to_string(f);
        for (int l = 1; l <= 60; ++l)
            program.Race.LapTimesArray[f][static_cast<size_t>(l)] = 10.0f + static_cast<float>(l) / 100.0f;
        program.Race.LapCount[f] = 60;
    }
    // Two header lines come before the laps, each with a label cell first: empty on the line of
    // numbers, "Laps" on the line of names.
    std::string exported = "\r\n\t31\t52\t77\t\r\nLaps\tAnn\tBen\tCy\t\r\n";
    for (int lap = 1; lap <= 80; ++lap)
        exported += std::to_string(lap) + "\t10.00\t11.00\t12.00\t\r\n";
    fakes.folder.Write("Data/Laps Dec-16, 5-07.txt", exported);
    ui.answer = fakes.folder.File("Data/Laps Dec-16, 5-07.txt");
    // Held by reference, so each check reads the grid as the latest refresh left it.
    const Grid& g = program.ViewLapsObject().grdGrid;

    ui.messages.clear(); // the start-up's own
    std::vector<std::string> faults;
    // Queued before the menu click, since that call returns only after the modal window closes;
    // the steps run inside its event loop. Faults are gathered in a list and compared once the
    // call is back.
    QTimer::singleShot(200, [&] {
        RunEventsUntil([&] { return QApplication::activeModalWidget() != nullptr; }, 15000);
        auto* view = qobject_cast<LapTimesView*>(QApplication::activeModalWidget());
        if (view == nullptr) {
            // Any other modal window is closed here, or the menu call would go on waiting for it.
            faults.push_back("the lap-times window is not the modal window");
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        view->setGeometry(0, 0, 700, 420);
        RunEventsUntil([] { return false; }, 300);
        GridView* grid = view->Grid();
        const QPoint middle = grid->viewport()->mapToGlobal(grid->viewport()->rect().center());
        // The pointer rests over the grid; buttons 4 and 5 are the wheel turned up and down.
        XDoTool({"mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y())});
        auto wheel = [&](int button, int clicks) {
            XDoTool({"click", "--repeat", QString::number(clicks), QString::number(button)});
        };
        auto check = [&](const std::string& step) {
            RunEventsUntil([] { return false; }, 200);
            // The two fixed rows belong to the header above, so their copies in the scrolling body
            // must be hidden. The drawing checks rely on this, hence the early return.
            if (g.FixedRows() != 2 || !grid->isRowHidden(0) || !grid->isRowHidden(1) ||
                !grid->horizontalHeader()->isVisible()) {
                faults.push_back(step + ": the header rows are not fixed, or drawn again as scrolling rows");
                return;
            }
            const QImage shot = grid->grab().toImage();
            QHeaderView* top = grid->horizontalHeader();
            QHeaderView* left = grid->verticalHeader();
            // Header rows are taken as 16 pixels high: row 0 is looked for at y 0, row 1 at y 16.
            for (int header : {0, 1})
                if (!ShowsFixedCell(grid, shot, top->viewport(),
                                    QPoint(top->sectionViewportPosition(1), header * 16), g, header, 1))
                    faults.push_back(step + ": header row " + std::to_string(header) + " not drawn");
            // Up to five rows are checked from the top one: with row 7 on top, rows 7 to 11. An
            // empty top gives -1, which skips the loop and is reported by the test after it.
            const int first = grid->rowAt(0);
            for (int r = first; r >= 2 && r < first + 5; ++r) {
                const QPoint labelAt(0, left->sectionViewportPosition(r));
                const QPoint timesAt = grid->visualRect(grid->model()->index(r, 1)).topLeft();
                // Labels and times lie in separate viewports, so both positions are mapped to the
                // grid before their heights are compared.
                if (left->viewport()->mapTo(grid, labelAt).y() !=
                        grid->viewport()->mapTo(grid, timesAt).y() ||
                    !ShowsFixedCell(grid, shot, left->viewport(), labelAt, g, r, 0))
                    faults.push_back(step + ": the label of row " + std::to_string(r) + " is not beside it");
            }
            if (first < 2)
                faults.push_back(step + ": a header row scrolls with the laps");
        };
        // Scrolling first makes F5 refresh a grid that is no longer at its top.
        wheel(5, 2);
        XDoTool({"key", "F5"});
        check("Open Laps, F5");
        wheel(5, 3);
        // Row 2 is the first lap row, so a higher row on top proves that the laps moved.
        if (!RunEventsUntil([&] { return grid->rowAt(0) > 2; }, 15000))
            faults.push_back("the wheel did not scroll");
        check("wheel");
        XDoTool({"key", "F5"});
        check("F5 again");
        wheel(4, 1);
        check("wheel back");
        XDoTool({"key", "ctrl+q"});
        // Closing the window here lets the menu call return even when the key did not reach it.
        if (!RunEventsUntil([&] { return !view->isVisible(); }, 15000))
            view->close();
    });
    program.MainForm().mnuOpenLaps_Click();
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    EXPECT_FALSE(program.ViewLapsObject().Loaded()) << "Ctrl+Q closed the window";
}

} // namespace
} // namespace qv::test
