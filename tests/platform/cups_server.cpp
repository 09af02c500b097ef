/*
 * Runs a private cupsd for one test process and reads back what was printed. The constructor lays
 * out a folder, writes two configuration files, points CUPS_SERVER at the socket, spawns the
 * daemon and polls until it answers, then sets up a queue if asked. Later calls are shell commands
 * that find the server through that variable, or readers of the job files in the spool. Start-up
 * trouble is kept as text in failure_, so callers check it first. Stop() deletes the folder, so
 * jobs must be read before it.
 */
#include "cups_server.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace qv::test {

namespace fs = std::filesystem;

namespace {

// libcups reads CUPS_SERVER once per process, so every server of one test process listens on the same
// socket path (one server at a time).
std::string ProcessFolder() {
    // The process id keeps test processes that run side by side apart, while the path stays the
    // same for each server within one process.
    return (fs::temp_directory_path() / ("qv-cups-" + std::to_string(getpid()))).string();
}

void WriteText(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // cupsd or lpadmin opens the file.
    std::ofstream(path) << text;
}

std::string JobFile(const std::string& spool, int job) {
    // Follows cupsd's naming of a job's first document: job 1 is "d00001-001". The file outlives
    // its job because cupsd.conf sets PreserveJobFiles.
    char name[32];
    std::snprintf(name, sizeof name, "d%05d-001", job);
    return spool + "/" + name;
}

} // namespace

CupsServer::CupsServer(Destinations destinations) {
    const std::string socket = ProcessFolder() + "/cups.sock";
    // The clock value gives each server a new folder, so its spool starts empty and its job
    // numbers start at 1.
    folder_ = ProcessFolder() + "/server" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    // create_directories makes missing parents too, so ProcessFolder(), where cupsd binds its
    // socket, exists after the first round.
    for (const char* sub : {"root", "spool", "spool/tmp", "cache", "state", "log"})
        fs::create_directories(folder_ + "/" + sub);
    // cupsd runs jobs under its own user, which must reach the spool.
    fs::permissions(ProcessFolder(), fs::perms::all);
    fs::permissions(folder_, fs::perms::all);
    // As with /tmp, anyone may create files here, but the sticky bit lets users delete only their
    // own.
    fs::permissions(folder_ + "/spool/tmp", fs::perms::all | fs::perms::sticky_bit);

    // No Port and no Browsing: the server listens on its socket alone and announces nothing.
    WriteText(folder_ + "/cupsd.conf", "Listen " + socket +
                                           "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                           "DefaultAuthType None\nPreserveJobFiles Yes\nMaxJobs 0\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                           "  </Limit>\n</Policy>\n");
    // Pointing these directories and logs into folder_ keeps them off the machine's own, and lets
    // Stop() clear them with one remove_all.
    std::string files = "ServerRoot " + folder_ + "/root\nRequestRoot " + folder_ + "/spool\nTempDir " +
                        folder_ + "/spool/tmp\nCacheDir " + folder_ + "/cache\nStateDir " + folder_ +
                        "/state\nErrorLog " + folder_ + "/log/error_log\nAccessLog " + folder_ +
                        "/log/access_log\nPageLog " + folder_ + "/log/page_log\n";
    // Started by root, cupsd switches to another user for its jobs, so one is named; an ordinary
    // user cannot switch and names just its own group as administrators.
    if (getuid() == 0) {
        files += "User lp\nGroup lp\nSystemGroup root\n";
    } else if (const group* g = getgrgid(getgid())) {
        files += std::string("SystemGroup ") + g->gr_name + "\n";
    }
    WriteText(folder_ + "/cups-files.conf", files);

    // Set before the spawn and the first lpstat. The leading slash makes libcups take the value as
    // a socket path, and the 1 replaces a value already in the environment.
    setenv("CUPS_SERVER", socket.c_str(), 1);
    // Destinations chosen by the user's environment would hide the server's default.
    unsetenv("PRINTER");
    unsetenv("LPDEST");

    // With -f cupsd stays in the foreground, so the spawned process id is the server's own, which
    // waitpid and Stop() rely on.
    std::vector<std::string> args = {"/usr/sbin/cupsd",       "-f", "-c",
                                     folder_ + "/cupsd.conf", "-s", folder_ + "/cups-files.conf"};
    // These pointers lead into the strings of args, which must stay unchanged until posix_spawn
    // has returned.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = folder_ + "/log/cupsd.out";
    // Descriptor 1 is opened first and then copied to 2; the other way round, errors would go to
    // the test's own output.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) {
        failure_ = "cupsd could not be started";
        return;
    }
    // This one limit of 20 seconds covers both the start and the queue set-up below.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Command("lpstat -r")) {
        // With WNOHANG waitpid gives 0 while cupsd runs and its id once it has ended, so a daemon
        // that quits early fails here without waiting out the limit.
        if (std::chrono::steady_clock::now() > deadline || waitpid(pid_, nullptr, WNOHANG) == pid_) {
            failure_ = "cupsd did not come up; see " + folder_ + "/log";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A queue without a driver passes the job on as it came; the device is irrelevant as the server keeps
    // each job's file. A server under load may still refuse the first administration requests: try again.
    if (destinations == Destinations::DefaultQueue) {
        // After -p, the -E option enables the queue and lets it accept jobs; before it, lpadmin
        // would read it as a request for encryption.
        const std::string add = std::string("lpadmin -p ") + QueueName + " -E -v file:///dev/null";
        const std::string makeDefault = std::string("lpadmin -d ") + QueueName;
        // Both commands are repeated together, which does no harm: lpadmin -p on an existing queue
        // just sets it again.
        while (!(Command(add) && Command(makeDefault))) {
            if (std::chrono::steady_clock::now() > deadline) {
                // Command() discards what the tools print, so they run once more here to get their
                // words into the message.
                failure_ =
                    "the queue could not be set up: " +
                    Output(add + " 2>&1; " + makeDefault + " 2>&1; tail -5 " + folder_ + "/log/error_log");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

CupsServer::~CupsServer() {
    Stop();
}

// May run twice, by hand and from the destructor: pid_ is then -1 and the signal is skipped. The
// removals take an error_code so that they do not throw out of the destructor.
void CupsServer::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waiting for the end keeps cupsd from writing into the folder while it is being deleted.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::remove(ProcessFolder() + "/cups.sock", ignored);
    // fs::remove takes away a directory only when it is empty.
    fs::remove(ProcessFolder(), ignored);
}

bool CupsServer::Command(const std::string& commandLine) const {
    // The redirection and the exit status belong to the last command of a pipeline; in JobText()
    // that is grep.
    return std::system((commandLine + " >/dev/null 2>&1").c_str()) == 0;
}

// Has its own limit of 20 seconds. A further call with another name moves the default to the new
// queue, and the PPD copy goes with folder_ in Stop().
std::string CupsServer::AddDefaultQueue(const std::string& name, const std::string& ppd) const {
    const std::string file = folder_ + "/" + name + ".ppd";
    WriteText(file, ppd);
    const std::string add = "lpadmin -p " + name + " -E -v file:///dev/null -P '" + file + "'";
    const std::string makeDefault = "lpadmin -d " + name;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(Command(add) && Command(makeDefault))) {
        if (std::chrono::steady_clock::now() > deadline)
            return "the queue could not be set up: " + Output(add + " 2>&1; " + makeDefault + " 2>&1");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::string();
}

std::vector<CupsServer::Word> CupsServer::JobWords(int job) const {
    const std::string xml =
        Output("pdftotext -bbox '" + JobFile(folder_ + "/spool", job) + "' - 2>/dev/null");
    std::vector<Word> words;
    // The size of the page last met is copied into each word that follows it.
    double pageWidth = 0, pageHeight = 0;
    // The output is XHTML: <page width=".." height=".."> holding <word xMin=".." yMin=".." xMax=".."
    // yMax="..">text</word>.
    for (size_t at = 0; (at = xml.find('<', at)) != std::string::npos; ++at) {
        if (xml.compare(at, 6, "<page ") == 0) {
            std::sscanf(xml.c_str() + at, "<page width=\"%lf\" height=\"%lf\"", &pageWidth, &pageHeight);
        } else if (xml.compare(at, 6, "<word ") == 0) {
            Word word{};
            std::sscanf(xml.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                        &word.xMin, &word.yMin, &word.xMax, &word.yMax);
            const size_t open = xml.find('>', at);
            // If no '>' was found, this search starts at npos and gives npos as well, so one check
            // covers both.
            const size_t close = xml.find("</word>", open);
            if (open == std::string::npos || close == std::string::npos)
                break;
            // For ">go</word>" with '>' at 40, close is 43 and the text is substr(41, 2). Entities
            // such as "&amp;" stay as written.
            word.text = xml.substr(open + 1, close - open - 1);
            word.pageWidth = pageWidth;
            word.pageHeight = pageHeight;
            words.push_back(word);
        }
    }
    return words;
}

std::string CupsServer::JobInfo(int job) const {
    return Output("pdfinfo '" + JobFile(folder_ + "/spool", job) + "' 2>/dev/null");
}

// Gathers standard output alone; the exit status is dropped, so a command that fails silently
// gives an empty string.
std::string CupsServer::Output(const std::string& commandLine) {
    std::string text;
    if (FILE* pipe = popen(commandLine.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// Counts up from job 1 to the first missing file: with jobs 1 and 2 in the spool it stops at 3 and
// returns 2.
int CupsServer::JobCount() const {
    int n = 0;
    while (fs::exists(JobFile(folder_ + "/spool", n + 1)))
        ++n;
    return n;
}

// Job 1 is looked up as "-1 ", whose closing blank keeps job 11 from matching. The "--" stops grep
// from reading the leading dash as an option.
std::string CupsServer::JobText(int job, int timeoutMs) const {
    const std::string file = JobFile(folder_ + "/spool", job);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The file is complete once the server has finished the job with it.
    while (!(fs::exists(file) &&
             Command("lpstat -W completed -o | grep -q -- '-" + std::to_string(job) + " '"))) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::string();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The -layout option reproduces columns with blanks, which the tests' column comparisons need.
    return Output("pdftotext -layout '" + file + "' - 2>/dev/null");
}

} // namespace qv::test
