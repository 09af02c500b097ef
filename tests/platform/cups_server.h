// A private CUPS server for printer tests: its own configuration, spool and socket, never the machine's.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace qv::test {

// Starts cupsd in the foreground on a socket in a fresh folder and points CUPS_SERVER at it for this
// process and the commands it runs. The server keeps every job's file as it was sent (a PDF from Qt),
// so a test can read back what was printed. Stop() (or the destructor) ends the server by its process id.
class CupsServer {
public:
    enum class Destinations { DefaultQueue, None };
    static constexpr const char* QueueName = "QuorvelTest";

    explicit CupsServer(Destinations destinations);
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Empty when the server runs (with its queue, when asked for), else what went wrong.
    const std::string& Failure() const { return failure_; }
    void Stop();
    // Adds a queue described by the PPD text and makes it the default destination; empty when done, else
    // what went wrong. The PPD sets the queue's own page size and printable area.
    std::string AddDefaultQueue(const std::string& name, const std::string& ppd) const;
    // Runs a CUPS command line (lpadmin, cupsdisable, cupsreject, lpstat) against this server.
    bool Command(const std::string& commandLine) const;
    // The text of the n-th job (1 = the first) as pdftotext -layout reads it, waiting for the job's file
    // a while; empty when no such job arrived.
    std::string JobText(int job, int timeoutMs = 30000) const;
    // Every word of the n-th job's file with its box in points from the page's top left, as
    // pdftotext -bbox finds them (call after JobText, which waits for the job).
    struct Word {
        std::string text;
        double xMin, yMin, xMax, yMax;
        double pageWidth, pageHeight;
    };
    std::vector<Word> JobWords(int job) const;
    // What pdfinfo tells of the n-th job's file (pages, page size).
    std::string JobInfo(int job) const;
    // The number of jobs whose files the server holds now.
    int JobCount() const;

private:
    static std::string Output(const std::string& commandLine);
    std::string folder_;
    pid_t pid_ = -1;
    std::string failure_;
};

} // namespace qv::test
