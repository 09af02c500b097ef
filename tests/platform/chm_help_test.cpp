#include "platform/chm_help.h"

#include <QApplication>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The help file the build compiles into the program folder.
const std::string kHelpFile = QV_HELP_FILE;

TEST(ChmHelp, ReadsATopicOfTheBuiltHelpFile) {
    std::string page = ReadHelpTopic(kHelpFile, "introduction.htm");
    EXPECT_NE(page.find("Quorvel690 lap counter and race timer"), std::string::npos);
    EXPECT_NE(ReadHelpTopic(kHelpFile, "/keyboard.htm").find("Shift + Ctrl + B"), std::string::npos);
    EXPECT_EQ(ReadHelpTopic(kHelpFile, "missing.htm"), "");
    EXPECT_EQ(ReadHelpTopic(kHelpFile + ".gone", "introduction.htm"), "");
}

TEST(ChmHelp, ViewerShowsTheTopicAndMatchesTheFileNameWithoutCase) {
    ChmHelpViewer viewer;
    std::string differentCase =
        kHelpFile.substr(0, kHelpFile.size() - std::string("Quorvel_Help.chm").size()) + "Quorvel_help.chm";
    viewer.ShowTopic(differentCase, "introduction.htm");
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_TRUE(viewer.Window()->isVisible());
    EXPECT_TRUE(viewer.Window()->toPlainText().contains("Running a race"));
}

} // namespace
} // namespace qv
