#pragma once

#include <QMap>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <memory>

namespace tovra {
class RovixDeviceManagerClient;
}

// Device-manager simulators on OS-chosen loopback ports, driven from QML:
// started with their options, fed console commands, stopped; and the
// client's connection to one of them as its local device manager.
class SimulatorFixture : public QObject
{
    Q_OBJECT
public:
    SimulatorFixture(tovra::RovixDeviceManagerClient& client, QString programFolder,
                     QObject* parent = nullptr);
    ~SimulatorFixture() override;

    // The port it listens on; 0 when it did not start.
    Q_INVOKABLE int start(const QStringList& options);
    // True when the simulator answered "ok".
    Q_INVOKABLE bool command(int port, const QString& line);
    // What the simulator has written to its standard error so far.
    Q_INVOKABLE QString log(int port);
    Q_INVOKABLE void stop(int port);
    Q_INVOKABLE void stopAll();
    Q_INVOKABLE void connectLocal(int port);
    // Another program on this machine takes the robot for itself, as the
    // editor does with the robot it programs: a client of its own locks it.
    // False when that client does not see the robot; the lock itself shows
    // as the status Busy to every other client. Ends with stopAll().
    Q_INVOKABLE bool holdRobot(int port, const QString& robotId);
    // Makes the playground program appear in, or vanish from, the
    // launcher's folder.
    Q_INVOKABLE void setPlaygroundInstalled(bool installed);

private:
    tovra::RovixDeviceManagerClient& m_client;
    QString m_programFolder;
    QMap<int, QProcess*> m_simulators;
    QMap<int, QString> m_logs;
    std::unique_ptr<tovra::RovixDeviceManagerClient> m_holder;
};
