// Every file the program reads or writes, made a link to a device, a named pipe nobody writes to, or a link
// to a file that is not there: each reader and writer comes back at once, and a device or pipe is left as
// it was. Each case runs in a child process, so that one that hangs is ended and told rather than hanging
// the tests.
#include "fakes.h"
#include "read_faults.h"

#include "announcements/sound_form.h"
#include "info_windows/browser_form.h"
#include "race_control/caption.h"
#include "race_control/main_form.h"
#include "race_control/records.h"
#include "race_results/report_reader.h"
#include "race_results/summary_files.h"
#include "race_results/summary_form.h"
#include "race_setup/race_format_form.h"
#include "race_setup/roster_editor_form.h"
#include "race_setup/roster_file.h"
#include "race_setup/speed_multiplier.h"
#include "timing_input/roster.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Far beyond what any of these takes on a busy machine: only a reader or writer that waits on a pipe or
// reads a device without end gets here.
constexpr int kHangSeconds = 20;

// Runs `action` in a child process and returns the text it returned; "hung" when it had not returned
// within the bound (the child is ended then), "died" when the child ended otherwise.
std::string WithinHangBound(const std::function<std::string()>& action) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        try {
            result = action();
        } catch (const std::exception& e) {
            result = std::string("threw: ") + e.what();
        }
        const ssize_t written = ::write(channel[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    bool hung = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{channel[0], POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&wait, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            hung = true;
            break;
        }
        char buffer[4096];
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        result.append(buffer, static_cast<size_t>(got));
    }
    ::close(channel[0]);
    if (hung && child > 0)
        ::kill(child, SIGKILL);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return "died";
    if (hung)
        return "hung";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "died";
}

// What a writer or reader that throws to its caller reported.
std::string Thrown(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "nothing thrown";
}

std::string LastMessage(const TestBench& bench) {
    return bench.ui.messages.empty() ? "no message" : bench.ui.messages.back().text;
}

// What lies at a file's place: the kind of the entry itself and of what a link names.
std::string Kind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return "nothing";
    std::string kind;
    if (S_ISLNK(info.st_mode)) {
        kind = "link to ";
        if (::stat(path.c_str(), &info) != 0)
            return kind + "nothing";
    }
    if (S_ISREG(info.st_mode))
        return kind + "file of " + std::to_string(info.st_size) + " bytes";
    if (S_ISFIFO(info.st_mode))
        return kind + "pipe";
    if (S_ISCHR(info.st_mode))
        return kind + "device " + std::to_string(major(info.st_rdev)) + "," +
               std::to_string(minor(info.st_rdev));
    if (S_ISDIR(info.st_mode))
        return kind + "folder";
    return kind + "other";
}

struct Case {
    const char* what;
    std::string file; // in the program folder
    // Opens what the operator has open; the messages it shows are dropped.
    std::function<void(TestBench&, const std::string& path)> prepare;
    // Reads or writes as the program does; what it reported.
    std::function<std::string(TestBench&, const std::string& path)> act;
    std::string refused; // reported for a device or a pipe ('@' stands for the file's path)
    std::string missing; // reported for a link to a file that is not there
    bool makesMissing;   // whether that file is made through the link
};

void Nothing(TestBench&, const std::string&) {}

// The main window's start-up makes the program folder the current one; the tests after this one must not
// find themselves in a folder that was removed.
class KeepCurrentFolder {
public:
    ~KeepCurrentFolder() { fs::current_path(saved_); }

private:
    fs::path saved_ = fs::current_path();
};

// Loads the main window without its own files, so that each case meets only its own file.
void StartProgram(TestBench& bench) {
    WriteSilentSoundOptions(bench.folder);
    bench.program->MainForm().EnsureLoaded();
    bench.program->Racers.RacerName[1] = "Anna";
    bench.program->RaceTitle = "10 Lap Race";
}

std::vector<Case> ReadersAndWriters() {
    const std::string unavailable = "Device unavailable";
    return {
        // Readers.
        {"settings record at start-up", "Kv40Settings.dat", Nothing,
         [](TestBench& b, const std::string&) {
             SettingsRecord record;
             return Thrown([&] { LoadSettingsFile(*b.program, "Kv40Settings.dat", record); });
         },
         unavailable, "nothing thrown", true},
        {"racers record at start-up", "Racers.dat", Nothing,
         [](TestBench& b, const std::string&) {
             RacersRecord record;
             record.RacerName[1] = "kept";
             const std::string thrown = Thrown([&] { LoadRacersFile(*b.program, "Racers.dat", record); });
             return thrown + ", name " + record.RacerName[1];
         },
         "nothing thrown, name kept", "nothing thrown, name ", true},
        {"lag mode", "Kv40RaceLag.dat", Nothing,
         [](TestBench& b, const std::string&) { return Thrown([&] { ReadLagModeFile(*b.program); }); },
         unavailable, "File not found", false},
        {"roster at start-up", "Names/Racers_all.txt", Nothing,
         [](TestBench& b, const std::string&) {
             const std::string thrown = Thrown([&] { LoadRoster(*b.program); });
             return thrown + ", first entry \"" + b.program->Roster[1].Name + "\"";
         },
         "nothing thrown, first entry \"\"", "nothing thrown, first entry \"\"", false},
        {"roster editor", "Names/Racers_all.txt", Nothing,
         [](TestBench& b, const std::string&) {
             b.program->AddRacer().Show();
             return LastMessage(b);
         },
         unavailable, "File not found", false},
        {"race format dialog", "Kv40RaceFormatSettings.dat", Nothing,
         [](TestBench& b, const std::string&) {
             b.program->RaceFormatForm().Unload();
             b.program->RaceFormatForm().EnsureLoaded();
             return LastMessage(b);
         },
         unavailable, "File not found", false},
        {"sound dialog", "KSSound/KSSounds.dat", Nothing,
         [](TestBench& b, const std::string&) {
             b.program->SoundForm().Unload();
             b.program->SoundForm().EnsureLoaded();
             return LastMessage(b);
         },
         unavailable, "File not found", false},
        {"speed multiplier", "Kv40SpeedMultiplier.dat", Nothing,
         [](TestBench& b, const std::string&) { return Thrown([&] { ReadSpeedMultiplier(*b.program); }); },
         unavailable, "File not found", false},
        {"browser start page", "Kv40StartPage.dat", Nothing,
         [](TestBench& b, const std::string&) { return Thrown([&] { ReadStartPageSetting(*b.program); }); },
         unavailable, "File not found", false},
        {"report reopened", "Data/Sum old.txt", Nothing,
         [](TestBench&, const std::string& path) {
             std::string content;
             return Thrown([&] { ReadReportFile(path, content); });
         },
         unavailable, "File not found", false},
        // Writers.
        {"settings record", "Kv40Settings.dat", Nothing,
         [](TestBench& b, const std::string&) {
             return Thrown([&] { SaveSettingsFile(*b.program, "Kv40Settings.dat", b.program->Settings); });
         },
         unavailable, "nothing thrown", true},
        {"racers record", "Racers.dat", Nothing,
         [](TestBench& b, const std::string&) {
             return Thrown([&] { SaveRacersFile(*b.program, "Racers.dat", b.program->Racers); });
         },
         unavailable, "nothing thrown", true},
        {"lag mode at shut-down", "Kv40RaceLag.dat", Nothing,
         [](TestBench& b, const std::string&) {
             return Thrown([&] { WriteLagModeFile(*b.program, "Lag Behind"); });
         },
         unavailable, "nothing thrown", true},
        {"roster saved whole", "Names/Racers_all.txt", Nothing,
         [](TestBench& b, const std::string&) {
             return Thrown([&] { WriteRosterFile(*b.program, {"1000001 Anna"}); });
         },
         unavailable, "nothing thrown", true},
        {"roster entry appended", "Names/Racers_all.txt", Nothing,
         [](TestBench& b, const std::string&) {
             return Thrown([&] { AppendRosterEntry(*b.program, "1000002 Ben"); });
         },
         unavailable, "nothing thrown", true},
        {"race format OK", "Kv40RaceFormatSettings.dat",
         [](TestBench& b, const std::string&) {
             b.program->RaceFormatForm().Show();
             b.program->RaceFormatForm().cmbSelectTime.SetListIndex(7);
         },
         [](TestBench& b, const std::string&) {
             b.program->RaceFormatForm().cmdOk_Click();
             return LastMessage(b);
         },
         unavailable, "no message", true},
        {"sound options OK", "KSSound/KSSounds.dat",
         [](TestBench& b, const std::string&) { b.program->SoundForm().Show(); },
         [](TestBench& b, const std::string&) {
             b.program->SoundForm().cmdOk_Click();
             return LastMessage(b);
         },
         unavailable, "no message", true},
        {"speed multiplier stored", "Kv40SpeedMultiplier.dat", Nothing,
         [](TestBench& b, const std::string&) { return Thrown([&] { WriteSpeedMultiplier(*b.program); }); },
         unavailable, "nothing thrown", true},
        {"summary file at race end", "Data/Sum-10 Lap Race261216_1405.txt", Nothing,
         [](TestBench& b, const std::string& path) {
             return Thrown([&] { SaveSummaryToFile(*b.program, path); });
         },
         unavailable, "nothing thrown", true},
        {"daily summary appended", "Data/SummaryAllToday_26Dec16.txt", Nothing,
         [](TestBench& b, const std::string& path) {
             return Thrown([&] { AppendSummaryToFile(*b.program, path); });
         },
         unavailable, "nothing thrown", true},
        {"lap file at race end", "Data/Laps-10 Lap Race261216_1405.txt", Nothing,
         [](TestBench& b, const std::string& path) {
             SaveLapsFileAuto(*b.program, path);
             return LastMessage(b);
         },
         "File @ could not be saved: Device unavailable", "File @ has been saved", true},
        {"summary window Save", "Data/Sum saved.txt",
         [](TestBench& b, const std::string& path) {
             b.program->MainForm().mnuSummary_Click();
             b.ui.saveAnswers.push_back(path);
         },
         [](TestBench& b, const std::string&) {
             b.program->SummaryObject().mnuSave_Click();
             return LastMessage(b);
         },
         "File @ could not be saved: Device unavailable", "File @ has been saved", true},
    };
}

// A character device with the numbers of /dev/zero, made for the test: read, it never ends.
bool MakeDevice(const std::string& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
}

std::string WithPath(std::string text, const std::string& path) {
    const size_t at = text.find('@');
    if (at != std::string::npos)
        text.replace(at, 1, path);
    return text;
}

TEST(NonRegularFiles, EveryReaderAndWriterLeavesDevicesAndPipesAloneAndReturns) {
    const struct {
        const char* what;
        std::function<bool(const std::string& file, const std::string& nodes)> make;
        std::string kind;    // of the file's place, before and after
        bool needsPrivilege; // only root may make a device node
    } kinds[] = {
        {"link to a device",
         [](const std::string& file, const std::string& nodes) {
             return MakeDevice(nodes + "/zero") && ::symlink((nodes + "/zero").c_str(), file.c_str()) == 0;
         },
         "link to device 1,5", true},
        {"named pipe without a writer",
         [](const std::string& file, const std::string&) { return ::mkfifo(file.c_str(), 0666) == 0; },
         "pipe", false},
        {"link to a missing file",
         [](const std::string& file, const std::string& nodes) {
             return ::symlink((nodes + "/absent").c_str(), file.c_str()) == 0;
         },
         "link to nothing", false},
    };
    KeepCurrentFolder keep;
    bool devicesLeftOut = false;
    for (const Case& c : ReadersAndWriters()) {
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(c.what) + ", " + k.what);
            TestBench bench;
            StartProgram(bench);
            const std::string nodes = bench.folder.File("nodes");
            fs::create_directories(nodes);
            const std::string file = bench.folder.File(c.file);
            fs::create_directories(fs::path(file).parent_path());
            std::error_code ec;
            fs::remove(file, ec);
            if (!k.make(file, nodes)) {
                // An unprivileged run leaves out the device rows only.
                ASSERT_TRUE(k.needsPrivilege) << "cannot make a " << k.what << ": " << std::strerror(errno);
                devicesLeftOut = true;
                continue;
            }
            ASSERT_EQ(Kind(file), k.kind);

            const std::string reported = WithinHangBound([&] {
                c.prepare(bench, file);
                bench.ui.messages.clear();
                return c.act(bench, file);
            });

            const bool missing = k.kind == "link to nothing";
            EXPECT_EQ(reported, WithPath(missing ? c.missing : c.refused, file));
            if (!missing) {
                EXPECT_EQ(Kind(file), k.kind) << "the device or pipe is left as it was";
            } else if (c.makesMissing) {
                EXPECT_EQ(Kind(file).rfind("link to file of ", 0), 0u) << Kind(file);
            } else {
                EXPECT_EQ(Kind(file), k.kind) << "a reader makes nothing";
            }
        }
    }
    if (devicesLeftOut)
        std::cout << "[   NOTE   ] no device node can be made here: the device rows were left out\n";
}

// The browser's start page is its first line: the rest of a large file is not read.
TEST(NonRegularFiles, TheStartPageOfALargeFileIsReadFromItsFirstLine) {
    TestBench bench;
    const std::string file = bench.folder.File("Kv40StartPage.dat");
    bench.folder.Write("Kv40StartPage.dat", "\"Quorvel_Home.htm\"\r\n");
    // 300 MB that take no room on the disk.
    ASSERT_EQ(::truncate(file.c_str(), 300LL << 20), 0);
    const std::string reported = WithinHangBound([&] {
        std::string address;
        const long long growth = PeakMemoryGrowth([&] { address = ReadStartPageSetting(*bench.program); });
        if (growth > (16LL << 20))
            return address + ", " + std::to_string(growth >> 20) + " MB held";
        return address;
    });
    EXPECT_EQ(reported, "Quorvel_Home.htm");
}

} // namespace
} // namespace qv::test
