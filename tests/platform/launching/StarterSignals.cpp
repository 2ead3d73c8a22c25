/*
 * Puts the process in the state libraries may leave a program in: SIGPIPE and SIGHUP ignored, and
 * SIGUSR1 blocked in the calling thread. The earlier dispositions and mask are kept in members, so
 * the destructor puts them back in reverse order. The static functions give the report a started
 * program must write, read such a report, and check that the starter still holds that state.
 */
#include "StarterSignals.h"

#include <QFile>

#include <pthread.h>

namespace {

sigset_t userSignal()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGUSR1);
    return set;
}

bool ignored(int signal)
{
    struct sigaction current = {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

StarterSignals::StarterSignals()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &m_pipe);
    ::sigaction(SIGHUP, &ignore, &m_hangUp);
    const sigset_t blocked = userSignal();
    ::pthread_sigmask(SIG_BLOCK, &blocked, &m_mask);
}

StarterSignals::~StarterSignals()
{
    ::pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    ::sigaction(SIGHUP, &m_hangUp, nullptr);
    ::sigaction(SIGPIPE, &m_pipe, nullptr);
}

QStringList StarterSignals::defaults()
{
    // Both sets are empty, in the order /proc/self/status lists them, SigBlk before SigIgn, as the
    // probe copies them.
    return {QStringLiteral("SigBlk:\t0000000000000000"), QStringLiteral("SigIgn:\t0000000000000000")};
}

QStringList StarterSignals::report(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool StarterSignals::starterKeepsThem()
{
    sigset_t mask;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return ignored(SIGPIPE) && ignored(SIGHUP) && sigismember(&mask, SIGUSR1) == 1;
}
