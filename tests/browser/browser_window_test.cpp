// The browser window on a real web view: pages from a local web server and from files, typed addresses,
// an address nobody answers, the toolbar; opened from the Help menu's web-site command.
#include "fakes.h"
#include "page_server.h"
#include "x_events.h"

#include "info_windows/browser_form.h"
#include "platform/qt_timers.h"
#include "platform/qt_ui.h"
#include "race_control/main_form.h"
#include "ui/common/view_binding.h"
#include "ui/info_windows/browser_view.h"
#include "ui/race_control/race_control_views.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>

namespace qv::test {
namespace {

// A program on the real window system and window timers, with the other components faked.
struct BrowserBench {
    TestBench fakes;
    QtUi ui;
    QtTimerHost timers;
    std::unique_ptr<Program> program;
    BrowserBench() {
        Platform platform = fakes.MakePlatform();
        platform.ui = &ui;
        platform.timers = &timers;
        program = std::make_unique<Program>(fakes.folder.path(), platform);
        RegisterRaceControlViews(ui, *program);
    }
    frmKv40Browser& Form() { return program->BrowserObject(); }
    BrowserView& View() { return *qobject_cast<BrowserView*>(ui.ViewOf(Form())); }
    // Opens the window through the Help menu and runs `inside` once it is on screen; the window closes
    // after it, and after 60 s whatever happens, so that the test never hangs on it.
    void OpenFromHelpMenu(std::function<void(BrowserView&)> inside) {
        QTimer step, watchdog;
        step.setSingleShot(true);
        QObject::connect(&step, &QTimer::timeout, [&] {
            auto* view = qobject_cast<BrowserView*>(QApplication::activeModalWidget());
            if (!view || !view->isVisible()) {
                step.start(10);
                return;
            }
            inside(*view);
            view->close();
        });
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the browser window was still open after 60 s";
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        step.start(0);
        watchdog.start(60000);
        program->MainForm().mnuWebSite_Click();
    }
};

// Lets events run until `done` holds or the time is up; every caption seen meanwhile is recorded.
bool WaitFor(BrowserView& view, std::function<bool()> done, std::vector<QString>* captions = nullptr,
             int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (captions && (captions->empty() || captions->back() != view.windowTitle()))
            captions->push_back(view.windowTitle());
    }
    return true;
}

// The window is done loading: its timer has stopped and the caption shows `title`.
bool ShowsPage(BrowserBench& bench, BrowserView& view, const QString& title,
               std::vector<QString>* captions = nullptr) {
    return WaitFor(
        view, [&] { return !bench.Form().timTimer->Enabled() && view.windowTitle() == title; }, captions);
}

// Types an address into the address box and presses Enter, as a user does.
void TypeAddress(BrowserView& view, const QString& address) {
    QLineEdit* edit = view.Address()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, address);
    QTest::keyClick(edit, Qt::Key_Return);
}

TEST(BrowserWindow, LoadsServedAndTypedPagesAndGoesOnPastAnAddressNobodyAnswers) {
    PageServer server;
    server.AddPage("/one.htm", "Page one");
    server.AddPage("/two.htm", "Page two");
    BrowserBench bench;
    bench.fakes.folder.Write(StartPageFile, "\"" + server.Url("/one.htm").toStdString() + "\"\r\n");
    bench.fakes.folder.Write("local.htm",
                             "<html><head><title>Local page</title></head><body>here</body></html>");
    // A port nobody listens on.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    const QString nowhere = QString("http://127.0.0.1:%1/gone.htm").arg(closedPort);

    std::vector<QString> captions;
    bool inside = false;
    bench.OpenFromHelpMenu([&](BrowserView& view) {
        inside = true;
        ASSERT_TRUE(ShowsPage(bench, view, "Page one", &captions));
        EXPECT_EQ(view.Address()->currentText(), server.Url("/one.htm"));
        EXPECT_EQ(view.StatusPanel()->text(), "Done");

        TypeAddress(view, server.Url("/two.htm"));
        ASSERT_TRUE(ShowsPage(bench, view, "Page two", &captions));
        EXPECT_EQ(server.Requests("/two.htm"), 1);
        // The list keeps only the start address.
        ASSERT_EQ(view.Address()->count(), 1);
        EXPECT_EQ(view.Address()->itemText(0), server.Url("/one.htm"));

        const QString file = QUrl::fromLocalFile(Text(bench.fakes.folder.File("local.htm"))).toString();
        ASSERT_TRUE(file.startsWith("file:///"));
        TypeAddress(view, file);
        ASSERT_TRUE(ShowsPage(bench, view, "Local page", &captions));

        // No server: the web view's own error page, whose title becomes the caption.
        TypeAddress(view, nowhere);
        ASSERT_TRUE(WaitFor(
            view, [&] { return !bench.Form().timTimer->Enabled(); }, &captions));
        EXPECT_EQ(view.Web()->url().toString(), nowhere);
        EXPECT_NE(view.windowTitle(), "Local page");
        EXPECT_NE(view.windowTitle(), "Working...");
        EXPECT_EQ(view.windowTitle(), view.Web()->title());

        // ... and the window goes on: picking the start address from the list loads it again.
        QComboBox& box = *view.Address();
        box.showPopup();
        QAbstractItemView& list = *box.view();
        ASSERT_TRUE(WaitFor(view, [&] { return list.isVisible(); }));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(0, 0)).center());
        ASSERT_TRUE(ShowsPage(bench, view, "Page one", &captions));
        EXPECT_EQ(server.Requests("/one.htm"), 2);
    });
    EXPECT_TRUE(inside);
    EXPECT_FALSE(bench.Form().Loaded());
    // The caption read "Working..." while pages loaded.
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Working..."), captions.end());
}

TEST(BrowserWindow, TheToolbarButtonsDoNothing) {
    PageServer server;
    server.AddPage("/one.htm", "Page one");
    BrowserBench bench;
    bench.fakes.folder.Write(StartPageFile, "\"" + server.Url("/one.htm").toStdString() + "\"\r\n");
    bench.OpenFromHelpMenu([&](BrowserView& view) {
        ASSERT_TRUE(ShowsPage(bench, view, "Page one"));
        QList<QToolButton*> buttons = view.ToolBar()->findChildren<QToolButton*>();
        QStringList tips;
        for (QToolButton* button : buttons) {
            if (!button->defaultAction() || button->defaultAction()->objectName().isEmpty())
                continue;
            tips << button->toolTip();
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_EQ(tips, (QStringList{"Back", "Forward", "Stop", "Refresh", "Home", "Search"}));
        // Give a load that a button might have started the time to show.
        WaitFor(
            view, [] { return false; }, nullptr, 500);
        EXPECT_FALSE(bench.Form().timTimer->Enabled());
        EXPECT_EQ(view.windowTitle(), "Page one");
        EXPECT_EQ(view.Web()->url().toString(), server.Url("/one.htm"));
        EXPECT_EQ(server.Requests("/one.htm"), 1);
    });
}

TEST(BrowserWindow, TheShippedStartPageOpensFromTheProgramFolderAndAnEmptyOneOpensBlank) {
    BrowserBench bench;
    bench.fakes.folder.Write("Quorvel_Home.htm", "<html><head><title>Home here</title></head></html>");
    bench.fakes.folder.Write(StartPageFile, "\"Quorvel_Home.htm\"\r\n");
    bench.OpenFromHelpMenu([&](BrowserView& view) {
        ASSERT_TRUE(ShowsPage(bench, view, "Home here"));
        EXPECT_TRUE(view.Web()->url().isLocalFile());
    });
    // Opened again with an empty setting: a blank window, no page left over from before.
    bench.fakes.folder.Write(StartPageFile, "\"\"\r\n");
    bench.OpenFromHelpMenu([&](BrowserView& view) {
        WaitFor(
            view, [] { return false; }, nullptr, 300);
        EXPECT_EQ(view.windowTitle(), "");
        EXPECT_EQ(view.Address()->currentText(), "");
        EXPECT_EQ(view.Web(), nullptr);
    });
}

// Runs xdotool while the program's events go on, and lets what it made reach the windows.
void XDoTool(const QStringList& arguments) {
    ASSERT_EQ(RunCommand("xdotool", arguments), 0) << arguments.join(' ').toStdString();
    RunEventsUntil([] { return false; }, 300);
}

TEST(BrowserWindowOnX, AnAddressTypedWithRealKeysLoadsOnReturnAndOnKeypadEnter) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs real key events from an X server";
    PageServer server;
    // A title beyond Latin-1: the caption shows it whole.
    const QString cafe = QString::fromUtf8("Caf\xC3\xA9 \xE2\x80\x94 \xCE\xA9");
    server.AddPage("/cafe.htm", cafe);
    server.AddPage("/keypad.htm", "Keypad page");
    BrowserBench bench;
    // No start page: the window opens blank, and only a typed address can load anything.
    bench.fakes.folder.Write(StartPageFile, "\"\"\r\n");
    bench.OpenFromHelpMenu([&](BrowserView& view) {
        view.move(0, 0);
        view.activateWindow();
        ASSERT_TRUE(RunEventsUntil([&] { return view.isActiveWindow(); }, 15000));
        ASSERT_EQ(view.Web(), nullptr);
        // A real click into the address box, then the address typed and Return, all from the X server.
        QComboBox& box = *view.Address();
        const QPoint at = box.mapToGlobal(box.rect().center());
        XDoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        ASSERT_TRUE(RunEventsUntil([&] { return box.hasFocus() || box.lineEdit()->hasFocus(); }, 15000));
        XDoTool({"type", "--delay", "10", server.Url("/cafe.htm")});
        RunEventsUntil([&] { return box.currentText() == server.Url("/cafe.htm"); }, 15000);
        EXPECT_EQ(box.currentText(), server.Url("/cafe.htm"));
        EXPECT_EQ(server.Requests("/cafe.htm"), 0) << "typing alone loads nothing";
        XDoTool({"key", "Return"});
        EXPECT_TRUE(ShowsPage(bench, view, cafe)) << view.windowTitle().toStdString();
        EXPECT_EQ(server.Requests("/cafe.htm"), 1);

        // The keypad's Enter is Enter too.
        XDoTool({"key", "ctrl+a", "BackSpace"});
        XDoTool({"type", "--delay", "10", server.Url("/keypad.htm")});
        XDoTool({"key", "KP_Enter"});
        EXPECT_TRUE(ShowsPage(bench, view, "Keypad page")) << view.windowTitle().toStdString();
        EXPECT_EQ(server.Requests("/keypad.htm"), 1);
        EXPECT_EQ(server.Requests("/cafe.htm"), 1);
        // Typed addresses never join the list.
        EXPECT_EQ(box.count(), 0);
    });
}

// The box completes a typed beginning from its list, inline; Return loads the address the box shows.
TEST(BrowserWindowOnX, ReturnLoadsTheAddressTheBoxCompletedInline) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs real key events from an X server";
    PageServer server;
    server.AddPage("/two.htm", "Page two");
    BrowserBench bench;
    bench.fakes.folder.Write("Quorvel_Home.htm", "<html><head><title>Home here</title></head></html>");
    bench.fakes.folder.Write(StartPageFile, "\"Quorvel_Home.htm\"\r\n");
    bench.OpenFromHelpMenu([&](BrowserView& view) {
        view.move(0, 0);
        view.activateWindow();
        ASSERT_TRUE(RunEventsUntil([&] { return view.isActiveWindow(); }, 15000));
        ASSERT_TRUE(ShowsPage(bench, view, "Home here"));
        QComboBox& box = *view.Address();
        ASSERT_EQ(box.count(), 1);
        const QPoint at = box.mapToGlobal(box.rect().center());
        // Without --sync: the pointer may stand there already from a test before, and no motion would come.
        XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        ASSERT_TRUE(RunEventsUntil([&] { return box.hasFocus() || box.lineEdit()->hasFocus(); }, 15000));
        // Away from the start page first, so that coming back shows.
        XDoTool({"key", "ctrl+a", "BackSpace"});
        XDoTool({"type", "--delay", "10", server.Url("/two.htm")});
        XDoTool({"key", "Return"});
        ASSERT_TRUE(ShowsPage(bench, view, "Page two")) << view.windowTitle().toStdString();

        XDoTool({"key", "ctrl+a", "BackSpace"});
        XDoTool({"type", "--delay", "10", "Quorvel_H"});
        // The typed keys may reach a busy program late: wait for them, bounding only a hang.
        RunEventsUntil([&] { return box.currentText() == "Quorvel_Home.htm"; }, 15000);
        ASSERT_EQ(box.currentText(), "Quorvel_Home.htm") << "the box completed nothing inline";
        XDoTool({"key", "Return"});
        EXPECT_TRUE(ShowsPage(bench, view, "Home here")) << view.windowTitle().toStdString();
        EXPECT_EQ(view.Web()->url(), QUrl::fromLocalFile(Text(bench.fakes.folder.File("Quorvel_Home.htm"))));
        EXPECT_EQ(box.currentText(), "Quorvel_Home.htm");
    });
}

} // namespace
} // namespace qv::test
