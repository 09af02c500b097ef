// A socat pseudo-terminal pair for serial tests: one end is a port of the program, the other the test's.
#pragma once

#include <string>
#include <sys/types.h>

namespace qv::test {

// Starts "socat pty,raw,echo=0,link=<program end> pty,raw,echo=0,link=<test end>" and waits for both links.
// Stop() (or the destructor) ends socat, which closes the pair: the program's end then hangs up.
class SocatPair {
public:
    SocatPair(const std::string& programEnd, const std::string& testEnd);
    ~SocatPair();
    SocatPair(const SocatPair&) = delete;
    SocatPair& operator=(const SocatPair&) = delete;
    bool Started() const { return pid_ > 0; }
    void Stop();

private:
    pid_t pid_ = -1;
};

// The test's end of a pair: the timing interface as the program sees it.
class PeerEnd {
public:
    explicit PeerEnd(const std::string& path);
    ~PeerEnd();
    PeerEnd(const PeerEnd&) = delete;
    PeerEnd& operator=(const PeerEnd&) = delete;
    bool IsOpen() const { return fd_ >= 0; }
    void Write(const std::string& bytes);
    // What has arrived so far, without waiting.
    std::string ReadAvailable();
    // Reads until the bytes received end with the given text or the time runs out.
    std::string ReadUntil(const std::string& ending, int timeoutMs = 15000);

private:
    int fd_ = -1;
};

} // namespace qv::test
