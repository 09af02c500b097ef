// The help window on a real X server: opened from the sound dialog's Help button, it takes clicks and keys
// while the dialog stays modal to the rest of the program.
#include "fakes.h"
#include "x_events.h"

#include "announcements/sound_form.h"
#include "platform/chm_help.h"
#include "platform/qt_ui.h"
#include "ui/announcements/announcement_views.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Runs xdotool with the arguments while the program's own events go on.
void XDoTool(const QStringList& arguments) {
    RunCommand("xdotool", arguments);
    RunEventsUntil([] { return false; }, 300); // the events reach the windows
}

// A real click of the X server's pointer at the middle of a widget.
void ClickOn(QWidget* widget, QRect area = QRect()) {
    if (area.isNull())
        area = widget->rect();
    const QPoint at = widget->mapToGlobal(area.center());
    XDoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

TEST(HelpOnX, HelpFromTheSoundDialogTakesClicksAndKeysWhileTheDialogStaysModal) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs real input from an X server";
    TestBench fakes;
    QFile built(QV_HELP_FILE);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    fakes.folder.Write("Quorvel_Help.chm", built.readAll().toStdString());
    WriteSilentSoundOptions(fakes.folder);
    QtUi ui;
    ChmHelpViewer help;
    Platform platform = fakes.MakePlatform();
    platform.ui = &ui;
    platform.help = &help;
    Program program(fakes.folder.path(), platform);
    RegisterAnnouncementViews(ui, program);

    // Another window of the program, which the modal dialog keeps waiting.
    QPushButton other("Other window");
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    other.setGeometry(820, 480, 180, 80);
    other.show();

    QWidget* dialog = nullptr;
    std::vector<std::string> pages; // the help page after each step
    bool stillModal = true;
    QTimer::singleShot(200, [&] {
        ASSERT_TRUE(RunEventsUntil([&] { return QApplication::activeModalWidget() != nullptr; }, 15000));
        dialog = QApplication::activeModalWidget();
        dialog->move(0, 0);
        RunEventsUntil([] { return false; }, 300);
        ClickOn(dialog->findChild<QPushButton*>("cmdHelp"));
        ASSERT_TRUE(RunEventsUntil([&] { return help.Window() && help.Window()->isVisible(); }, 15000));
        HelpWindow* window = help.Window();
        window->setGeometry(60, 40, 700, 420);
        RunEventsUntil([] { return false; }, 300);
        const auto page = [&] { return window->Browser()->source().path().toStdString(); };
        pages.push_back(page());

        // A click on an entry of the contents opens its page.
        QTreeWidgetItem* demo =
            window->Contents()->findItems("Demo mode", Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_NE(demo, nullptr);
        ClickOn(window->Contents()->viewport(), window->Contents()->visualItemRect(demo));
        RunEventsUntil([&] { return page() == "/demo.htm"; }, 15000);
        pages.push_back(page());
        // Alt+Left goes back.
        XDoTool({"key", "alt+Left"});
        RunEventsUntil([&] { return page() == "/introduction.htm"; }, 15000);
        pages.push_back(page());

        // The rest of the program still waits for the dialog.
        ClickOn(&other);
        stillModal = QApplication::activeModalWidget() == dialog && dialog->isVisible();
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    program.SoundForm().ShowModal();

    EXPECT_EQ(pages, (std::vector<std::string>{"/introduction.htm", "/demo.htm", "/introduction.htm"}));
    EXPECT_TRUE(stillModal);
    EXPECT_EQ(otherClicks, 0) << "a click outside the dialog and its help reaches nothing";
    EXPECT_FALSE(program.SoundFormObject().Loaded());
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_TRUE(help.Window()->isVisible()) << "the help stays open after the dialog closed";
    // Asked for again outside any dialog (F1 in the main window), it is a window of its own.
    help.ShowTopic(fakes.folder.File("Quorvel_Help.chm"), "racing.htm");
    EXPECT_EQ(help.Window()->parentWidget(), nullptr);
    EXPECT_TRUE(help.Window()->isVisible());
    EXPECT_EQ(help.Window()->Browser()->source().path(), "/racing.htm");
}

} // namespace
} // namespace qv::test
