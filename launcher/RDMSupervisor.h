#pragma once

#include "DeviceManagerRecord.h"

#include <QObject>
#include <QProcess>
#include <QUuid>
#include <chrono>
#include <cstdint>
#include <memory>

namespace tovra {

class Launcher;

// Runs the local device manager as a child process and keeps it alive:
// relaunches it after a crash (a limited number of times), restarts it when
// connections from other computers are allowed or forbidden, and tells when
// a freshly started one can be reached.
class RDMSupervisor : public QObject
{
    Q_OBJECT
public:
    // Relative to the launcher's folder.
    static inline const QString kProgramPath = QStringLiteral("../Helpers/rovix-device-manager");
    static inline const QString kAllowRemoteArgument = QStringLiteral("--allow-remote-connections");
    // The device manager's exit code when another one already runs here.
    static constexpr int kExitAlreadyRunning = 37;
    // Launches allowed between two restarts.
    static constexpr std::uint8_t kMaxLaunches = 10;
    static constexpr std::chrono::milliseconds kStartedDelay{500};
    static constexpr std::chrono::milliseconds kCrashRelaunchDelay{1000};
    // From the stop of a device manager being restarted to its relaunch,
    // and from the shutdown request to the kill of one that did not stop.
    static constexpr std::chrono::milliseconds kRestartDelay{500};
    static constexpr std::chrono::milliseconds kIdleRestartDelay{100};

    explicit RDMSupervisor(const Launcher& launcher, QObject* parent = nullptr);
    ~RDMSupervisor() override;

    // Whether the device manager it started runs and is to keep running (no
    // restart and no shutdown under way).
    bool deviceManagerRuns() const;

    // Asks the device manager that this supervisor started to quit, and no
    // other one. False, sending nothing, when none of its own runs.
    bool requestShutdown();
    // The launcher ends: asks its device manager to quit, and starts none
    // any more.
    void shutDown();

    // Keeps a record of the running device manager in that file, and ends
    // the one a killed launcher left behind there before starting one. Only
    // for the launcher that holds the single-instance place: any other would
    // take the running launcher's device manager for one left behind.
    void rememberDeviceManagerIn(const QString& path);

signals:
    void statusChanged();
    void error();
    void started();
    // The device manager it started is no longer running (it quit, crashed
    // or could not start).
    void stopped();

public slots:
    void startLocalRDM();
    void restart();

private:
    void onDeviceManagerReached(const QString& host, quint16 port, const QUuid& id);
    void onStateChanged(QProcess::ProcessState state);
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onProcessError(QProcess::ProcessError processError);
    // Reports a device manager that cannot be started at all, like one that
    // is missing.
    void reportUnstartable(const QString& reason);

    const Launcher& m_launcher;
    QProcess* m_process = nullptr;
    std::uint8_t m_launchCount = 0;
    bool m_restartPending = false;
    bool m_shuttingDown = false;
    std::unique_ptr<DeviceManagerRecord> m_record;
    // The id of the device manager this supervisor runs, once reached.
    QUuid m_ownManager;
};

} // namespace tovra
