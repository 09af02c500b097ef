// The lap-times window's Save on the real window system adapter, after a practice run whose racers hold
// flags of their own choosing: its menus, file dialog and box driven by mouse and key events.
#include "../../engine/timing_input/timing_helpers.h"
#include "results_on_screen.h"

#include "race_results/view_laps_form.h"
#include "timing_input/decoder.h"
#include "ui/race_results/lap_times_view.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {
namespace {

class LapTimesOnScreen : public ResultsWindowsOnScreen {
protected:
    void SetUp() override {
        WriteSilentSoundOptions(fakes.folder);
        WritePracticeFormat(fakes.folder);
        StartProgram();
        mainView->show();
    }
    void TearDown() override { program->ViewLapsObject().Unload(); }

    // Practice with the roster's racers on their preferred flags 3 and 7, the only flags that lap.
    void PracticeOnFlagsThreeAndSeven() {
        program->RaceFormatForm();
        ASSERT_NE(program->Format.IsPractice, 0);
        program->Settings.LapBase = -1;
        SetMinimumLapText(*program, "2");
        LoadRosterLines(*program, fakes.folder, {"1000003 Gwendolyn;3", "1000007 Sven;7"});
        StartRaceNow(*program);
        const std::pair<const char*, const char*> passings[] = {
            {"1000007", "5.0"},  {"1000003", "6.0"},  {"1000007", "15.0"}, {"1000003", "17.0"},
            {"1000007", "26.0"}, {"1000003", "30.0"}, {"1000007", "36.0"}};
        for (const auto& [ID, seconds] : passings)
            ParseRecord(*program, PassingLine(ID, seconds));
        ASSERT_EQ(program->Race.LapCount[3], 2);
        ASSERT_EQ(program->Race.LapCount[7], 3);
        steps.boxes.clear();
    }
    static QMenuBar* MenuBarOf(QWidget& window) { return window.findChild<QMenuBar*>(); }
    static std::string Shown(QWidget& window, int row, int col) {
        const auto& grid = *static_cast<LapTimesView&>(window).Grid();
        return grid.model()->index(row, col).data().toString().toStdString();
    }
};

TEST_F(LapTimesOnScreen, PracticeSaveWritesEveryRacerTheWindowShowsWithNameAndLaps) {
    PracticeOnFlagsThreeAndSeven();
    struct Case {
        const char* sort; // the Sort menu's item clicked before Save, or none
        const char* file;
        const char* laps; // the lap rows of the file
    };
    const Case cases[] = {
        {nullptr, "Laps practice.txt",
         "RT\t6.00\t5.00\t\r\n1\t11.00\t10.00\t\r\n2\t13.00\t11.00\t\r\n3\t\t10.00\t\r\n"},
        {" By Lap Time", "Laps practice sorted.txt",
         "RT\t6.00\t5.00\t\r\n1\t11.00\t10.00\t\r\n2\t13.00\t10.00\t\r\n3\t\t11.00\t\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> shown;
        if (c.sort != nullptr)
            steps.Then("Lap Times", [&](QWidget& laps) { ClickMenuItem(MenuBarOf(laps), "Sort", c.sort); });
        steps
            .Then("Lap Times",
                  [&](QWidget& laps) {
                      shown = {Shown(laps, 1, 3), Shown(laps, 1, 7), Shown(laps, 3, 3), Shown(laps, 3, 7)};
                      ClickMenuItem(MenuBarOf(laps), "File", "Save");
                  })
            .Then("Save Laps File", [&](QWidget& dialog) { TypeFileName(dialog, c.file); })
            .Then("File Saved", PressEnter)
            .Then("Lap Times", [](QWidget& laps) { ClickMenuItem(MenuBarOf(laps), "File", "Exit"); });
        ClickMenuItem(mainView->menuBar(), "View Data", "Lap Times");
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return steps.Done() && !QApplication::activeModalWidget(); }, 20000));
        // The window shows the racers in the columns of their flags.
        EXPECT_EQ(shown, (std::vector<std::string>{"Gwendolyn", "Sven", "11.00", "10.00"}));
        ASSERT_TRUE(fakes.folder.Exists(std::string("Data/") + c.file));
        std::string expected = std::string("\r\n\t3\t7\t\r\nLaps\tGwendolyn\tSven\t\r\n") + c.laps;
        for (int row = 6; row < 20; ++row)
            expected += "\t\t\t\r\n";
        EXPECT_EQ(fakes.folder.Read(std::string("Data/") + c.file), expected);
        EXPECT_TRUE(steps.boxes.empty()) << steps.boxes.front();
        EXPECT_FALSE(program->Race.LapsUnsaved);
    }
}

} // namespace
} // namespace qv::test
