/*
 * Builds a race screen view over the main form and reads back what its labels show. Values set in
 * the program's Racers and Race state go through UpdateRaceScreen to the form, and from there to
 * the QLabels that Texts collects. StartReset comes before the racer and lap values are set.
 */
#include "fakes.h"

#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "race_control/race_screen.h"
#include "ui/race_control/race_screen_view.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

QStringList Texts(const QWidget& view) {
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST(RaceScreenView, ShowsWhatTheFormHoldsAndScalesWithTheWindow) {
    TestBench bench;
    Program& program = *bench.program;
    program.Settings.LapBase = 0;
    StartReset(program);
    program.Racers.RacerName[3] = "Dana";
    program.Race.LapCount[3] = 4;
    // Milliseconds are shown as seconds rounded to two decimals: 12345 becomes 12.35.
    program.Race.LastLapMs[3] = 12345;
    UpdateRaceScreen(program);

    RaceScreenView view(program.MainForm());
    view.resize(1167, 530);
    view.show();
    QStringList texts = Texts(view);
    EXPECT_TRUE(texts.contains(" Dana"));
    EXPECT_TRUE(texts.contains("12.35"));
    EXPECT_TRUE(texts.contains("4"));

    // A later change of the form reaches the window.
    program.Race.LapCount[3] = 5;
    UpdateRaceScreen(program);
    EXPECT_TRUE(Texts(view).contains("5"));

    QLabel* name = nullptr;
    for (QLabel* label : view.findChildren<QLabel*>())
        if (label->text() == " Dana")
            name = label;
    ASSERT_NE(name, nullptr);
    const int smallWidth = name->width();
    view.resize(2334, 1060);
    // Two pixels of tolerance absorb rounding to whole widget sizes.
    EXPECT_NEAR(name->width(), smallWidth * 2, 2);
}

} // namespace
} // namespace qv::test
