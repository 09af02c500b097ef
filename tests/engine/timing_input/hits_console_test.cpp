/*
 * Checks the hits window and the command console through the forms' own controls and click
 * handlers. The hits grid is a copy of the program's hit statistics, redrawn one flag's row at a
 * time. A line typed into the console takes the same path as one from the interface, through the
 * decoder to the lap counter and then to that grid.
 */
#include "../race_control/race_fixture.h"

#include "timing_input/hits_form.h"
#include "timing_input/send_command_form.h"

namespace qv::test {
namespace {

class HitsAndConsole : public RaceTest {};

TEST_F(HitsAndConsole, HitsWindowShowsTheStatisticsAndResetKeepsTheLastHits) {
    frmHits& hits = program.Hits();
    EXPECT_EQ(hits.grdHits.TextMatrix(0, 0), "ID");
    EXPECT_EQ(hits.grdHits.TextMatrix(0, 4), "1 Hits");
    EXPECT_EQ(hits.grdHits.TextMatrix(9, 0), "9");
    EXPECT_EQ(hits.grdHits.ColWidth(0), 500);
    EXPECT_EQ(hits.grdHits.ColWidth(2), 750);
    HitStatistics& s = program.HitStats;
    s.LastHits[5] = 2, s.MinHits[5] = 2, s.MaxHits[5] = 2, s.TwoHitCount[5] = 1;
    hits.DisplayHits(5);
    std::vector<std::string> row;
    // Row 5 belongs to flag 5; the columns run last, minimum and maximum hits, then the counts of
    // passings with one, two and three hits.
    for (int c = 1; c <= 6; ++c)
        row.push_back(hits.grdHits.TextMatrix(5, c));
    EXPECT_EQ(row, (std::vector<std::string>{"2", "2", "2", "0", "1", "0"}));
    // The reset works on the statistics and does not redraw the grid, so the old count is still on
    // show below.
    hits.Command1_Click();
    EXPECT_EQ(s.LastHits[5], 2);
    EXPECT_EQ(s.MaxHits[5], 0);
    EXPECT_EQ(s.TwoHitCount[5], 0);
    EXPECT_EQ(hits.grdHits.TextMatrix(5, 5), "1") << "the grid shows the new values from the next passing";
}

TEST_F(HitsAndConsole, ConsoleLineIsCountedLikeARealPassing) {
    StartRace(-1);
    frmSendCommand& console = program.SendCommand();
    EXPECT_EQ(console.Caption, "Send Command");
    // Without tabs there are no fields to read, so the line is dropped and every flag stays at -1,
    // not yet crossed.
    console.txtWrite.Text = "garbage without tabs";
    console.cmdWrite_Click();
    for (int f = 1; f <= FlagCount; ++f)
        EXPECT_EQ(race.LapCount[f], -1);
    // A passing typed without a line end, as the interface would send it.
    console.txtWrite.Text = " @\t202\t0\t1234567\t12.50\t2";
    console.cmdWrite_Click();
    EXPECT_EQ(program.FlagID[1], "1234567");
    EXPECT_EQ(race.LapCount[1], 0);
    EXPECT_EQ(race.RaceTimeMs[1], 12500);
    EXPECT_EQ(program.HitStats.LastHits[1], 2);
    EXPECT_EQ(program.Hits().grdHits.TextMatrix(1, 1), "2");
    EXPECT_EQ(console.txtWrite.Text, " @\t202\t0\t1234567\t12.50\t2") << "the text box keeps its text";
    console.cmdOK_Click();
    EXPECT_FALSE(console.Loaded());
}

TEST_F(HitsAndConsole, ShiftCtrlBOpensTheConsoleModeless) {
    frmKv40Timer& main = program.MainForm();
    // Either modifier alone must leave the console closed; only both together open it.
    main.Form_KeyDown(vbKeyB, vbShiftMask);
    main.Form_KeyDown(vbKeyB, vbCtrlMask);
    EXPECT_FALSE(program.SendCommandObject().Visible());
    main.Form_KeyDown(vbKeyB, vbShiftMask | vbCtrlMask);
    EXPECT_TRUE(program.SendCommandObject().Visible());
    EXPECT_FALSE(program.SendCommandObject().ShownModal());
}

} // namespace
} // namespace qv::test
