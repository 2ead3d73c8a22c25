/*
 * Starts the simulator program named by an environment variable, optionally through a wrapper
 * command, on port 0 so that the system picks a free port, then reads that port back from the
 * first line the program prints. After start, nextLine reads further lines of its standard output,
 * and command writes one console line and returns the next line as its answer. The destructor ends
 * a program that still runs, first asking it to stop and then killing it.
 */
#include "SimulatorProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

SimulatorProcess::~SimulatorProcess()
{
    // The process is terminated first and killed only when it has not ended within 5 s; the last
    // wait lets the killed process finish before the QProcess goes away.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString SimulatorProcess::program()
{
    // Empty when the variable is unset; SimulatorTest checks this before it starts anything.
    return qEnvironmentVariable("ROVIX_DEVICE_MANAGER_SIM");
}

bool SimulatorProcess::start(const QStringList& arguments, bool publish)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 lets the system choose; the chosen port is parsed from the first output line below.
    QStringList all{"--port", "0"};
    if (!publish)
        all << "--no-zeroconf";
    if (m_wrapper.isEmpty())
        m_process.start(program(), all + arguments);
    else
        m_process.start(m_wrapper.first(), m_wrapper.mid(1) + QStringList{program()} + all + arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    while (m_process.waitForReadyRead(10000)) {
        if (!m_process.canReadLine())
            continue;
        const QString line = QString::fromUtf8(m_process.readLine());
        // A first line ending in ":40123" gives port 40123; any other first line, or no whole line
        // within 10 s, makes start fail.
        const auto match = QRegularExpression(":(\\d+)\\s*$").match(line);
        if (!match.hasMatch())
            return false;
        m_port = quint16(match.captured(1).toUInt());
        return true;
    }
    return false;
}

QString SimulatorProcess::nextLine(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!m_process.canReadLine()) {
        // Waits only for the time left, at least 1 ms; a partial line still unread at the deadline
        // is not returned.
        if (deadline.hasExpired() ||
            !m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed() : QString();
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString SimulatorProcess::command(const QString& line)
{
    // Each console command ends with a newline, and its answer is the next whole line, waited for
    // up to 5 s.
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(5000);
    return nextLine();
}
