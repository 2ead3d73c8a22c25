#pragma once

#include <QProcess>
#include <QStringList>

// The simulator program, started on a free port. Its log goes to the
// test's standard error.
class SimulatorProcess
{
public:
    ~SimulatorProcess();
    // Starts it with these extra arguments and waits until it listens.
    // It publishes itself by DNS-SD only when asked.
    bool start(const QStringList& arguments, bool publish = false);
    // Runs it through this command (for example "prlimit ... --").
    void runUnder(const QStringList& command) { m_wrapper = command; }
    quint16 port() const { return m_port; }
    // The next line of its standard output after "listening on", without
    // the line end; empty after the time-out.
    QString nextLine(int timeoutMs = 5000);
    // Writes one console command and returns its answer.
    QString command(const QString& line);
    QProcess& process() { return m_process; }

    static QString program();

private:
    QProcess m_process;
    quint16 m_port = 0;
    QStringList m_wrapper;
};
