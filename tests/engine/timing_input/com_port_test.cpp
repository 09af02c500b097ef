/*
 * Runs the port search, the version query, the demo-mode offer and the command output against a
 * fake serial port and a fake clock. The code under test waits in a loop that keeps calling the
 * UI's event pump, so the fixture hooks that pump to move time on and to play the interface. A
 * test sets the ports that exist, the port that answers and the pieces of the answer, then calls
 * the real function. It judges the result by the bytes written, the clock, the settings and the
 * recorded message boxes.
 */
#include "timing_helpers.h"

#include "race_control/main_form.h"
#include "race_setup/settings_form.h"
#include "timing_input/auto_search_form.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const char* const Soh = "\x01";

// A timing interface on one port of FakeSerial: it answers the version query in pieces, one piece per
// pass of the waiting loop. Every pass of the loop lets 100 ms of the clock go by.
class PortSearch : public ::testing::Test {
protected:
    TestBench bench;
    Program& program = *bench.program;
    FakeSerial& serial = bench.serial;
    // The hook answers on this port alone; a test that leaves it at 0 has no interface on the
    // ports it searches.
    int interfacePort = 0;
    std::vector<std::string> answer;
    // Counts queries seen on interfacePort only, since the hook returns early for other ports.
    int queries = 0;

    PortSearch() {
        bench.ui.onDoEvents = [this] {
            bench.clock.monotonicMs += 100;
            if (!serial.IsOpen() || serial.CommPort() != interfacePort)
                return;
            // The query is recognised as the tail of everything written so far, so earlier output
            // does not matter.
            if (serial.written.size() >= 3 &&
                serial.written.compare(serial.written.size() - 3, 3, "V\r\n") == 0) {
                // The marker changes the tail, so the next pass does not take the same query for a
                // new one and start the answer over.
                serial.written += "(answering)";
                ++queries;
                next_ = 0;
            }
            // The first piece arrives in the same pass that saw the query, and the rest follow 100
            // ms apart.
            if (next_ < answer.size())
                serial.input += answer[next_++];
        };
        bench.clock.monotonicMs = 1000500;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const ShownMessage& m : bench.ui.messages)
            titles.push_back(m.title);
        return titles;
    }

private:
    // Starts beyond the end of any answer used here, so nothing is sent until a query sets it to
    // 0.
    size_t next_ = 1000;
};

TEST_F(PortSearch, FindsTheAnsweringPortAfterSilentOnesAndLeavesItOpen) {
    serial.availablePorts = {1, 2, 3, 5};
    interfacePort = 3;
    answer = {"V1", ".2", "3\r", "\n"};
    // Port 0 asks for a search; the number found comes back through the same variable.
    int16_t port = 0;
    const int64_t before = bench.clock.monotonicMs;
    EXPECT_TRUE(OpenComPort(program, port));
    EXPECT_EQ(port, 3);
    // The LF ends the reply and is dropped, while the CR before it stays.
    EXPECT_EQ(program.Timing.InterfaceReply, "V1.23\r");
    EXPECT_TRUE(serial.IsOpen());
    EXPECT_EQ(serial.CommPort(), 3);
    EXPECT_EQ(program.Settings.ComPortIndex, 3);
    EXPECT_EQ(program.SettingsFormObject().cmbCommPort.ListIndex(), 3);
    EXPECT_TRUE(bench.ui.messages.empty());
    // Ports 1 and 2 opened and stayed silent: each cost the full wait of 6 to 7 s.
    const int64_t waited = bench.clock.monotonicMs - before;
    EXPECT_GE(waited, 2 * 6000);
    // The extra 1000 covers port 3, whose four pieces need four passes, or 400 ms.
    EXPECT_LE(waited, 2 * 7000 + 1000);
    EXPECT_EQ(queries, 1);
}

TEST_F(PortSearch, SearchFailuresAreReportedAndLeaveThePortClosed) {
    struct Case {
        std::vector<int> ports;
        const char* title;
        const char* text;
    };
    // The two boxes tell apart a machine where no port opens and one where a port opens but
    // nothing answers. interfacePort is still 0, so port 2 stays silent.
    const Case cases[] = {
        {{},
         "No Com Ports Found",
         "No Working Com Ports Found\r\nIs the USB to Serial properly installed (if Used)?\r\nIs the Com "
         "port being "
         "used by an other application?\r\nSee Help for more infomation"},
        {{2, 16},
         "No Interface Found",
         "\r\nKestrilon Quorvel interface not Found!\r\nIs the interface powered on?\r\nIs it connected to "
         "the "
         "computer?\r\nSee Help for more information"},
    };
    for (const Case& c : cases) {
        bench.ui.messages.clear();
        serial.availablePorts = c.ports;
        int16_t port = 0;
        EXPECT_FALSE(OpenComPort(program, port));
        EXPECT_EQ(port, 0);
        EXPECT_FALSE(serial.IsOpen());
        ASSERT_EQ(bench.ui.messages.size(), 1u);
        EXPECT_EQ(bench.ui.messages[0].title, c.title);
        EXPECT_EQ(bench.ui.messages[0].text, c.text);
        EXPECT_EQ(bench.ui.messages[0].icon, MsgIcon::Exclamation);
    }
}

TEST_F(PortSearch, VersionQueryWaitsSixToSevenSecondsForTheLineEnd) {
    serial.availablePorts = {4};
    interfacePort = 4;
    answer = {"V2", ".0\r"}; // never ends its line
    serial.SetCommPort(4);
    serial.Open();
    // The stale line has its LF. If it were kept, it would end the wait at once and the elapsed
    // time below would fall short of 6 s.
    serial.input = "stale bytes\n";
    const int64_t before = bench.clock.monotonicMs;
    // An unfinished reply is not handed out: "V2.0\r" has come in by the timeout, yet the result
    // is empty.
    EXPECT_EQ(GetInterfaceVersion(program), "");
    const int64_t waited = bench.clock.monotonicMs - before;
    EXPECT_GT(waited, 6000);
    EXPECT_LE(waited, 7000);
    // One query for the whole wait; it is not repeated while the line stays incomplete.
    EXPECT_EQ(serial.written, "V\r\n(answering)");

    // Waiting input is thrown away first, so a stale line is no answer.
    answer = {"V3\n"};
    serial.input = "old\n";
    serial.written.clear();
    EXPECT_EQ(GetInterfaceVersion(program), "V3");

    serial.Close();
    // A closed port gives the same empty string as a timeout, so a caller cannot tell the two
    // apart by the result.
    EXPECT_EQ(GetInterfaceVersion(program), "");
}

TEST_F(PortSearch, ChosenPortIsOpenedAfterClosingTheOpenOne) {
    serial.availablePorts = {2, 7};
    serial.SetCommPort(2);
    serial.Open();
    int16_t port = 7;
    // A port chosen by number is accepted without any reply: no interface answers in this test,
    // and the call still succeeds.
    EXPECT_TRUE(OpenComPort(program, port));
    EXPECT_EQ(serial.CommPort(), 7);
    EXPECT_TRUE(serial.IsOpen());
    // Numbers outside the valid range fail quietly, unlike a port in range that cannot be opened,
    // which brings up a question.
    for (int16_t beyond : {int16_t{17}, int16_t{-1}}) {
        EXPECT_FALSE(OpenComPort(program, beyond));
        EXPECT_TRUE(bench.ui.messages.empty());
    }
}

TEST_F(PortSearch, PortThatCannotBeOpenedOffersDemoMode) {
    WriteLapRaceFormat(bench.folder, 10);
    serial.availablePorts = {1};
    bench.ui.answers = {MsgResult::No};
    // Port 5 is in range but not among the available ports, so opening it fails.
    int16_t port = 5;
    EXPECT_FALSE(OpenComPort(program, port));
    ASSERT_GE(bench.ui.messages.size(), 1u);
    const ShownMessage& box = bench.ui.messages[0];
    EXPECT_EQ(box.title, "Com Port");
    EXPECT_EQ(box.text,
              "Invalid Com Port Selected!\r\nTo Select a Different PORT click \"Yes\"\r\nTo use Demo mode, "
              "click \"No\"");
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(program.Settings.DemoMode, -1);
    EXPECT_TRUE(program.MainForm().lblDemo.Visible);
    // The race title over the race screen says so at once.
    EXPECT_EQ(program.RaceTitle, "Demo - 10 Lap Race");
    EXPECT_EQ(program.MainForm().lblRaceFormat.Caption, "Demo - 10 Lap Race");
    EXPECT_FALSE(program.SettingsFormObject().Loaded());

    // From now on nothing is opened and nothing is sent.
    bench.ui.messages.clear();
    // Port 1 does exist, so only demo mode can be the reason for the refusal.
    port = 1;
    EXPECT_FALSE(OpenComPort(program, port));
    EXPECT_FALSE(serial.IsOpen());
    InitInterface(program);
    EXPECT_TRUE(serial.written.empty());
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(PortSearch, AnswerYesShowsTheSettingsDialogAtItsPortList) {
    serial.availablePorts = {1};
    bench.ui.answers = {MsgResult::Yes};
    std::string focus;
    // The focus is read while the dialog is up, because the form may have changed by the time the
    // call returns.
    bench.ui.onModal = [&](Form& form) {
        if (&form == &program.SettingsFormObject())
            focus = program.SettingsFormObject().FocusControl;
    };
    int16_t port = 9;
    // The result is false even after the dialog was shown: the failed port stays a failure for
    // this call.
    EXPECT_FALSE(OpenComPort(program, port));
    EXPECT_EQ(focus, "cmbCommPort");
    EXPECT_EQ(program.Settings.DemoMode, 0);
}

TEST_F(PortSearch, CommandsGoOutByteForByteOnlyWhileThePortIsOpenOutsideDemoMode) {
    serial.availablePorts = {1};
    InitInterface(program); // closed: nothing
    EXPECT_TRUE(serial.written.empty());
    serial.Open();
    InitInterface(program);
    // Soh is a plain pointer, so the first operand must be a std::string for + to join text.
    EXPECT_EQ(serial.written, std::string(Soh) + "\r\n" + Soh + "?,232,0,37,0,\r\n");
    serial.written.clear();
    SendRaceStartCommands(program);
    EXPECT_EQ(serial.written, std::string(Soh) + "?,232,0,14,0,1,\r\n" + Soh + "?,232,0,24,0,\r\n" + Soh +
                                  "?,232,0,9,0,\r\n" + Soh + "?,232,0,14,1,0,\r\n");
    serial.written.clear();
    // The port is still open here, so demo mode alone holds the commands back.
    program.Settings.DemoMode = -1;
    SendRaceStartCommands(program);
    EXPECT_TRUE(serial.written.empty());
}

TEST_F(PortSearch, ProgressWindowIsShownWhileThePortIsSearched) {
    serial.availablePorts = {1, 2};
    interfacePort = 2;
    answer = {"V9\r\n"};
    int steps = 0;
    // The fixture's hook is kept and called from the new one; without it the clock would stand
    // still and port 2 would never answer.
    auto doEvents = bench.ui.onDoEvents;
    bench.ui.onDoEvents = [&] {
        doEvents();
        // The window's timer runs while the search waits.
        bench.timers.Advance(100);
        // Sampled on every pass, because the window is already unloaded when the call returns.
        steps = program.AutoSearchObject().pbProgress.Value;
    };
    int16_t port = 0;
    EXPECT_TRUE(OpenComPortWithProgress(program, port));
    EXPECT_EQ(port, 2);
    // AutoSearchObject() does not load the window, so Loaded() can still show that the search
    // unloaded it.
    frmAutoSearch& progress = program.AutoSearchObject();
    EXPECT_FALSE(progress.Loaded());
    EXPECT_EQ(progress.Caption, "Auto Search");
    EXPECT_GE(steps, 6); // port 1 stayed silent for 6 to 7 s
    EXPECT_LE(steps, 8);
    ASSERT_EQ(bench.ui.modeless.size(), 1u);
    EXPECT_EQ(bench.ui.modeless[0], &progress);
}

TEST(AutoSearchWindow, BarMovesOnceASecondAndStopsFull) {
    TestBench bench;
    frmAutoSearch& progress = bench.program->AutoSearch();
    EXPECT_EQ(progress.lblProgress.Caption, "Searching for Kestrilon Quorvel interface");
    EXPECT_EQ(progress.pbProgress.Max, 60);
    // Steps fall at 1000 and 2000 ms; the third is due at 3000, one millisecond later.
    bench.timers.Advance(2999);
    EXPECT_EQ(progress.pbProgress.Value, 2);
    // Two more minutes would give about 120 further steps, so 60 shows that the bar stops at Max.
    bench.timers.Advance(120000);
    EXPECT_EQ(progress.pbProgress.Value, 60);
    progress.Unload();
    bench.timers.Advance(5000); // no timer left behind
    progress.EnsureLoaded();
    EXPECT_EQ(progress.pbProgress.Value, 0);
}

} // namespace
} // namespace qv::test
