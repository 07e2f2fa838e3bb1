/*
 * Carries SIGTERM and SIGINT from the signal handler into Qt's event loop. The handler writes one
 * byte to a socket pair, and a notifier on the other end reads it and emits received, where
 * ordinary code may run.
 */
#include "console/app/TermSignal.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pultora {

namespace {
int g_pipe[2] = {-1, -1};   // the handler may only write to a descriptor

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &c, 1);
}
}

TermSignal::TermSignal(QObject* parent) : QObject(parent)
{
    // Without the pair no handler is installed, so the signals keep their previous effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char c;
        // One byte is taken per activation; an unread byte activates the notifier again.
        [[maybe_unused]] const ssize_t n = ::read(g_pipe[1], &c, 1);
        emit received();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

TermSignal::~TermSignal()
{
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}

}
