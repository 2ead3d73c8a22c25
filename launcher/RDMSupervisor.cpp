/*
 * Runs the device manager as a child process and follows its life cycle. startLocalRDM finds and
 * launches the program, counting launches up to kMaxLaunches. State changes drive onStateChanged,
 * which emits `started` after a delay and `stopped` at once, and relaunches when a restart is
 * pending; onFinished relaunches after a crash. restart asks the running manager to quit through
 * the client, then kills it if needed and starts a new one. m_ownManager, learned from loopback
 * connections, limits shutdown requests to the manager started here.
 */
#include "RDMSupervisor.h"

#include "DefaultSignalsProcess.h"
#include "Launcher.h"
#include "RovixDeviceManagerClient.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QTimer>

namespace tovra {

namespace {

// The dynamic loader's exit code when the program cannot be loaded (a
// library is missing): the device manager never ran.
constexpr int kExitCannotLoad = 127;

} // namespace

RDMSupervisor::RDMSupervisor(const Launcher& launcher, QObject* parent)
    : QObject(parent), m_launcher(launcher)
{
    // The remote-connections setting is passed only at launch, so a change needs a new process.
    connect(&m_launcher, &Launcher::remoteConnectionsAllowedChanged, this, &RDMSupervisor::restart);
    if (RovixDeviceManagerClient* client = m_launcher.client())
        connect(client, &RovixDeviceManagerClient::deviceManagerReached, this,
                &RDMSupervisor::onDeviceManagerReached);
}

void RDMSupervisor::onDeviceManagerReached(const QString& host, quint16, const QUuid& id)
{
    // While our device manager runs it holds the local port, so the one a
    // loopback connection reaches then is ours.
    if (m_process && m_process->state() == QProcess::Running && QHostAddress(host).isLoopback())
        m_ownManager = id;
}

RDMSupervisor::~RDMSupervisor()
{
    if (m_process) {
        // Its last signals must not reach a supervisor that is going.
        m_process->disconnect(this);
        // kill and waitForFinished block until the child has ended, so it does not outlive the
        // supervisor; the record is then cleared.
        m_process->kill();
        m_process->waitForFinished();
        if (m_record)
            m_record->forget();
    }
}

void RDMSupervisor::rememberDeviceManagerIn(const QString& path)
{
    m_record = std::make_unique<DeviceManagerRecord>(path);
}

void RDMSupervisor::startLocalRDM()
{
    // Only one process at a time. After shutDown nothing starts, not even a relaunch that is
    // already scheduled.
    if (m_process || m_shuttingDown)
        return;
    // Only restart resets the count, so after ten launches (crash relaunches included) nothing
    // starts until the next restart. The pending flag is cleared so that a later restart is not
    // ignored.
    if (m_launchCount >= kMaxLaunches) {
        qCritical("rovix-device-manager Relaunched too many times");
        m_restartPending = false;
        return;
    }
    ++m_launchCount;

    const QString program = m_launcher.search_program(kProgramPath);
    if (program.isEmpty()) {
        m_restartPending = false;
        // Built from the first search path only. For "/opt/a/bin" it cleans to
        // "/opt/a/Helpers/rovix-device-manager"; a file there that the search passed over is
        // reported as not executable rather than missing.
        const QString expected = QDir::cleanPath(m_launcher.applicationsSearchPaths().constFirst() +
                                                 QLatin1Char('/') + kProgramPath);
        if (QFileInfo::exists(expected)) {
            reportUnstartable(expected + QStringLiteral(" is not executable"));
            return;
        }
        qCritical("rovix-device-manager not found");
        emit error();
        return;
    }

    // Holds the port that ours needs, and nothing would ever stop it.
    if (m_record)
        m_record->endLeftBehind();

    // It must not inherit signals that the libraries we load ignore or block.
    auto* process = new rovix::launching::DefaultSignalsProcess(this);
    m_process = process;
    // process is captured so that m_process is cleared only while it still points at this process,
    // and a newer one started meanwhile is kept.
    connect(process, &QProcess::stateChanged, this, [this, process](QProcess::ProcessState state) {
        if (state == QProcess::NotRunning) {
            process->deleteLater();
            if (m_process == process)
                m_process = nullptr;
        }
        onStateChanged(state);
    });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &RDMSupervisor::onFinished);
    connect(process, &QProcess::errorOccurred, this, &RDMSupervisor::onProcessError);

    QStringList arguments;
    if (m_launcher.getAllowRemoteConnections())
        arguments << kAllowRemoteArgument;
    // Its diagnostics join the launcher's own; what it prints for a person
    // at its console (its password among it) is not kept. An unread
    // channel would fill up and stop the device manager.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Standard output is discarded so no unread channel fills up; standard error goes to the
    // launcher's own.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments, QIODevice::ReadWrite);
    // Cleared once the start is issued, so a new restart can be asked for.
    m_restartPending = false;
}

void RDMSupervisor::onStateChanged(QProcess::ProcessState state)
{
    switch (state) {
    case QProcess::Starting:
        qInfo("rovix-device-manager starting");
        break;
    case QProcess::Running:
        qInfo("rovix-device-manager started");
        // The pid is recorded only when a record file was given; startLocalRDM uses the record to
        // end a manager left behind.
        if (m_record && m_process)
            m_record->remember(pid_t(m_process->processId()));
        // `started` comes kStartedDelay (500 ms) after Running, not at once.
        QTimer::singleShot(kStartedDelay, this, &RDMSupervisor::started);
        break;
    case QProcess::NotRunning:
        qInfo("rovix-device-manager stopped");
        // The id belonged to the manager that stopped; clearing it keeps shutdown requests from
        // naming it.
        m_ownManager = QUuid();
        if (m_record)
            m_record->forget();
        // Only a pending restart relaunches from here; a clean stop without one stays stopped.
        if (m_restartPending)
            QTimer::singleShot(kRestartDelay, this, &RDMSupervisor::startLocalRDM);
        emit stopped();
        break;
    }
}

void RDMSupervisor::onFinished(int exitCode, QProcess::ExitStatus status)
{
    // A crash relaunches after kCrashRelaunchDelay whether or not a restart is pending; the launch
    // limit in startLocalRDM ends a crash loop.
    if (status == QProcess::CrashExit) {
        qCritical("Rovix device manager crashed, relaunching");
        QTimer::singleShot(kCrashRelaunchDelay, this, &RDMSupervisor::startLocalRDM);
        return;
    }
    if (exitCode == kExitAlreadyRunning)
        qInfo("rovix-device-manager already launched");
    qInfo("rovix-device-manager stopped with exit code %d", exitCode);
    // 127 means the program never ran, so error is emitted. Other exit codes, kExitAlreadyRunning
    // included, are only logged.
    if (exitCode == kExitCannotLoad)
        reportUnstartable(QStringLiteral("it could not be loaded (exit code %1)").arg(exitCode));
}

void RDMSupervisor::onProcessError(QProcess::ProcessError processError)
{
    // Only a failed start is reported here; crashes and exits are handled in onFinished.
    if (processError != QProcess::FailedToStart)
        return;
    auto* process = qobject_cast<QProcess*>(sender());
    reportUnstartable(process ? process->errorString() : QString());
}

void RDMSupervisor::reportUnstartable(const QString& reason)
{
    qCritical("rovix-device-manager could not be started: %s", qUtf8Printable(reason));
    emit error();
}

void RDMSupervisor::restart()
{
    // A pending restart is not stacked. The launch still to come reads the current setting anyway.
    if (m_restartPending)
        return;
    m_launchCount = 0;
    m_restartPending = true;
    // With no process running, the launch follows after kIdleRestartDelay (100 ms).
    if (!m_process) {
        QTimer::singleShot(kIdleRestartDelay, this, &RDMSupervisor::startLocalRDM);
        return;
    }
    // Without a client no shutdown request can be sent. The kill leads to NotRunning, which
    // relaunches because a restart is now pending.
    if (!m_launcher.client()) {
        // Its stop relaunches it.
        m_process->kill();
        return;
    }
    requestShutdown();
    // If the manager has not quit after 500 ms it is killed. startLocalRDM then returns early
    // while m_process is still set, and the NotRunning handler launches the new one.
    QTimer::singleShot(kRestartDelay, this, [this] {
        if (m_process)
            m_process->kill();
        startLocalRDM();
    });
}

void RDMSupervisor::shutDown()
{
    m_shuttingDown = true;
    requestShutdown();
}

bool RDMSupervisor::deviceManagerRuns() const
{
    // False while a restart or shutdown is under way, so LocalDeviceManagerConnection makes no
    // attempts then.
    return m_process && m_process->state() == QProcess::Running && !m_restartPending && !m_shuttingDown;
}

bool RDMSupervisor::requestShutdown()
{
    if (!m_process || m_process->state() != QProcess::Running || !m_launcher.client())
        return false;
    return m_launcher.client()->requestDeviceManagerShutdown(m_ownManager);
}

} // namespace tovra
