/*
 * Runs device-manager simulator processes, each keyed by the port it reports, and talks to them
 * through standard input and output. start waits for the "listening on" line, command writes one
 * line and waits for a one-line answer, and log gathers standard error. stop kills a process;
 * stopAll also drops the extra client made by holdRobot. The given client serves connectLocal
 * only.
 */
#include "SimulatorFixture.h"

#include "RovixDeviceManagerClient.h"
#include "RovixNode.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTest>

namespace {

// A start may take up to 20 s, an answer up to 10 s.
constexpr int kStartTimeoutMs = 20000;
constexpr int kAnswerTimeoutMs = 10000;

} // namespace

SimulatorFixture::SimulatorFixture(tovra::RovixDeviceManagerClient& client, QString programFolder,
                                   QObject* parent)
    : QObject(parent), m_client(client), m_programFolder(std::move(programFolder))
{}

SimulatorFixture::~SimulatorFixture()
{
    stopAll();
}

int SimulatorFixture::start(const QStringList& options)
{
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setReadChannel(QProcess::StandardOutput);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ROVIX_DM_SIM_OPTIONS"));
    process->setProcessEnvironment(environment);
    // The program comes from ROVIX_DEVICE_MANAGER_SIM, and "--port 0" has the simulator choose its
    // own port.
    process->start(
        qEnvironmentVariable("ROVIX_DEVICE_MANAGER_SIM"),
        QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--no-zeroconf")} +
            options);
    // The greedy ".*:" takes the digits after the last colon: "listening on [::1]:41523" gives
    // 41523.
    const QRegularExpression listening(QStringLiteral("listening on .*:(\\d+)"));
    QString output;
    int port = 0;
    (void)QTest::qWaitFor(
        [&] {
            // Output is gathered across polls, because the line may arrive in pieces.
            output += QString::fromUtf8(process->readAllStandardOutput());
            const auto match = listening.match(output);
            if (match.hasMatch())
                port = match.captured(1).toInt();
            return port != 0 || process->state() == QProcess::NotRunning;
        },
        kStartTimeoutMs);
    // A port of 0 here means the wait timed out or the process exited; the process is then killed
    // and deleted.
    if (port == 0) {
        qWarning() << "The simulator did not start:" << process->readAllStandardError();
        process->kill();
        process->waitForFinished();
        delete process;
        return 0;
    }
    m_simulators.insert(port, process);
    return port;
}

bool SimulatorFixture::command(int port, const QString& line)
{
    QProcess* process = m_simulators.value(port);
    if (!process)
        return false;
    // Output still pending is discarded, so the answer read below belongs to this line.
    process->readAllStandardOutput();
    process->write(line.toUtf8() + '\n');
    QString answer;
    (void)QTest::qWaitFor(
        [&] {
            answer += QString::fromUtf8(process->readAllStandardOutput());
            return answer.contains(QLatin1Char('\n'));
        },
        kAnswerTimeoutMs);
    // The collected text is trimmed: "ok\n" passes, while a timeout, any other text, or extra
    // output arriving in the same read gives false.
    return answer.trimmed() == QLatin1String("ok");
}

QString SimulatorFixture::log(int port)
{
    if (QProcess* process = m_simulators.value(port))
        m_logs[port] += QString::fromUtf8(process->readAllStandardError());
    return m_logs.value(port);
}

void SimulatorFixture::stop(int port)
{
    m_logs.remove(port);
    QProcess* process = m_simulators.take(port);
    if (!process)
        return;
    process->kill();
    process->waitForFinished();
    delete process;
}

void SimulatorFixture::stopAll()
{
    m_holder.reset();
    // keys() returns a copy, so stop can remove entries from the map during the loop.
    for (int port : m_simulators.keys())
        stop(port);
}

void SimulatorFixture::connectLocal(int port)
{
    m_client.connectToRemoteEndpoint(QHostAddress(QHostAddress::LocalHost).toString(), quint16(port),
                                     QByteArray());
}

bool SimulatorFixture::holdRobot(int port, const QString& robotId)
{
    m_holder = std::make_unique<tovra::RovixDeviceManagerClient>();
    m_holder->connectToRemoteEndpoint(QHostAddress(QHostAddress::LocalHost).toString(), quint16(port),
                                      QByteArray());
    // A string that is not a UUID gives a null id, so the wait below ends unmet and false is
    // returned.
    const QUuid id(robotId);
    if (!QTest::qWaitFor([&] { return m_holder->node(id) != nullptr; }, kAnswerTimeoutMs))
        return false;
    m_holder->node(id)->lock();
    return true;
}

void SimulatorFixture::setPlaygroundInstalled(bool installed)
{
    QFile program(m_programFolder + QStringLiteral("/velkorplayground"));
    if (!installed) {
        program.remove();
        return;
    }
    // The file holds only a shell line and is made executable by its owner.
    program.open(QIODevice::WriteOnly);
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
