// The minimum-lap warning on screen: its text shows whole, accents and descenders included, for names as
// long as the race screen shows, also when a longer warning follows a shorter one in the same window.
#include "fakes.h"

#include "platform/qt_ui.h"
#include "race_control/lap_counter.h"
#include "race_control/minimum_warning_form.h"
#include "race_control/race_reset.h"
#include "ui/common/view_binding.h"
#include "ui/race_control/minimum_warning_view.h"
#include "ui/race_control/race_control_views.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv::test {
namespace {

// How far a picture of the label stands off its background: the sum over all pixels of the difference
// from the background's grey.
double Ink(QLabel& label) {
    const QImage image = label.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    const int background = qGray(label.palette().color(QPalette::Window).rgb());
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            ink += std::abs(line[x] - background);
    }
    return ink;
}

// The ink the label's text has with all the room it could want: the same label, text, font and width, with
// room above and below; and once more with room to the right as well, for a word longer than the line.
double WholeInk(QLabel& shown, int extraWidth) {
    QLabel whole;
    whole.setFont(shown.font());
    whole.setPalette(shown.palette());
    whole.setAlignment(shown.alignment());
    whole.setWordWrap(shown.wordWrap());
    whole.setMargin(shown.margin());
    whole.setIndent(shown.indent());
    whole.setText(shown.text());
    whole.resize(shown.width() + extraWidth, shown.heightForWidth(shown.width() + extraWidth) + 400);
    return Ink(whole);
}

TEST(MinimumWarningView, TheTextShowsWholeForNamesAsLongAsTheRaceScreenShows) {
    TestBench fakes;
    WriteSilentSoundOptions(fakes.folder);
    QtUi ui;
    Platform platform = fakes.MakePlatform();
    platform.ui = &ui;
    Program program(fakes.folder.path(), platform);
    RegisterRaceControlViews(ui, program);
    SetMinimumLapText(program, "5");
    program.Settings.LapBase = 0;
    StartReset(program);

    // Short and long names, accents above and beyond Latin-1, descenders, one word longer than a line; the
    // longest as long as speech says a name (more than the race screen's name cell shows). The first
    // warnings stay on screen when the next comes, as a race makes them.
    const char* const names[] = {
        "Al",
        "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m-\xC4\x86wik",
        "Zoe Angstrom-Cwik",
        "Gwendolyn Montgomery-Pappagallo y Quijote Jiggetty",
        "Przybyszewska-Grzegorzewskiego-Wojciechowskiej",
        "\xC3\x89milie-Ga\xC3\xABlle \xC3\x98yg\xC3\xA5rd-\xC3\x87"
        "elik \xC5\xBBy\xC5\x82ka",
    };
    int32_t clock = 10000;
    int flag = 1;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        program.Racers.RacerName[flag] = name;
        CountLap(program, static_cast<int16_t>(flag), clock);        // the first crossing counts
        CountLap(program, static_cast<int16_t>(flag), clock + 3000); // under the 5 s minimum: warned
        clock += 4000;
        ++flag;
        QApplication::processEvents();
        auto* view = qobject_cast<MinimumWarningView*>(ui.ViewOf(program.MinimumWarningObject()));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 15000));
        QApplication::processEvents();
        QLabel& text = *view->Text();
        ASSERT_TRUE(text.text().contains(QString::fromUtf8(name))) << text.text().toStdString();
        ASSERT_TRUE(view->rect().contains(text.geometry())) << "the label stands out of its window";
        const double shown = Ink(text);
        const double whole = std::max(WholeInk(text, 0), WholeInk(text, 400));
        ASSERT_GT(whole, 0);
        // The marks cut off the capitals of one line are about two thousandths of the ink; the same text
        // laid out at another width differs by less than a ten-thousandth.
        EXPECT_GE(shown / whole, 0.9995)
            << "the label is " << text.width() << " x " << text.height() << " and shows only part of its ink";
    }
}

} // namespace
} // namespace qv::test
