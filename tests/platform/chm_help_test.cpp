/*
 * Tests the help reader and its window from the compiled file up to mouse clicks. The first tests
 * read pages and the contents list out of the help file the build makes, or out of a path that
 * holds no such file. The parser tests need no file: they hand sitemap text and system bytes
 * straight to the functions that decode them. The last test drives a viewer with made-up mouse
 * events and follows its page history, so its steps depend on each other's order.
 */
#include "fakes.h"
#include "platform/chm_help.h"
#include "read_faults.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The help file the build compiles into the program folder.
const std::string kHelpFile = QV_HELP_FILE;

TEST(ChmHelp, ReadsATopicOfTheBuiltHelpFile) {
    std::string page = ReadHelpTopic(kHelpFile, "introduction.htm");
    EXPECT_NE(page.find("Quorvel690 lap counter and race timer"), std::string::npos);
    // A page name is found with a leading slash as well as without one.
    EXPECT_NE(ReadHelpTopic(kHelpFile, "/keyboard.htm").find("Shift + Ctrl + B"), std::string::npos);
    // A missing page and a missing help file both give an empty string, so a caller cannot tell
    // them apart by the result.
    EXPECT_EQ(ReadHelpTopic(kHelpFile, "missing.htm"), "");
    EXPECT_EQ(ReadHelpTopic(kHelpFile + ".gone", "introduction.htm"), "");
}

// A help file made a named pipe that nothing writes to is no help file: nothing is read, and F1 does not
// wait for a writer.
TEST(ChmHelp, AHelpFileThatIsANamedPipeGivesNoTopicWithoutWaiting) {
    test::TempFolder folder;
    const test::IdlePipe pipe(folder.File("Quorvel_Help.chm"));
    // Must hold first: a path with nothing at it also gives an empty topic, and the check below
    // would then pass without any pipe.
    ASSERT_TRUE(pipe.Made());
    EXPECT_EQ(ReadHelpTopic(pipe.Path(), "introduction.htm"), "");
    EXPECT_FALSE(pipe.Waited()) << "the help reader waited for a writer on the pipe";
}

TEST(ChmHelp, ViewerShowsTheTopicAndMatchesTheFileNameWithoutCase) {
    ChmHelpViewer viewer;
    // Cuts the 16 characters of the file name off the path and appends the same name with a small
    // h. Where file names are case-sensitive, the viewer has to search the folder to find it.
    std::string differentCase =
        kHelpFile.substr(0, kHelpFile.size() - std::string("Quorvel_Help.chm").size()) + "Quorvel_help.chm";
    viewer.ShowTopic(differentCase, "introduction.htm");
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_TRUE(viewer.Window()->isVisible());
    EXPECT_TRUE(viewer.Window()->Browser()->toPlainText().contains("Running a race"));
}

TEST(ChmHelp, TheBuiltFileHasContentsNamingItsPages) {
    const std::vector<HelpContentsEntry> contents = ReadHelpContents(kHelpFile);
    // Stops the test here on a wrong count, since entries 0 and 2 are indexed below.
    ASSERT_EQ(contents.size(), 6u);
    EXPECT_EQ(contents[0].Name, "Quorvel690 lap counter");
    EXPECT_EQ(contents[0].Local, "introduction.htm");
    EXPECT_EQ(contents[0].Depth, 0);
    EXPECT_EQ(contents[2].Name, "Demo mode");
    for (const HelpContentsEntry& entry : contents) {
        SCOPED_TRACE(entry.Name);
        EXPECT_NE(ReadHelpTopic(kHelpFile, entry.Local), "") << "the page is in the file";
        // Comparing addresses picks out the first entry: it alone is at depth 0, the other five
        // lie one level below it.
        EXPECT_EQ(entry.Depth, &entry == &contents[0] ? 0 : 1);
    }
    EXPECT_TRUE(ReadHelpContents(kHelpFile + ".gone").empty());
}

TEST(ChmHelp, TheDemoPageSaysDemoModeComesOnlyFromTheOperator) {
    const std::string page = ReadHelpTopic(kHelpFile, "demo.htm");
    // An empty page would pass this check too; the two searches after it show that the page was
    // really read.
    EXPECT_EQ(page.find("falls back"), std::string::npos);
    EXPECT_NE(page.find("never switches to demo mode by itself"), std::string::npos);
    EXPECT_NE(page.find("<b>No</b> races in demo mode"), std::string::npos);
}

TEST(HelpContents, SitemapEntriesWithTheirDepth) {
    struct Case {
        const char* name;
        std::string sitemap;
        std::vector<std::string> expected; // depth, name and page of each entry
    };
    // Depth counts the lists open around an entry, less one, and does not go below 0: "Inner" sits
    // in two lists and gets 1, "Next" follows the inner list's end and gets 0, and "A" after two
    // stray closings still gets 0. An object cut off before its end yields no entry.
    const Case cases[] = {
        {"nested lists",
         "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Top\"><param name=\"Local\" "
         "value=\"a.htm\"></OBJECT><UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" "
         "value=\"Inner\"><param name=\"Local\" value=\"b.htm\"></OBJECT></UL><LI><OBJECT "
         "type=\"text/sitemap\"><param name=\"Name\" value=\"Next\"><param name=\"Local\" "
         "value=\"c.htm\"></OBJECT></UL>",
         {"0 Top a.htm", "1 Inner b.htm", "0 Next c.htm"}},
        {"lower case, single quotes, bare values, entities",
         "<ul><li><object type='TEXT/SITEMAP'><param name=name value='Laps &amp; times'><param name=local "
         "value=laps.htm></object></ul>",
         {"0 Laps & times laps.htm"}},
        {"a heading without a page; other objects skipped",
         "<object type=\"text/site properties\"><param name=\"Name\" value=\"x\"></object><ul><li><object "
         "type=\"text/sitemap\"><param name=\"Name\" value=\"Heading\"></object></ul>",
         {"0 Heading "}},
        {"cut off inside a tag",
         "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Lost",
         {}},
        {"stray closing lists",
         "</ul></ul><object type=\"text/sitemap\"><param name=\"Name\" value=\"A\"></object>",
         {"0 A "}},
        {"no tags at all", "plain text", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        for (const HelpContentsEntry& e : ParseSitemap(c.sitemap))
            got.push_back(std::to_string(e.Depth) + " " + e.Name + " " + e.Local);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(HelpContents, TheContentsFileIsTheSystemEntryWithCodeZero) {
    // Builds one entry: a two-byte code, a two-byte data length, both low byte first, then the
    // data. The high bytes are fixed at 0, so the data may be at most 255 bytes long.
    auto entry = [](int code, const std::string& data) {
        std::string bytes = {static_cast<char>(code), 0, static_cast<char>(data.size()), 0};
        return bytes + data;
    };
    // The length is given because the literal holds NUL bytes; without it the string would end
    // after its first byte.
    const std::string version("\x03\0\0\0", 4);
    // The wanted entry comes second, so the reader has to step over 4 + 10 bytes of the first one.
    // The NUL that ends the stored name is not part of the result.
    EXPECT_EQ(ContentsFileOfSystem(version + entry(2, std::string("intro.htm\0", 10)) +
                                   entry(0, std::string("Help.hhc\0", 9))),
              "Help.hhc");
    EXPECT_EQ(ContentsFileOfSystem(version + entry(3, "Title")), "") << "no contents file named";
    // The 8 bytes kept are the 4-byte header and "Help", while the header still announces 8 bytes
    // of data; the partial name is not returned.
    EXPECT_EQ(ContentsFileOfSystem(version + entry(0, "Help.hhc").substr(0, 8)), "") << "cut short";
    EXPECT_EQ(ContentsFileOfSystem(""), "");
}

// A click with the left button at a point of the widget.
void Click(QWidget* widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // In a release event the button that changed is the left one, but none is held any more, hence
    // NoButton as the state.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), widget->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    // Lets events queued by the click run before the caller checks the result.
    QApplication::processEvents();
}

QTreeWidgetItem* ContentsItem(HelpWindow& window, const QString& name) {
    // The search must be recursive, because all pages but the first are child items.
    const QList<QTreeWidgetItem*> found =
        window.Contents()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

TEST(ChmHelpWindow, ContentsAndLinksOpenPagesThatBackAndForwardRetrace) {
    ChmHelpViewer viewer;
    viewer.ShowTopic(kHelpFile, "introduction.htm");
    // The window and its browser are used up to the end, after the second ShowTopic too, so the
    // test relies on the viewer keeping the same window.
    HelpWindow& window = *viewer.Window();
    HelpBrowser* page = window.Browser();
    QApplication::processEvents();
    ASSERT_TRUE(window.Contents()->isVisible());
    ASSERT_EQ(window.Contents()->topLevelItemCount(), 1);
    EXPECT_EQ(window.Contents()->topLevelItem(0)->childCount(), 5);
    EXPECT_EQ(window.Contents()->currentItem(), ContentsItem(window, "Quorvel690 lap counter"));
    EXPECT_FALSE(window.BackButton()->isEnabled());

    // A link in the page.
    QTextCursor link = page->document()->find("Keyboard commands");
    ASSERT_FALSE(link.isNull());
    // Puts the cursor two characters into the link's text and drops the selection, so that the
    // rectangle taken next lies inside the link.
    link.setPosition(link.selectionStart() + 2);
    Click(page->viewport(), page->cursorRect(link).center());
    EXPECT_EQ(page->source().path(), "/keyboard.htm");
    EXPECT_TRUE(page->toPlainText().contains("Shift + Ctrl + B"));
    EXPECT_EQ(window.Contents()->currentItem(), ContentsItem(window, "Keyboard commands"));

    // An entry of the contents.
    QTreeWidgetItem* demo = ContentsItem(window, "Demo mode");
    ASSERT_NE(demo, nullptr);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the tree itself.
    Click(window.Contents()->viewport(), window.Contents()->visualItemRect(demo).center());
    EXPECT_EQ(page->source().path(), "/demo.htm");

    // The history is now introduction, keyboard, demo: two steps back reach its start, and two
    // forward its end, where the matching button goes disabled.
    window.BackButton()->click();
    EXPECT_EQ(page->source().path(), "/keyboard.htm");
    window.BackButton()->click();
    EXPECT_EQ(page->source().path(), "/introduction.htm");
    EXPECT_FALSE(window.BackButton()->isEnabled());
    EXPECT_EQ(window.Contents()->currentItem(), ContentsItem(window, "Quorvel690 lap counter"));
    ASSERT_TRUE(window.ForwardButton()->isEnabled());
    window.ForwardButton()->click();
    window.ForwardButton()->click();
    EXPECT_EQ(page->source().path(), "/demo.htm");
    EXPECT_FALSE(window.ForwardButton()->isEnabled());

    // Help asked for again shows the topic asked for, and Back returns to where the reader was.
    viewer.ShowTopic(kHelpFile, "introduction.htm");
    EXPECT_EQ(page->source().path(), "/introduction.htm");
    window.BackButton()->click();
    EXPECT_EQ(page->source().path(), "/demo.htm");
}

} // namespace
} // namespace qv
