/*
 * Runs the serial port code over pseudo-terminals: Connect(n) gives a test the far end of port n,
 * while the program side works through the shared serial object. The first tests take the port
 * alone, through naming, opening, RTS and polled reads. The later ones put the race program on top
 * and check which bytes leave at a race start, how passings reach the lap counts and how a port is
 * searched for. The last two take the device away. A peer has to be connected and the port number
 * set before Open.
 */
#include "serial_fixture.h"

#include "../engine/timing_input/timing_helpers.h"

#include "common/errors.h"
#include "race_control/main_form.h"
#include "race_control/race_tick.h"
#include "race_setup/race_format_form.h"
#include "race_setup/settings_form.h"
#include "timing_input/com_port.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <ctime>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so an open port, a chosen port number or a
// connected peer does not carry over into the next one.
class SerialPortAdapter : public SerialFixture {};

TEST_F(SerialPortAdapter, PortNumbersNameThePortsFolderLinksOrTheSystemPorts) {
    EXPECT_EQ(serial.DevicePath(3), PortLink(3));
    // With its link gone, a port number falls back to the system device numbered one lower: port 7
    // becomes /dev/ttyS6.
    fs::remove(PortLink(7));
    EXPECT_EQ(serial.DevicePath(7), "/dev/ttyS6");
    EXPECT_EQ(serial.DevicePath(16), PortLink(16));

    // Names are matched without regard to case.
    TempFolder other;
    fs::create_directories(other.File("Ports"));
    fs::create_symlink("/dev/null", other.File("Ports/com2"));
    QtSerialPort port(other.path());
    EXPECT_EQ(port.DevicePath(2), other.File("Ports/com2"));

    // 0 and 17 lie just outside the range 1 to 16. A refused number must leave the chosen port as
    // it was, hence the check for 1 afterwards.
    for (int outside : {0, 17, -1})
        EXPECT_THROW(serial.SetCommPort(outside), EngineError) << outside;
    EXPECT_EQ(serial.CommPort(), 1);
}

TEST_F(SerialPortAdapter, OpensThePtyAt9600EightNoneOneAndRefusesMissingOrBusyPorts) {
    auto peer = Connect(3);
    ASSERT_TRUE(peer && peer->IsOpen());
    serial.SetCommPort(3);
    serial.Open();
    ASSERT_TRUE(serial.IsOpen());

    // Line settings belong to the terminal device and not to one descriptor, so a second
    // descriptor reads back what Open set. O_NOCTTY keeps the terminal from becoming the test's
    // controlling one, and O_NONBLOCK keeps open from waiting for a carrier.
    const int fd = open(fs::canonical(PortLink(3)).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(fd, &settings), 0);
    close(fd);
    EXPECT_EQ(cfgetispeed(&settings), B9600);
    EXPECT_EQ(cfgetospeed(&settings), B9600);
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    // With software flow control on, the bytes 0x11 and 0x13 would be taken as stop and go signals
    // instead of reaching the reader as data.
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);

    EXPECT_THROW(serial.Open(), EngineError); // already open
    // Built on the same folder, so its port 3 resolves to the very device that serial already
    // holds.
    QtSerialPort second(bench.folder.path());
    second.SetCommPort(3);
    EXPECT_THROW(second.Open(), EngineError); // in use
    EXPECT_FALSE(second.IsOpen());

    serial.Close();
    EXPECT_FALSE(serial.IsOpen());
    serial.Close(); // closing a closed port is harmless
    // Nothing is connected to port 5 here. After the failed open the count and the read must still
    // answer, with 0 and an empty string, because callers poll them without asking first.
    serial.SetCommPort(5);
    EXPECT_THROW(serial.Open(), EngineError);
    EXPECT_FALSE(serial.IsOpen());
    EXPECT_EQ(serial.InBufferCount(), 0);
    EXPECT_EQ(serial.ReadAll(), "");
}

TEST_F(SerialPortAdapter, RtsIsBestEffort) {
    auto peer = Connect(2);
    ASSERT_TRUE(peer);
    serial.SetRTS(true); // while closed: kept for the open
    serial.SetCommPort(2);
    ASSERT_NO_THROW(serial.Open());
    // A pty has no RTS line: nothing fails, nothing is shown, and the port keeps working.
    EXPECT_NO_THROW(serial.SetRTS(false));
    EXPECT_NO_THROW(serial.SetRTS(true));
    EXPECT_TRUE(serial.IsOpen());
    serial.Write("ok\r\n");
    EXPECT_EQ(peer->ReadUntil("\r\n"), "ok\r\n");
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(SerialPortAdapter, PolledReadsBringEveryByteOnceAndInOrderWithoutTheEventLoop) {
    auto peer = Connect(4);
    ASSERT_TRUE(peer);
    serial.SetCommPort(4);
    serial.Open();
    EXPECT_EQ(serial.InBufferCount(), 0);
    peer->Write("abc");
    ASSERT_TRUE(WaitForInput(3));
    EXPECT_EQ(serial.ReadAll(), "abc");
    EXPECT_EQ(serial.ReadAll(), "");
    EXPECT_EQ(serial.InBufferCount(), 0);

    // A burst larger than one system read.
    std::string burst;
    // Numbered lines make a lost, doubled or swapped part show up in the comparison, which a run
    // of equal bytes would hide.
    for (int n = 0; burst.size() < 5000; ++n)
        burst += "line " + std::to_string(n) + "\r\n";
    peer->Write(burst);
    std::string got;
    QElapsedTimer timer;
    timer.start();
    // No Qt events are processed in this loop, so the bytes have to come in through ReadAll
    // itself. The 15 s only bound a hang.
    while (got.size() < burst.size() && timer.elapsed() < 15000) {
        got += serial.ReadAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(got, burst);

    peer->Write("junk");
    // All four bytes must be in before the discard, or a late one would turn up in the checks
    // after it.
    ASSERT_TRUE(WaitForInput(4));
    serial.DiscardInput();
    EXPECT_EQ(serial.InBufferCount(), 0);
    EXPECT_EQ(serial.ReadAll(), "");
}

TEST_F(SerialPortAdapter, TheTickGetsLinesWholeAndInOrderHoweverTheyArrive) {
    auto peer = Connect(1);
    ASSERT_TRUE(peer);
    WritePracticeFormat(bench.folder);
    program->RaceFormatForm();
    serial.SetCommPort(1);
    serial.Open();
    // Counting from -1 makes the first passing start lap timing without completing a lap: one
    // passing gives 0, two give 1.
    program->Settings.LapBase = -1;
    SetMinimumLapText("1");
    StartRaceNow(*program);
    // The marker matches the last command only, since the first one ends in 14,0,1 and not 14,1,0.
    // Reading up to it takes in the whole start sequence.
    ASSERT_EQ(peer->ReadUntil("?,232,0,14,1,0,\r\n"), std::string("\x01?,232,0,14,0,1,\r\n") +
                                                          "\x01?,232,0,24,0,\r\n\x01?,232,0,9,0,\r\n" +
                                                          "\x01?,232,0,14,1,0,\r\n");

    const std::string first = PassingLine("1000001", "3.00");
    // The line is cut after 20 characters. The tick that reads this part must keep it and count
    // nothing, so the lap count stays at -1.
    peer->Write(first.substr(0, 20));
    ASSERT_TRUE(WaitForInput(20));
    Timer1_Timer(*program, 10);
    EXPECT_EQ(program->Race.LapCount[1], -1);

    // The end of the cut line arrives together with two whole ones. Car 1 then has passings at
    // 3.00 and 8.25, one lap of 5250 ms, and car 2 has a single passing, so its count is 0.
    const std::string rest =
        first.substr(20) + PassingLine("1000001", "8.25") + PassingLine("1000002", "9.00");
    peer->Write(rest);
    ASSERT_TRUE(WaitForInput(static_cast<int>(rest.size())));
    Timer1_Timer(*program, 10);
    EXPECT_EQ(program->Race.LapCount[1], 1);
    EXPECT_EQ(program->Race.LastLapMs[1], 5250);
    EXPECT_EQ(program->Race.LapCount[2], 0);
}

TEST_F(SerialPortAdapter, StartUpAndRaceStartCommandsArriveByteForByte) {
    auto peer = Connect(6);
    ASSERT_TRUE(peer);
    int16_t port = 6;
    ASSERT_TRUE(OpenComPort(*program, port));
    InitInterface(*program);
    SendRaceStartCommands(*program);
    // A port given by number is opened without the version query, so no V comes first. The last
    // four commands are the same ones that StartRaceNow sends.
    const std::string expected = std::string("\x01\r\n") + "\x01?,232,0,37,0,\r\n" +
                                 "\x01?,232,0,14,0,1,\r\n" + "\x01?,232,0,24,0,\r\n" +
                                 "\x01?,232,0,9,0,\r\n" + "\x01?,232,0,14,1,0,\r\n";
    EXPECT_EQ(peer->ReadUntil("\x01?,232,0,14,1,0,\r\n"), expected);
}

TEST_F(SerialPortAdapter, SearchSkipsClosedAndSilentPortsAndKeepsTheAnsweringOneOpen) {
    // Port 1 cannot be opened, port 2 stays silent, port 4 answers the version query in pieces.
    auto silent = Connect(2);
    auto interface = Connect(4);
    ASSERT_TRUE(silent && interface);
    std::string heard;
    std::vector<std::string> pieces;
    // Plays the interface from within the program's own waiting. What is heard is collected
    // because the query may come in parts, and cleared once matched so that one query starts one
    // answer. Each call sends a single piece, which spreads the reply over four calls.
    onDoEvents = [&] {
        heard += interface->ReadAvailable();
        if (heard.find("V\r\n") != std::string::npos) {
            heard.clear();
            pieces = {"QV", "-69", "0 v", "2\r\n"};
        }
        if (!pieces.empty()) {
            interface->Write(pieces.front());
            pieces.erase(pieces.begin());
        }
    };
    // Zero asks for a search, and the number of the port found is written back into this variable.
    int16_t port = 0;
    const int64_t before = bench.clock.monotonicMs;
    EXPECT_TRUE(OpenComPort(*program, port));
    EXPECT_EQ(port, 4);
    EXPECT_EQ(program->Timing.InterfaceReply, "QV-690 v2\r");
    EXPECT_EQ(program->Settings.ComPortIndex, 4);
    EXPECT_EQ(program->SettingsFormObject().cmbCommPort.ListIndex(), 4);
    EXPECT_GE(bench.clock.monotonicMs - before, 6000); // the silent port had its full wait
    EXPECT_EQ(silent->ReadAvailable(), "V\r\n");
    EXPECT_TRUE(bench.ui.messages.empty());

    // The port found stays open for the race.
    onDoEvents = nullptr;
    ASSERT_TRUE(serial.IsOpen());
    EXPECT_EQ(serial.CommPort(), 4);
    interface->Write(" #\t1\r\n");
    ASSERT_TRUE(WaitForInput(6));
    // InterfaceReply ends at the \r. The \n that followed it must not be left in the input, or it
    // would stand in front of this line.
    EXPECT_EQ(serial.ReadAll(), " #\t1\r\n");
}

TEST_F(SerialPortAdapter, PeerGoingAwayInARaceStopsNeitherTheClockNorTheScreen) {
    auto peer = Connect(3);
    ASSERT_TRUE(peer);
    WriteLapRaceFormat(bench.folder, 10);
    program->RaceFormatForm();
    int16_t port = 3;
    ASSERT_TRUE(OpenComPort(*program, port));
    program->Settings.LapBase = -1;
    SetMinimumLapText("1");
    StartRaceNow(*program);
    peer->Write(" #\r\n" + PassingLine("1000001", "1.00"));
    // The first line is four bytes long, so a count of five means that the passing has begun to
    // arrive as well.
    ASSERT_TRUE(WaitForInput(5));
    for (int n = 0; n < 50; ++n)
        Timer1_Timer(*program, 10);
    ASSERT_EQ(program->Race.LapCount[1], 0);

    peer.reset();
    pairs.clear(); // socat ends: the pty hangs up
    for (int n = 0; n < 200; ++n) {
        Timer1_Timer(*program, 10);
        QCoreApplication::processEvents();
    }
    // The dead device does not keep the event loop busy.
    const std::clock_t cpuBefore = std::clock();
    QEventLoop idle;
    QTimer::singleShot(300, &idle, &QEventLoop::quit);
    idle.exec();
    // std::clock counts processor time, not elapsed time. An idle loop uses next to none in these
    // 300 ms, while one woken constantly by the hung-up descriptor would use nearly all of them.
    EXPECT_LT((std::clock() - cpuBefore) * 1000 / CLOCKS_PER_SEC, 150);
    // 50 ticks before the hang-up and 200 after it, at 10 ms each, make 2500 ms. The caption shows
    // whole seconds and drops the half.
    EXPECT_EQ(program->Race.RaceClockMs, 2500);
    EXPECT_EQ(program->MainForm().lblClock.Caption, "0:02");
    EXPECT_EQ(program->MainForm().lblLapNum[1].Caption, "0");
    EXPECT_EQ(serial.InBufferCount(), 0);
    EXPECT_EQ(serial.ReadAll(), "");
    EXPECT_NO_THROW(SendRaceStartCommands(*program));
    EXPECT_NO_THROW(serial.SetRTS(false));
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(SerialPortAdapter, PortOpenedAgainAfterItsDeviceWentAwayStaysOpen) {
    auto gone = Connect(3);
    auto live = Connect(5);
    ASSERT_TRUE(gone && live);
    serial.SetCommPort(3);
    serial.Open();
    gone.reset();
    // The front pair is the one for port 3, which was connected first; the pair for port 5 keeps
    // running.
    pairs.front()->Stop();
    // The search moves on to the next port while the first one's failure is still to be handled.
    EXPECT_EQ(serial.InBufferCount(), 0);
    serial.Close();
    serial.SetCommPort(5);
    serial.Open();
    // These rounds let a failure still queued for port 3 be delivered now. If it were taken for
    // the newly opened port 5, the port would be found closed below.
    for (int n = 0; n < 20; ++n)
        QCoreApplication::processEvents();
    ASSERT_TRUE(serial.IsOpen());
    live->Write("still here\n");
    ASSERT_TRUE(WaitForInput(11));
    EXPECT_EQ(serial.ReadAll(), "still here\n");
}

} // namespace
} // namespace qv::test
