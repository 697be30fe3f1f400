#include "app/shell/QuitOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quillarbor {
namespace {

int signalPipe[2] = { -1, -1 };
volatile std::sig_atomic_t lastSignal = SIGTERM;
unsigned int graceSeconds = 5;

void forwardSignal(int signal)
{
    lastSignal = signal;
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(signalPipe[1], &byte, 1);
    // The event loop cancels this when it takes the request; a stuck one never does.
    ::alarm(graceSeconds);
}

void endAsTheSignalWould(int)
{
    const int signal = lastSignal;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

void quitOnSignals(std::chrono::seconds grace, std::function<void()> request)
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    graceSeconds = static_cast<unsigned int>(std::max<std::chrono::seconds::rep>(grace.count(), 1));
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(
        notifier, &QSocketNotifier::activated, QCoreApplication::instance(), [request = std::move(request)] {
            char buffer[16];
            while (::read(signalPipe[0], buffer, sizeof buffer) > 0) { }
            if (!request) {
                ::alarm(0);
                QCoreApplication::quit();
                return;
            }
            // The grace again, for the request to finish in; the end of the event loop stops it.
            ::alarm(graceSeconds);
            request();
        });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { ::alarm(0); });
    struct sigaction action { };
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    struct sigaction timeout { };
    timeout.sa_handler = endAsTheSignalWould;
    sigemptyset(&timeout.sa_mask);
    ::sigaction(SIGALRM, &timeout, nullptr);
}

} // namespace quillarbor
