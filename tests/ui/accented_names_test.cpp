// Accented names through the real windows and boxes: a sound file name and a roster name show the same in
// the lists, labels, boxes and files, whether typed here (UTF-8) or read from an older 8-bit file.
#include "fakes.h"

#include "announcements/sound_form.h"
#include "announcements/sound_player.h"
#include "platform/qt_ui.h"
#include "platform/sdl_sound.h"
#include "race_control/main_form.h"
#include "race_setup/add_modify_form.h"
#include "race_setup/roster_editor_form.h"
#include "ui/announcements/announcement_views.h"
#include "ui/common/view_binding.h"
#include "ui/race_setup/race_setup_views.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

QT_BEGIN_NAMESPACE
// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace qv::test {
namespace {

template <typename W> W& Widget(QWidget& view, const char* name) {
    W* widget = view.findChild<W*>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
}

// Calls `step` with the modal window on top every few milliseconds, each call from a timer of its own so
// that a step which opens a box does not hold up the next; after 20 s every modal window is closed, so
// that a test never hangs on one.
class OnModal {
public:
    explicit OnModal(std::function<void(QWidget&)> step) : step_(std::move(step)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QTimer::singleShot(0, [this] {
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
                    step_(*modal);
            });
        });
        poll_.start(10);
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            ADD_FAILURE() << "a window was still open after 60 s";
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        watchdog_.start(60000);
    }

private:
    std::function<void(QWidget&)> step_;
    QTimer poll_, watchdog_;
};

void Click(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton);
}

void ClickItem(QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found[0]).center());
}

// Key presses carrying these characters, as a keyboard with them sends them to the focused widget.
void Type(QWidget& widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }
}

// The sound options file with every sound off and these overall-best and each-lap files.
std::string SoundOptions(const std::string& overallBestFile, const std::string& eachLapFile) {
    std::string text = "0\r\n0\r\n0\r\n\"" + overallBestFile + "\"\r\n\"" + eachLapFile +
                       "\"\r\n\"\"\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n0\r\n";
    for (int n = 0; n < 16; ++n)
        text += "#FALSE#\r\n";
    return text;
}

// A short silent wave file (22050 Hz, 16-bit mono), which the sound pool loads at start.
std::string SilentWave() {
    const auto le = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    const uint32_t data = 2 * 220;
    return "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) +
           le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

// "Café.wav" and "Ölfass.wav" as the file system spells them.
const char* const kCafe = "Caf\xC3\xA9.wav";
const char* const kOlfass = "\xC3\x96lfass.wav";

TEST(AccentedNames, ASoundFileNameShowsTheSameInTheListTheLabelTheMissingFileBoxAndTheFile) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestBench fakes;
    fakes.folder.Write("KSSound/KSSounds.dat", SoundOptions("", kCafe));
    fakes.folder.Write(std::string("KSSound/") + kOlfass, "not played here");
    fakes.folder.Write("KSSound/everylap.wav", SilentWave());
    QtUi ui;
    SdlAudioOutput audio;
    Platform platform = fakes.MakePlatform();
    platform.ui = &ui;
    platform.audio = &audio;
    platform.sound = nullptr; // the real sound pool, whose missing-file box is the adapter's
    Program program(fakes.folder.path(), platform);
    RegisterAnnouncementViews(ui, program);

    QString label, chosen;
    QStringList listed, boxes;
    int step = 0;
    OnModal drive([&](QWidget& modal) {
        if (auto* message = qobject_cast<QMessageBox*>(&modal)) {
            boxes << message->text();
            message->close();
            return;
        }
        if (step == 0) {
            ++step;
            label = Widget<QLabel>(modal, "lblSound1").text();
            Click(Widget<QPushButton>(modal, "cmdChange0"));
            QListWidget& files = Widget<QListWidget>(modal, "FileSounds");
            for (int i = 0; i < files.count(); ++i)
                listed << files.item(i)->text();
            ClickItem(files, QString::fromUtf8(kOlfass));
            chosen = Widget<QLabel>(modal, "lblSound0").text();
            // The each-lap sound names a file that is not there: its test reports it in a box.
            Click(Widget<QPushButton>(modal, "cmdTest1"));
        } else if (step == 1 && !boxes.isEmpty()) {
            ++step;
            Click(Widget<QPushButton>(modal, "cmdOk"));
        }
    });
    InitSoundPlayer(program);
    program.SoundForm().ShowModal();

    EXPECT_EQ(label, QString::fromUtf8("Caf\xC3\xA9.wav"));
    EXPECT_EQ(listed, (QStringList{"everylap.wav", QString::fromUtf8("\xC3\x96lfass.wav")}));
    EXPECT_EQ(chosen, QString::fromUtf8("\xC3\x96lfass.wav"));
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].startsWith("Error can't find file: ")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(QString::fromUtf8("/KSSound/Caf\xC3\xA9.wav"))) << boxes[0].toStdString();
    // Stored as the file system spells it, and found again.
    EXPECT_EQ(fakes.folder.Read("KSSound/KSSounds.dat"), SoundOptions(kOlfass, kCafe));
    EXPECT_EQ(program.SoundForm().lblSound[0].Caption, kOlfass);
    program.SoundForm().Unload();
}

TEST(AccentedNames, ARosterNameTypedOrReadFromAnOlderFileShowsTheSameInTheListTheBoxAndTheFile) {
    TestBench fakes;
    // An older roster with an 8-bit "Jörg", and one written by a UTF-8 editor with "Łukasz".
    const std::string older = "1000001 J\xF6rg\r\n1000002 \xC5\x81ukasz\r\n";
    fakes.folder.Write("Names/Racers_all.txt", older);
    QtUi ui;
    Platform platform = fakes.MakePlatform();
    platform.ui = &ui;
    Program program(fakes.folder.path(), platform);
    RegisterRaceSetupViews(ui, program);

    // "Zoë Ångström-Ćwik": Latin-1 letters and one beyond it.
    const QString typed = QString::fromUtf8("Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m-\xC4\x86wik");
    QString question;
    OnModal drive([&](QWidget& modal) {
        if (auto* message = qobject_cast<QMessageBox*>(&modal); message && question.isEmpty()) {
            question = message->text();
            // No to the question; a box of another kind (a fault) is closed as it comes.
            if (QAbstractButton* no = message->button(QMessageBox::No))
                no->click();
            else
                message->close();
        }
    });
    // The roster editor opens from its menu command, as a window beside the race screen.
    program.MainForm().mnuAddRacer_Click();
    QWidget* editor = ui.ViewOf(program.AddRacerObject());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    QListWidget& list = Widget<QListWidget>(*editor, "lstRacers");
    const auto items = [&] {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    };
    const QStringList before = items();
    Click(Widget<QPushButton>(*editor, "cmdAdd"));
    QWidget* dialog = ui.ViewOf(program.AddModifyIDNameObject());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Add Racer");
    Type(Widget<QLineEdit>(*dialog, "txtID"), "4321");
    Type(Widget<QLineEdit>(*dialog, "txtName"), typed);
    Click(Widget<QPushButton>(*dialog, "cmdOk"));
    EXPECT_FALSE(dialog->isVisible());
    const QStringList after = items();
    ClickItem(list, "1004321 " + typed);
    Click(Widget<QPushButton>(*editor, "cmdDelete"));
    Click(Widget<QPushButton>(*editor, "cmdOk"));
    EXPECT_FALSE(editor->isVisible());

    EXPECT_EQ(before, (QStringList{QString::fromUtf8("1000001 J\xC3\xB6rg"),
                                   QString::fromUtf8("1000002 \xC5\x81ukasz")}));
    EXPECT_EQ(after, QStringList(before) << "1004321 " + typed);
    EXPECT_EQ(question, "Delete 1004321 " + typed + "?");
    // The older lines keep their bytes; the typed name is stored in UTF-8, whole.
    EXPECT_EQ(fakes.folder.Read("Names/Racers_all.txt"), older + "1004321 " + Bytes(typed) + "\r\n");
    EXPECT_EQ(Bytes(typed), "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m-\xC4\x86wik");
}

} // namespace
} // namespace qv::test
