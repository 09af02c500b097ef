/*
 * Turns SIGTERM, SIGINT, SIGHUP and the session manager's commit-data request into one call of the
 * shutdown callback. A signal travels from its handler through a socket pair to a socket notifier
 * on the event loop, which calls Received(); the session request calls Received() directly. The
 * pair is global because a signal handler has no object to reach, so it must exist before the
 * handlers are installed and be closed only after they are removed.
 */
#include "platform/shutdown_signals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace qv {

namespace {

// A signal handler may do almost nothing: it writes one byte, and the event loop does the rest.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

ShutdownSignals::ShutdownSignals(std::function<void()> shutdown, QObject* parent)
    : QObject(parent), shutdown_(std::move(shutdown)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char byte = 0;
            [[maybe_unused]] ssize_t got = ::read(signalPipe[1], &byte, 1);
            Received();
        });
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // System calls that a signal interrupts are resumed where possible instead of failing with
        // EINTR elsewhere in the program.
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    }
    // The desktop session ends: the session manager asks for the program's data first.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { Received(); });
    }
}

ShutdownSignals::~ShutdownSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    if (signalPipe[0] >= 0) {
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
}

void ShutdownSignals::Received() {
    if (done_)
        return;
    // Set before the callback runs, so a second request arriving while it is still at work does
    // not start it again.
    done_ = true;
    if (shutdown_)
        shutdown_();
}

} // namespace qv
