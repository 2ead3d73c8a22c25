#pragma once

#include <QString>
#include <QStringList>

#include <csignal>

// For as long as it exists, the calling thread's process looks as loaded
// libraries leave a program: SIGPIPE and SIGHUP ignored, SIGUSR1 blocked in
// this thread. What a started program finds of that is told by the signal
// probe (rovix-signal-probe), whose report this reads.
class StarterSignals
{
public:
    StarterSignals();
    ~StarterSignals();
    StarterSignals(const StarterSignals&) = delete;
    StarterSignals& operator=(const StarterSignals&) = delete;

    // What the probe's report must say: nothing ignored, nothing blocked.
    static QStringList defaults();
    // The report's lines, none before the probe wrote it.
    static QStringList report(const QString& path);
    // The starter still has what its libraries chose.
    static bool starterKeepsThem();

private:
    struct sigaction m_pipe = {};
    struct sigaction m_hangUp = {};
    sigset_t m_mask = {};
};
