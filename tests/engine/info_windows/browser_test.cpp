// The browser window's handlers, driven through a web view double.
#include "fakes.h"

#include "info_windows/browser_form.h"
#include "info_windows/web_view.h"
#include "race_control/main_form.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// A web view whose page loads until the test finishes it.
class FakeWebView : public WebView {
public:
    // Loading does not finish by itself, and the title of the previous page stays readable
    // meanwhile, as the tests need to tell a busy view from a loaded one.
    void Navigate(const std::string& address) override {
        navigated.push_back(address);
        busy = true;
    }
    std::string LocationName() override { return title; }
    bool Busy() override { return busy; }
    // The page arrives: not busy any more, with this title.
    void Finish(const std::string& pageTitle) {
        busy = false;
        title = pageTitle;
    }
    // Keeps every address in order, so a test can check both the last one and that nothing extra
    // was loaded.
    std::vector<std::string> navigated;
    std::string title;
    bool busy = false;
};

struct BrowserBench : TestBench {
    // Opens the window from the Help menu the way the program does; `inside` runs while it is shown.
    void Open(std::function<void(frmKv40Browser&)> inside) {
        // The source has to be in place before the menu click, because the window asks for its
        // view while it opens.
        program->BrowserObject().WebViewSource = [this] { return &web; };
        // The handler stays installed until the next Open replaces it, and holds its own copy of
        // `inside`.
        ui.onModal = [inside](Form& form) { inside(static_cast<frmKv40Browser&>(form)); };
        program->MainForm().mnuWebSite_Click();
    }
    // Call it before Open; the tests pass the line with its quotes and line end, as it stands in
    // the file.
    void SetStartPage(const std::string& line) { folder.Write(StartPageFile, line); }
    FakeWebView web;
};

TEST(Browser, LoadsTheStartPageShowingWorkingUntilTheTitleArrives) {
    BrowserBench bench;
    bench.SetStartPage("\"http://127.0.0.1:8080/home.htm\"\r\n");
    bench.Open([&](frmKv40Browser& browser) {
        EXPECT_EQ(browser.StartingAddress, "http://127.0.0.1:8080/home.htm");
        EXPECT_EQ(browser.cboAddress.Text, "http://127.0.0.1:8080/home.htm");
        EXPECT_EQ(browser.cboAddress.List, std::vector<std::string>{"http://127.0.0.1:8080/home.htm"});
        // The page was already requested by the time the modal window is shown.
        EXPECT_EQ(bench.web.navigated, std::vector<std::string>{"http://127.0.0.1:8080/home.htm"});
        EXPECT_EQ(browser.Caption, "");
        ASSERT_TRUE(browser.timTimer->Enabled());
        EXPECT_EQ(browser.timTimer->Interval(), 5);

        // The caption is set by the timer, not by the navigation, so it stays empty until the
        // first interval of 5 has passed.
        bench.timers.Advance(5);
        EXPECT_EQ(browser.Caption, "Working...");
        // Ten more intervals with the view still busy change nothing and leave the timer running.
        bench.timers.Advance(50);
        EXPECT_EQ(browser.Caption, "Working...");

        bench.web.Finish("Track home");
        // Finishing the page does not touch the window; the next tick sees the view idle, copies
        // the title and switches the timer off.
        bench.timers.Advance(5);
        EXPECT_EQ(browser.Caption, "Track home");
        EXPECT_FALSE(browser.timTimer->Enabled());
        // The timer stays off: a later title reaches the caption only through the download event.
        bench.web.title = "Renamed";
        bench.timers.Advance(50);
        EXPECT_EQ(browser.Caption, "Track home");
        browser.brwWebBrowser_DownloadComplete();
        EXPECT_EQ(browser.Caption, "Renamed");
    });
}

TEST(Browser, WithoutAStartPageTheWindowOpensBlank) {
    // A missing setting file and an empty setting alike.
    for (bool withFile : {false, true}) {
        BrowserBench bench;
        if (withFile)
            bench.SetStartPage("\"\"\r\n");
        // The expectations live in the callback, so without this flag a window that failed to open
        // would pass unnoticed.
        bool shown = false;
        bench.Open([&](frmKv40Browser& browser) {
            shown = true;
            EXPECT_EQ(browser.StartingAddress, "");
            EXPECT_EQ(browser.cboAddress.Text, "");
            EXPECT_TRUE(browser.cboAddress.List.empty());
            EXPECT_FALSE(browser.timTimer->Enabled());
            EXPECT_EQ(browser.Caption, "");
            // Time is let pass to show that no timer puts "Working..." into the caption of a blank
            // window.
            bench.timers.Advance(100);
            EXPECT_EQ(browser.Caption, "");
        });
        EXPECT_TRUE(shown);
        EXPECT_TRUE(bench.web.navigated.empty()) << withFile;
    }
}

TEST(Browser, EnterInTheAddressBoxLoadsTheTypedAddressOtherKeysDoNot) {
    BrowserBench bench;
    bench.SetStartPage("\"Quorvel_Home.htm\"\r\n");
    bench.Open([&](frmKv40Browser& browser) {
        // The start page is finished first so that the timer is off; finding it on later then
        // proves that Enter started it.
        bench.web.Finish("Home");
        bench.timers.Advance(5);
        ASSERT_EQ(browser.Caption, "Home");

        browser.cboAddress.Text = "file:///tmp/second.htm";
        // A letter, a line feed and Escape: the line feed shows that just the carriage return, 13,
        // counts as Enter.
        for (int16_t key : {int16_t('a'), int16_t(10), int16_t(27)}) {
            int16_t keyAscii = key;
            browser.cboAddress_KeyPress(keyAscii);
        }
        // The one entry is the start page.
        EXPECT_EQ(bench.web.navigated.size(), 1u);
        EXPECT_FALSE(browser.timTimer->Enabled());

        int16_t enter = 13;
        browser.cboAddress_KeyPress(enter);
        EXPECT_EQ(bench.web.navigated.back(), "file:///tmp/second.htm");
        EXPECT_TRUE(browser.timTimer->Enabled());
        bench.timers.Advance(5);
        // The view still holds the title "Home" here, so the caption follows the busy state before
        // the title.
        EXPECT_EQ(browser.Caption, "Working...");
        bench.web.Finish("Second");
        bench.timers.Advance(5);
        EXPECT_EQ(browser.Caption, "Second");
        // The list keeps only the start address.
        EXPECT_EQ(browser.cboAddress.List, std::vector<std::string>{"Quorvel_Home.htm"});

        // Picking from the list loads the address in the box.
        browser.cboAddress.Text = browser.cboAddress.List[0];
        // The handler takes the address from the text, which the test has set itself as a real
        // pick would.
        browser.cboAddress_Click();
        EXPECT_EQ(bench.web.navigated, (std::vector<std::string>{"Quorvel_Home.htm", "file:///tmp/second.htm",
                                                                 "Quorvel_Home.htm"}));
    });
}

TEST(Browser, StatusTextReachesThePanelAndTheView) {
    BrowserBench bench;
    int changes = 0;
    struct Counter : FormObserver {
        int& n;
        explicit Counter(int& count) : n(count) {}
        void FormChanged() override { ++n; }
        void FormHidden() override {}
    } counter(changes);
    bench.Open([&](frmKv40Browser& browser) {
        browser.AddObserver(&counter);
        browser.brwWebBrowser_StatusTextChange("http://127.0.0.1/next.htm");
        EXPECT_EQ(browser.StatusBar1Panel1, "http://127.0.0.1/next.htm");
        // One status text gives exactly one notice to the observers.
        EXPECT_EQ(changes, 1);
        browser.brwWebBrowser_StatusTextChange("");
        EXPECT_EQ(browser.StatusBar1Panel1, "");
        // Removed while the window is still open, so the counter, a local of this test, is not
        // called when it closes.
        browser.RemoveObserver(&counter);
    });
}

TEST(Browser, ToolbarHoldsItsSixButtonsAndNothingNavigatesWithoutTheAddressBox) {
    BrowserBench bench;
    bench.Open([&](frmKv40Browser& browser) {
        const char* const keys[] = {"Back", "Forward", "Stop", "Refresh", "Home", "Search"};
        // The loop runs to the toolbar's own size, so `keys` must hold at least as many entries,
        // in toolbar order.
        for (size_t i = 0; i < browser.tbToolBar.size(); ++i) {
            EXPECT_EQ(browser.tbToolBar[i].Key, keys[i]);
            EXPECT_EQ(browser.tbToolBar[i].ToolTipText, keys[i]);
            // A button's image is a name that has to be present in the icon list, or the button
            // would have no picture to show.
            EXPECT_NE(std::find(browser.imlIcons.begin(), browser.imlIcons.end(), browser.tbToolBar[i].Image),
                      browser.imlIcons.end());
        }
    });
    EXPECT_TRUE(bench.web.navigated.empty());
}

TEST(Browser, ResizeKeepsTheWebViewInsideTheWindow) {
    BrowserBench bench;
    bench.Open([&](frmKv40Browser& browser) {
        // A margin of 100 is taken off both sides: 9000 gives 8900 and 6000 gives 5900.
        browser.ScaleWidth = 9000;
        browser.ScaleHeight = 6000;
        browser.Form_Resize();
        EXPECT_EQ(browser.brwWebBrowserWidth, 8900);
        EXPECT_EQ(browser.brwWebBrowserHeight, 5900);
        // Lower than the margin: the height that cannot be set stays, the width follows.
        browser.ScaleWidth = 7000;
        // 50 less the margin of 100 would be -50, so the height keeps 5900 while the width still
        // becomes 7000 - 100 = 6900.
        browser.ScaleHeight = 50;
        browser.Form_Resize();
        EXPECT_EQ(browser.brwWebBrowserWidth, 6900);
        EXPECT_EQ(browser.brwWebBrowserHeight, 5900);
    });
}

TEST(Browser, ClosedWhileLoadingItsTimerStopsAndTheNextOpenLoadsAgain) {
    BrowserBench bench;
    bench.SetStartPage("\"http://127.0.0.1:9/\"\r\n");
    bench.Open([&](frmKv40Browser& browser) {
        bench.timers.Advance(5);
        EXPECT_EQ(browser.Caption, "Working...");
        // Closed from inside its own modal callback with the page unfinished; a timer left running
        // would tick for a closed window.
        browser.Unload();
        EXPECT_FALSE(browser.timTimer->Enabled());
    });
    // The same form object opens again: the old "Working..." is gone and the start page is
    // requested a second time.
    bench.Open([&](frmKv40Browser& browser) {
        EXPECT_EQ(browser.Caption, "");
        EXPECT_TRUE(browser.timTimer->Enabled());
    });
    EXPECT_EQ(bench.web.navigated, (std::vector<std::string>{"http://127.0.0.1:9/", "http://127.0.0.1:9/"}));
}

TEST(Browser, WithoutAWebViewTheWindowStillOpensAndEnterGoesOn) {
    // A plain TestBench sets no WebViewSource, so the window has no view to navigate.
    TestBench bench;
    bench.folder.Write(StartPageFile, "\"http://127.0.0.1/\"\r\n");
    bench.ui.onModal = [](Form& form) {
        auto& browser = static_cast<frmKv40Browser&>(form);
        EXPECT_EQ(browser.cboAddress.Text, "http://127.0.0.1/");
        int16_t enter = 13;
        // Enter and the download event both reach for the view, so each has to cope with its
        // absence; the caption stays empty.
        browser.cboAddress_KeyPress(enter);
        browser.brwWebBrowser_DownloadComplete();
        EXPECT_EQ(browser.Caption, "");
        browser.Unload();
    };
    bench.program->MainForm().mnuWebSite_Click();
    EXPECT_FALSE(bench.program->BrowserObject().Loaded());
}

} // namespace
} // namespace qv::test
