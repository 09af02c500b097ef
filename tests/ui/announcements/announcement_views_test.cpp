// The announcement windows offscreen: what they show follows the forms, and clicks reach the handlers.
#include "fakes.h"

#include "announcements/countdown_form.h"
#include "announcements/sound_form.h"
#include "announcements/start_lights_form.h"
#include "platform/qt_ui.h"
#include "ui/announcements/announcement_views.h"
#include "ui/announcements/countdown_view.h"
#include "ui/announcements/sound_view.h"
#include "ui/announcements/start_lights_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// A missing widget is reported by name, but the expectation is not fatal: the null pointer still
// goes back to the caller, so each name must match an object name set in the view.
template <typename W> W* Find(QWidget& view, const char* name) {
    W* widget = view.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Sends the press straight to the widget and returns once its handlers have run, so a test can
// check the result on the next line. No release follows: what is tested must act on the press
// alone. `at` is in the widget's own coordinates.
void Press(QWidget* widget, Qt::MouseButton button, QPoint at = QPoint(5, 5)) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// In each leading group of three, the middle entry is the one set: the values 0, 1, 0, the name
// "Everylap.wav" and the flag #TRUE#. Of the 16 race sound lines only n = 9 is #TRUE#. A view that
// mixes up its indexes therefore shows the wrong widget checked.
std::string StoredFile() {
    std::string text =
        "0\r\n1\r\n0\r\n\"\"\r\n\"Everylap.wav\"\r\n\"\"\r\n#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n0\r\n";
    for (int n = 0; n < 16; ++n)
        text += n == 9 ? "#TRUE#\r\n" : "#FALSE#\r\n";
    return text;
}

// Goes the whole way round: stored file to form, form to widgets, clicks back to the form, then OK
// and a second look at the form once it has been unloaded.
TEST(SoundView, EditsMadeInTheWindowAreStoredByOk) {
    TestBench bench;
    // Both files are written before the form is first asked for, because the checks below expect
    // their contents without any further step.
    bench.folder.Write("KSSound/KSSounds.dat", StoredFile());
    bench.folder.Write("KSSound/Fanfare.wav", "x");
    Program& program = *bench.program;
    frmKv40Sound& form = program.SoundForm();
    form.ShowModal(); // the window system's part is the view below
    SoundView view(form);
    view.show();

    EXPECT_TRUE(Find<QCheckBox>(view, "chkPlay1")->isChecked());
    EXPECT_EQ(Find<QLabel>(view, "lblSound1")->text(), "Everylap.wav");
    EXPECT_TRUE(Find<QRadioButton>(view, "optBestLap")->isChecked());
    QListWidget* race = Find<QListWidget>(view, "lstRaceSounds");
    ASSERT_EQ(race->count(), 16);
    EXPECT_EQ(race->item(9)->checkState(), Qt::Checked);

    // Each edit moves away from what StoredFile() holds, so the values found after OK can't be
    // leftovers of the old file.
    Find<QCheckBox>(view, "chkPlay0")->click();
    Find<QRadioButton>(view, "optOverallBest")->click();
    EXPECT_FALSE(Find<QRadioButton>(view, "optBestLap")->isChecked());
    Find<QCheckBox>(view, "chkAnnouncer")->click();
    race->item(3)->setCheckState(Qt::Checked);
    Find<QPushButton>(view, "cmdChange0")->click();
    QListWidget* files = Find<QListWidget>(view, "FileSounds");
    EXPECT_FALSE(files->isHidden());
    // The folder also holds KSSounds.dat, so a count of 1 shows that the list leaves out files
    // that are not sounds.
    ASSERT_EQ(files->count(), 1);
    // Emitting the signal runs the choice without needing the item's place on the screen.
    emit files->itemClicked(files->item(0));
    EXPECT_EQ(Find<QLabel>(view, "lblSound0")->text(), "Fanfare.wav");
    EXPECT_EQ(Find<QLabel>(view, "lblSelectSound")->text(), "Select\nOverall Best Lap:");

    // A right click on a race sound plays it.
    Press(race->viewport(), Qt::RightButton, race->visualItemRect(race->item(8)).center());
    // The whole list is compared, so the edits and the file choice above must not have played
    // anything either.
    EXPECT_EQ(bench.sound.played, std::vector<std::string>{"Yellow Flag.wav"});

    Find<QPushButton>(view, "cmdOk")->click();
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(view.isVisible());
    // The form was unloaded by OK, so what it shows now has to come from what was stored. Entry 9
    // was never touched and must still be selected beside the new entry 3.
    frmKv40Sound& again = program.SoundForm();
    EXPECT_EQ(again.chkPlay[0].Value, 1);
    EXPECT_EQ(again.lblSound[0].Caption, "Fanfare.wav");
    EXPECT_TRUE(again.optOverallBest.Value);
    EXPECT_EQ(again.chkAnnouncer.Value, 1);
    EXPECT_TRUE(again.lstRaceSounds.Selected(3));
    EXPECT_TRUE(again.lstRaceSounds.Selected(9));
}

TEST(SoundView, RaceSoundsRunDownFourColumnsOfFourEachShownWhole) {
    TestBench bench;
    bench.folder.Write("KSSound/KSSounds.dat", StoredFile());
    frmKv40Sound& form = bench.program->SoundForm();
    form.ShowModal();
    SoundView view(form);
    // The empty size stands for the size the view opens with: isEmpty() skips the resize. The
    // second pass checks that the columns hold in a much larger window.
    for (const QSize size : {QSize(0, 0), QSize(1200, 700)}) {
        SCOPED_TRACE(size.width());
        view.show();
        if (!size.isEmpty())
            view.resize(size);
        // Lets pending show, resize and layout events run, since the item rectangles read below
        // depend on them.
        QApplication::processEvents();
        QListWidget* race = Find<QListWidget>(view, "lstRaceSounds");
        ASSERT_EQ(race->count(), 16);
        const QRect shown = race->viewport()->rect();
        for (int n = 0; n < 16; ++n) {
            SCOPED_TRACE(n);
            const QRect item = race->visualItemRect(race->item(n));
            EXPECT_TRUE(shown.contains(item)) << "no scrolling needed to reach an entry";
            EXPECT_GE(item.width(), race->sizeHintForIndex(race->model()->index(n, 0)).width())
                << "the text is not cut off";
            // Down the column first, then on into the next one.
            const QRect top = race->visualItemRect(race->item(n / 4 * 4));
            // For n = 6 the column starts at entry 6 / 4 * 4 = 4 and the row starts at entry 6 % 4
            // = 2, so entry 6 must share its left edge with 4 and its top edge with 2.
            const QRect left = race->visualItemRect(race->item(n % 4));
            EXPECT_EQ(item.left(), top.left());
            EXPECT_EQ(item.top(), left.top());
            // Equal edges alone would also hold if all entries lay on one spot, so neighbours must
            // differ strictly too: from n = 4 on against the column to the left, for n = 1 to 3
            // against the entry above. Entry 0 has neither.
            if (n >= 4) {
                EXPECT_GT(item.left(), race->visualItemRect(race->item(n - 4)).left());
            } else if (n > 0) {
                EXPECT_GT(item.top(), race->visualItemRect(race->item(n - 1)).top());
            }
        }
    }
}

TEST(CountdownView, TheDigitsFollowTheCountAndAClickOnThemOpensTheLights) {
    TestBench bench;
    Program& program = *bench.program;
    // Set before the form is shown, so that the count starts from this delay.
    program.Settings.StartDelay = 20;
    frmKv40Countdown& form = program.Countdown();
    form.ShowModal();
    CountdownView view(form);
    view.show();
    QLabel* digits = Find<QLabel>(view, "lblCountDown");
    EXPECT_EQ(digits->toolTip(), "To skip delay, click form or press \"Enter\" or \"Space bar\"");
    bench.timers.Advance(2000);
    EXPECT_EQ(digits->text(), "0:19");
    Find<QPushButton>(view, "cmdPauseDelay")->click();
    // The ampersand is Qt's mark for the shortcut letter; text() returns it as part of the string.
    EXPECT_EQ(Find<QPushButton>(view, "cmdPauseDelay")->text(), "&Continue Delay");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &escape); // does not close the countdown
    EXPECT_TRUE(form.Loaded());
    // The delay is still paused here, so a click must skip to the lights in that state too. It
    // lands on the label, not on the window around it.
    Press(digits, Qt::LeftButton);
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(program.Formula1Object().Loaded());
}

TEST(CountdownView, EnterAsTheWindowOpensSkipsToTheLights) {
    TestBench bench;
    Program& program = *bench.program;
    program.Settings.StartDelay = 20;
    frmKv40Countdown& form = program.Countdown();
    form.ShowModal();
    CountdownView view(form);
    view.show();
    // No timer has advanced yet, so the skip must work from the first moment. In a QDialog, Return
    // can also click a default button; here it must open the lights rather than pause the delay.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(program.Formula1Object().Loaded());
}

TEST(StartLightsView, FourRoundLightsShowTheSequence) {
    TestBench bench;
    Program& program = *bench.program;
    // Fixes the random value before the form is shown, so the light sequence takes the same time
    // in every run.
    bench.random.values = {0.0};
    frmKv40Formula1& form = program.Formula1();
    form.ShowModal();
    StartLightsView view(form);
    view.show();
    std::vector<LightWidget*> lights;
    for (int i = 0; i < 4; ++i)
        lights.push_back(Find<LightWidget>(view, ("Shape1_" + std::to_string(i)).c_str()));
    bench.timers.Advance(2000);
    EXPECT_EQ(lights[0]->Colour(), QColor(Qt::red));
    EXPECT_EQ(lights[1]->Colour(), QColor(Qt::red));
    EXPECT_NE(lights[2]->Colour(), QColor(Qt::red));
    // The press comes while the third light is not yet red; after a further 1000 all four must be
    // green.
    Press(&view, Qt::LeftButton);
    bench.timers.Advance(1000);
    for (LightWidget* light : lights)
        EXPECT_EQ(light->Colour(), QColor(Qt::green));
    // Checked before the last advance: the race timer has to be running at green, not only once
    // the window has gone.
    EXPECT_TRUE(bench.raceTimer.Enabled());
    bench.timers.Advance(1000);
    EXPECT_FALSE(view.isVisible());
}

// ViewOf() hands back a plain widget, so the cast checks the kind of view as well: a null result
// and a view registered for the wrong form both fail.
TEST(AnnouncementViews, EachWindowHasItsViewRegistered) {
    TestBench bench;
    Program& program = *bench.program;
    QtUi ui;
    RegisterAnnouncementViews(ui, program);
    EXPECT_NE(dynamic_cast<SoundView*>(ui.ViewOf(program.SoundFormObject())), nullptr);
    EXPECT_NE(dynamic_cast<CountdownView*>(ui.ViewOf(program.CountdownObject())), nullptr);
    EXPECT_NE(dynamic_cast<StartLightsView*>(ui.ViewOf(program.Formula1Object())), nullptr);
}

} // namespace
} // namespace qv::test
