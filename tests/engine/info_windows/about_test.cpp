/*
 * Opens the About window and the help file from the main window's handlers and checks, through the
 * bench's doubles, what the user gets to see.
 */
#include "fakes.h"

#include "info_windows/about_form.h"
#include "race_control/main_form.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(About, OpensModalFromTheMenuAndTheLogoOnlyWhileIdle) {
    TestBench bench;
    bench.folder.Write("images/kslogo245_77.jpg", "JFIF");
    Program& program = *bench.program;
    std::vector<std::string> opened;
    // Runs in place of the user while the window is modal; the OK click at its end closes it.
    bench.ui.onModal = [&](Form& form) {
        opened.push_back(form.Caption);
        auto& about = static_cast<frmKv40About&>(form);
        EXPECT_EQ(about.lblVersion.Caption, "Version 6.9.0");
        EXPECT_EQ(about.picLogo.Picture, bench.folder.File("images/kslogo245_77.jpg"));
        about.cmdOk_Click();
    };
    frmKv40Timer& main = program.MainForm();
    main.mnuAbout_Click();
    main.imgKestrlon_Click();
    // The start button's caption tells the logo click that a race is on, so the third click adds
    // nothing to the list.
    main.cmdStart.Caption = "Abort";
    main.imgKestrlon_Click();
    EXPECT_EQ(opened, (std::vector<std::string>{"About Quorvel690", "About Quorvel690"}));
    EXPECT_FALSE(program.AboutObject().Loaded());
}

TEST(About, MissingLogoLeavesThePictureEmpty) {
    TestBench bench;
    frmKv40About& about = bench.program->About();
    EXPECT_EQ(about.picLogo.Picture, "");
    EXPECT_EQ(about.Caption, "About Quorvel690");
}

TEST(Help, F1OpensTheIntroductionTopicOfTheHelpFile) {
    TestBench bench;
    // The shown entry joins file and topic with "::".
    bench.program->MainForm().mnuHelpContent_Click();
    ASSERT_EQ(bench.help.shown.size(), 1u);
    EXPECT_EQ(bench.help.shown[0], bench.folder.path() + "/Quorvel_help.chm::introduction.htm");
}

} // namespace
} // namespace qv::test
