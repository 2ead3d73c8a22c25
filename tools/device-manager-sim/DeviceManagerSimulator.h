#pragma once

#include "DeviceDescriptions.h"
#include "SimulatedRobot.h"
#include "SimulatorLimits.h"
#include "UnfinishedFrameBudget.h"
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

// The device-manager side of the protocol for a few simulated robots, alone
// or sharing a group, and simulated wireless dongles, both plugged and
// unplugged at run time. It has no compiler and no robot behind it:
// programs are accepted as they are and the execution state only follows
// the commands.
class DeviceManagerSimulator : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        // Clients not on this machine must give it in their handshake; with
        // none, only clients on this machine are admitted.
        QString password;
        // When set, every program loaded into a robot is also written to
        // "<folder>/<robot id>.txt", so that tests can read what arrived.
        QString programFolder;
        // Reported to clients; the simulator serves no WebSocket itself.
        quint16 wsPort = 0;
        // Lets a client on the loopback interface play one on another
        // computer (password asked, no shutdown), for tests.
        bool loopbackIsRemote = false;
        PairingOutcome pairing = PairingOutcome::Success;
        // Bounds on clients (see SimulatorLimits.h); tests make them small.
        int maxClients = kMaxConnections;
        int frameDeadlineMs = frame::kWholeFrameDeadlineMs;
        qint64 maxUnfinishedFrameBytes = qint64(frame::kMaxUnfinishedBytes);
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

    // A robot or a dongle that appears or goes, as when plugged or
    // unplugged; false (with a reason) when it cannot be.
    bool plugRobot(const RobotDescription& description, QString* error);
    bool unplugRobot(const QUuid& id, QString* error);
    bool plugDongle(SimulatedDongle dongle, QString* error);
    bool unplugDongle(const QUuid& id, QString* error);
    void setPairingOutcome(PairingOutcome outcome) { m_pairingOutcome = outcome; }
    int robotCount() const { return int(m_robots.size()); }

signals:
    // A local client asked the device manager to quit.
    void shutdownRequested();

private:
    void onNewConnection();
    void onClosed(SimulatorConnection* connection);
    // Whether a new client from `address` may come in, after dropping a
    // connection still in its handshake if the bounds need it; otherwise
    // why not, in `refusal`.
    bool makeRoomFor(const QHostAddress& address, QString* refusal);
    // The connection still in its handshake that makes room for a new one
    // from `address`: the oldest of the address that holds the most of
    // them, the new one counted; null when that would be the new one. Only
    // one of the same side as `address` (this computer or others) when
    // `itsSideOnly`.
    SimulatorConnection* pendingToDrop(const QHostAddress& address, bool itsSideOnly) const;
    // Whether a client at `address` is a program of this computer.
    bool isThisComputer(const QHostAddress& address) const;
    void onHandshake(SimulatorConnection* connection, const fb::ConnectionHandshake* handshake);
    void onLock(SimulatorConnection* connection, uint32_t requestId, const fb::NodeId* id, bool lock);
    void onRename(SimulatorConnection* connection, const fb::RenameNode* rename);
    void onCompile(SimulatorConnection* connection, uint32_t requestId, const fb::NodeId* id,
                   fb::ProgrammingLanguage language, const flatbuffers::String* program, bool load);
    void onWatch(SimulatorConnection* connection, const fb::WatchNode* watch);
    void onSetVariables(SimulatorConnection* connection, const fb::SetVariables* set);
    // Adds the variables of `set` to `kept` within the bounds, giving the
    // new ones in `values`; answers an error and keeps nothing otherwise.
    bool mergeVariables(SimulatorConnection* connection, const fb::SetVariables* set, VariableMap* kept,
                        VariableMap* values);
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
    void broadcastDongles();
    void advanceUpgrade(const QUuid& robotId, uint32_t requestId, int step);
    void finishReboot(const QUuid& robotId);
    // A robot by id, also while it reboots.
    SimulatedRobot* anyRobot(const QUuid& id);
    void keepProgram(const SimulatedRobot& robot) const;

    QUuid m_id;
    QString m_password;
    QString m_programFolder;
    quint16 m_wsPort;
    bool m_loopbackIsRemote;
    PairingOutcome m_pairingOutcome;
    int m_robotNumber = 0;
    int m_maxConnections;
    // What clients of other computers may hold together.
    int m_maxRemoteConnections;
    int m_maxPendingHandshakes;
    int m_frameDeadlineMs;
    // What frames not yet whole of all clients may hold together.
    std::shared_ptr<UnfinishedFrameBudget> m_frameBudget;
    QTcpServer m_server;
    QTimer m_pingTimer;
    std::vector<std::unique_ptr<SimulatedRobot>> m_robots;
    std::vector<std::unique_ptr<SimulatedGroup>> m_groups;
    QVector<SimulatedDongle> m_dongles;
    QList<SimulatorConnection*> m_connections;
    bool m_pairingMode = false;
};

} // namespace tovra::sim
