// The main window's Open dialogs on the real window system adapter: a pattern typed into the name box lists
// the files it matches, so that a report saved without an extension can be found by looking.
#include "results_on_screen.h"

#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"
#include "ui/race_results/lap_times_view.h"
#include "ui/race_results/summary_view.h"

#include <QApplication>
#include <QListView>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace qv::test {
namespace {

class OpenDialogs : public ResultsWindowsOnScreen {
protected:
    void SetUp() override {
        // A lap-times export and a summary export as Save names them, without an extension, and one report
        // with it.
        fakes.folder.Write("Data/Laps Dec-18, 5-30",
                           "\r\n\t1\t2\t\r\nLaps\tAnn\tBen\t\r\n1\t11.00\t12.00\t\r\n");
        fakes.folder.Write("Data/Sum_3 Lap Race", "3 Lap Race\r\npos\tName\tLaps\t\r\n 1 \tAnn\t 3 \t\r\n");
        fakes.folder.Write("Data/Sum_heat 2", "Heat 2\r\npos\tName\tLaps\t\r\n 1 \tDee\t 4 \t\r\n");
        fakes.folder.Write("Data/Sum-heat.txt", "Heat\r\npos\tName\tLaps\t\r\n 1 \tCy\t 2 \t\r\n");
        StartProgram();
        mainView->show();
        steps.boxes.clear();
    }
    void TearDown() override {
        program->SummaryObject().Unload();
        program->ViewLapsObject().Unload();
    }

    // The names the dialog's list shows in the folder it is in.
    static QStringList Listed(QWidget& dialog) {
        QStringList names;
        auto* list = dialog.findChild<QListView*>("listView");
        if (!list)
            return names;
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row)
            names << list->model()->index(row, 0, root).data().toString();
        return names;
    }
};

TEST_F(OpenDialogs, APatternTypedInTheNameBoxListsTheFilesItMatchesAndOneOfThemCanBeChosen) {
    struct Case {
        const char* menu;
        const char* pattern;
        const char* chosen;   // listed once the pattern is typed, not before
        const char* unlisted; // a file the pattern leaves out, or none
    };
    const Case cases[] = {
        {"Open Laps", "*", "Laps Dec-18, 5-30", nullptr},
        {"Open Summary", "*", "Sum_3 Lap Race", nullptr},
        {"Open Summary", "sum_?e*", "Sum_heat 2", "Sum-heat.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + ", " + c.pattern);
        QStringList before, after;
        bool stillOpen = false, answered = false;
        std::string laps; // a cell of the lap-times window, when the chosen file went there
        steps.Then("Open", [&](QWidget& dialog) {
            (void)QTest::qWaitFor([&] { return Listed(dialog).contains("Sum-heat.txt"); }, 15000);
            before = Listed(dialog);
            TypeFileName(dialog, c.pattern);
            // The list is refilled after the pattern is taken: wait for all it checks.
            (void)QTest::qWaitFor(
                [&] {
                    const QStringList listed = Listed(dialog);
                    return !dialog.isVisible() ||
                           (listed.contains(c.chosen) && !(c.unlisted && listed.contains(c.unlisted)));
                },
                15000);
            stillOpen = dialog.isVisible();
            after = Listed(dialog);
            if (stillOpen && after.contains(c.chosen))
                DoubleClickFile(dialog, c.chosen);
            else if (stillOpen)
                static_cast<QDialog&>(dialog).reject();
            answered = true;
        });
        if (std::string(c.menu) == "Open Laps") {
            steps.Then("Lap Times", [&](QWidget& window) {
                const auto& grid = *static_cast<LapTimesView&>(window).Grid();
                laps = grid.model()->index(1, 1).data().toString().toStdString();
                ClickMenuItem(window.findChild<QMenuBar*>(), "File", "Exit");
            });
        }
        ClickMenuItem(mainView->menuBar(), "File", c.menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered && !QApplication::activeModalWidget(); }, 20000));
        EXPECT_FALSE(before.contains(c.chosen))
            << "the list shows the filter's files before a pattern is typed";
        EXPECT_TRUE(stillOpen) << "Enter on a pattern keeps the dialog open";
        EXPECT_TRUE(after.contains(c.chosen)) << after.join(", ").toStdString();
        if (c.unlisted) {
            EXPECT_FALSE(after.contains(c.unlisted)) << after.join(", ").toStdString();
        }
        EXPECT_TRUE(steps.boxes.empty()) << steps.boxes.front();
        ASSERT_TRUE(steps.Done()) << "the chosen file opened no window";
        const std::string path = fakes.folder.File(std::string("Data/") + c.chosen);
        if (std::string(c.menu) == "Open Laps") {
            EXPECT_EQ(laps, "11.00") << "the chosen file's first lap row";
        } else {
            auto* summary = static_cast<SummaryView*>(ui.ViewOf(program->SummaryObject()));
            ASSERT_TRUE(summary && summary->isVisible());
            EXPECT_EQ(summary->windowTitle().toStdString(), path);
            program->SummaryObject().Unload();
        }
    }
}

} // namespace
} // namespace qv::test
