#pragma once

#include "SimulatedRobot.h"
#include "fb_message_ptr.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <memory>
#include <vector>

namespace tovra::sim {

class SimulatorConnection;

// The device-manager side of the protocol for a few simulated robots, each
// in a group of its own, and simulated wireless dongles. It has no
// compiler and no robot behind it: programs are accepted as they are and
// the execution state only follows the commands.
class DeviceManagerSimulator : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QList<QUuid> robots;
        int dongles = 1;
        // Clients not on this machine must give it in their handshake.
        QString password;
        // When set, every program loaded into a robot is also written to
        // "<folder>/<robot id>.txt", so that tests can read what arrived.
        QString programFolder;
    };

    explicit DeviceManagerSimulator(const Options& options, QObject* parent = nullptr);
    ~DeviceManagerSimulator() override;

    bool listen(const QHostAddress& address, quint16 port);
    QTcpServer& server() { return m_server; }
    QUuid id() const { return m_id; }

    // Acts on one message received from `connection`.
    void handle(SimulatorConnection* connection, const fb_message_ptr& message);

    // Sends an event of a robot to the clients that watch its events; the
    // null id means every robot. Returns false for an unknown robot.
    bool emitEvent(const QUuid& robotId, const QString& name, const QVariantList& values);

signals:
    // A local client asked the device manager to quit.
    void shutdownRequested();

private:
    void onNewConnection();
    void onClosed(SimulatorConnection* connection);
    void onHandshake(SimulatorConnection* connection, const fb::ConnectionHandshake* handshake);
    void onLock(SimulatorConnection* connection, uint32_t requestId, const fb::NodeId* id, bool lock);
    void onRename(SimulatorConnection* connection, const fb::RenameNode* rename);
    void onCompile(SimulatorConnection* connection, uint32_t requestId, const fb::NodeId* id,
                   fb::ProgrammingLanguage language, const flatbuffers::String* program, bool load);
    void onWatch(SimulatorConnection* connection, const fb::WatchNode* watch);
    void onSetVariables(SimulatorConnection* connection, const fb::SetVariables* set);
    void onRegisterEvents(SimulatorConnection* connection, const fb::RegisterEvents* reg);
    void onExecutionCommand(SimulatorConnection* connection, const fb::SetVMExecutionState* command);
    void onScratchpad(SimulatorConnection* connection, const fb::ScratchpadUpdate* update);
    void onFirmwareUpgrade(SimulatorConnection* connection, const fb::FirmwareUpgradeRequest* request);
    void onPairing(SimulatorConnection* connection, const fb::Rovix2WirelessDonglePairingRequest* request);

    SimulatedRobot* robot(const QUuid& id);
    // A group by its own id or by one of its robots' ids.
    SimulatedGroup* groupOf(const QUuid& id);
    // Whether the robot is free for `connection` (not locked by another
    // client, not being upgraded); answers NodeBusy or UnknownNode if not.
    SimulatedRobot* usableRobot(SimulatorConnection* connection, uint32_t requestId, const fb::NodeId* id);
    bool watches(const SimulatorConnection* connection, const SimulatedGroup& group, uint32_t flag) const;
    bool watchesRobot(const SimulatorConnection* connection, const SimulatedRobot& robot,
                      uint32_t flag) const;
    void broadcastNodes();
    void sendNodes(SimulatorConnection* connection);
    void sendVmState(const SimulatedRobot& robot);
    void advanceUpgrade(const QUuid& robotId, uint32_t requestId, int step);
    void keepProgram(const SimulatedRobot& robot) const;

    QUuid m_id;
    QString m_password;
    QString m_programFolder;
    QTcpServer m_server;
    QTimer m_pingTimer;
    std::vector<std::unique_ptr<SimulatedRobot>> m_robots;
    std::vector<std::unique_ptr<SimulatedGroup>> m_groups;
    QList<SimulatedDongle> m_dongles;
    QList<SimulatorConnection*> m_connections;
    bool m_pairingMode = false;
};

} // namespace tovra::sim
