/*
 * Calls the main window's menu handlers directly and checks which window each one opens, whether
 * it is modal, and which menus are enabled before, during and after a race. The bench reports
 * modal forms through a callback and keeps modeless ones in a list, so the two kinds can be told
 * apart.
 */
#include "fakes.h"

#include "announcements/sound_form.h"
#include "info_windows/about_form.h"
#include "race_control/main_form.h"
#include "race_setup/options_form.h"
#include "race_setup/race_format_form.h"
#include "race_setup/roster_editor_form.h"
#include "race_setup/settings_form.h"
#include "timing_input/hits_form.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(Menus, EachItemOpensItsWindowModalOrModeless) {
    struct Case {
        void (frmKv40Timer::*handler)();
        std::string caption;
        bool modal;
    };
    const std::vector<Case> cases = {
        {&frmKv40Timer::mnuRace_Click, "  Race Format", true},
        {&frmKv40Timer::mnuHits_Click, "Hits", false},
        {&frmKv40Timer::mnuAddRacer_Click, "  KestriLon - Racers", false},
        {&frmKv40Timer::mnuSettings_Click, "  Settings", true},
        {&frmKv40Timer::mnuOptions_Click, "Options", true},
        {&frmKv40Timer::mnuSound_Click, "Sounds", true},
        {&frmKv40Timer::mnuAbout_Click, "About Quorvel690", true},
        // Without a start page the browser opens blank, its caption empty.
        {&frmKv40Timer::mnuWebSite_Click, "", true},
    };
    for (const Case& c : cases) {
        // A new bench for every case keeps windows opened by one handler out of the next one's
        // lists.
        TestBench bench;
        std::vector<std::string> modal;
        // The caption is recorded while the form is being shown, so it is the one the user would
        // see.
        bench.ui.onModal = [&](Form& form) { modal.push_back(form.Caption); };
        frmKv40Timer& main = bench.program->MainForm();
        (main.*c.handler)();
        if (c.modal) {
            EXPECT_EQ(modal, std::vector<std::string>{c.caption});
            EXPECT_TRUE(bench.ui.modeless.empty());
        } else {
            EXPECT_TRUE(modal.empty());
            ASSERT_EQ(bench.ui.modeless.size(), 1u) << c.caption;
            EXPECT_EQ(bench.ui.modeless[0]->Caption, c.caption);
            // Choosing it again brings the same window back.
            (main.*c.handler)();
            EXPECT_EQ(bench.ui.modeless.size(), 1u);
        }
    }
}

TEST(Menus, FileAndRaceFormatAreOffDuringARaceAndDiagnosticNeverOn) {
    TestBench bench;
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    program.Settings.InstantStart = -1;
    // A type and a length are both needed, or the click on Start would open the race-format dialog
    // instead of starting the race.
    program.Format.IsTimedRace = -1;
    program.Format.RaceMinutes = 5;
    EXPECT_FALSE(main.mnuDiagnostic.Enabled);
    EXPECT_TRUE(main.mnuWebSite.Enabled);
    main.cmdStart_Click();
    EXPECT_FALSE(main.mnuFile.Enabled);
    EXPECT_FALSE(main.mnuRaceFormat.Enabled);
    EXPECT_TRUE(main.mnuRaceSetting.Enabled);
    EXPECT_TRUE(main.mnuHelp.Enabled);
    // The second click aborts the running race, which asks first; the Yes lets it go through and
    // brings the two menus back.
    bench.ui.answers = {MsgResult::Yes};
    main.cmdStart_Click();
    EXPECT_TRUE(main.mnuFile.Enabled);
    EXPECT_TRUE(main.mnuRaceFormat.Enabled);
    EXPECT_FALSE(main.mnuDiagnostic.Enabled);
}

} // namespace
} // namespace qv::test
