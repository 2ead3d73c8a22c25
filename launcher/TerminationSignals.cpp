/*
 * Forwards SIGTERM, SIGINT and SIGHUP to the main thread through a non-blocking pipe. The handler
 * only writes the signal number as one byte, and a socket notifier on the read end emits received
 * for each byte. The write end sits in a file-wide variable because that is all the handler can
 * reach.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tovra {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// Written by the signal handler, which may do little more than that.
int s_writeEnd = -1;

void onSignal(int signalNumber)
{
    // write may change errno, which the interrupted code could be reading, so errno is restored
    // afterwards.
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    // A full pipe already holds a pending signal; dropping this one is fine.
    [[maybe_unused]] const ssize_t written = ::write(s_writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("cannot watch for termination signals");
        return;
    }
    m_readEnd = ends[0];
    s_writeEnd = ends[1];
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);

    struct sigaction action
    {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume instead of failing.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (m_readEnd < 0)
        return;
    for (int signalNumber : kSignals)
        ::signal(signalNumber, SIG_DFL);
    delete m_notifier;
    ::close(m_readEnd);
    ::close(s_writeEnd);
    s_writeEnd = -1;
}

void TerminationSignals::readPending()
{
    char byte;
    // The read end is non-blocking, so the loop ends once the pipe is empty rather than waiting.
    while (::read(m_readEnd, &byte, 1) == 1)
        emit received(int(byte));
}

} // namespace tovra
