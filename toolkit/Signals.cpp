#include "toolkit/Signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <csignal>

#include "toolkit/Forms.h"

namespace {

// Written by the handler, the one thing a handler may safely do; read on the loop's thread.
// The process has one set of signal handlers, and so one pipe.
int wakeFds[2] = {-1, -1};
volatile std::sig_atomic_t ending = 0;

extern "C" void OnEndSignal(int signal) {
    if (ending) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    ending = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
}

}  // namespace

namespace Application {

void EndOnSignals(QObject* parent) {
    if (wakeFds[0] >= 0 || ::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        while (::read(wakeFds[0], &byte, 1) > 0) {
        }
        Terminate();
    });
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

}  // namespace Application
