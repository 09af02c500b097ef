// The results windows on the real window system adapter: their file dialogs, menus and boxes driven by key
// and mouse events.
#include "../modal_steps.h"
#include "fakes.h"

#include "platform/qt_ui.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"
#include "ui/common/guarded_application.h"
#include "ui/race_control/main_window_view.h"
#include "ui/race_results/race_results_views.h"
#include "ui/race_results/summary_view.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {
namespace {

// A program on the real window system adapter and the real results windows, the other components faked;
// the three-racer race is over.
class ResultsOnScreen : public ::testing::Test {
protected:
    TestBench fakes;
    QtUi ui;
    std::unique_ptr<Program> owned;
    Program* program = nullptr;
    std::unique_ptr<MainWindowView> mainView;
    ModalSteps steps;

    void SetUp() override {
        Platform platform = fakes.MakePlatform();
        platform.ui = &ui;
        owned = std::make_unique<Program>(fakes.folder.path(), platform);
        program = owned.get();
        mainView = std::make_unique<MainWindowView>(program->MainForm());
        ui.RegisterView(program->MainForm(), [this](Form&) { return mainView.get(); });
        RegisterRaceResultsViews(ui, *program);
        program->MainForm().EnsureLoaded(); // the start-up's boxes get Enter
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
        ASSERT_TRUE(QTest::qWaitFor([this] { return Summary() && Summary()->isVisible(); }, 5000));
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

TEST_F(ResultsOnScreen, AnOverflowingLapsCellSortsAsNoLapsThroughPositionAndAppend) {
    fakes.folder.Write("Data/Sum-big.txt", "Heat\r\npos\tName            \tLaps\tTime    \t\r\n"
                                           " 1 \tAnn\t1e999\t1:00.000\t\r\n 2 \tBen\t 4 \t1:01.000\t\r\n"
                                           " 3 \tCy\t 5 \t1:02.000\t\r\n");
    steps.Then("Open", [](QWidget& dialog) { TypeFileName(dialog, "Sum-big.txt"); });
    ClickMenuItem(mainView->menuBar(), "File", "Open Summary");
    ASSERT_TRUE(Summary() && Summary()->isVisible());
    ClickMenuItem(MenuBarOf(Summary()), "Sort", "Position");
    QTest::qWait(50);
    EXPECT_EQ(Cell(1, 1), "Cy");
    EXPECT_EQ(Cell(2, 1), "Ben");
    EXPECT_EQ(Cell(3, 1), "Ann") << "a number beyond a double reads as no laps, as the grid's sort reads it";
    EXPECT_EQ(Summary()->windowTitle().toStdString(), "Summary sorted by  Position");

    steps.Then("Open", [](QWidget& dialog) { TypeFileName(dialog, "Sum-big.txt"); });
    ClickMenuItem(MenuBarOf(Summary()), "File", "Append");
    QTest::qWait(50);
    EXPECT_TRUE(steps.Done());
    ASSERT_EQ(Summary()->Grid()->model()->rowCount(), 7);
    EXPECT_EQ(Cell(1, 1), "Cy");
    EXPECT_EQ(Cell(6, 1), "Ann");
    EXPECT_TRUE(steps.boxes.empty()) << steps.boxes.front();
    EXPECT_TRUE(mainView->isVisible());
}

} // namespace
} // namespace qv::test
