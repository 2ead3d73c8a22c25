#include "DeviceManagerSimulator.h"

#include "ManagerMessages.h"
#include "NamedValues.h"
#include "Password.h"
#include "SimLogging.h"
#include "SimulatedMessages.h"
#include "SimulatorConnection.h"
#include "SimulatorLimits.h"
#include "StoredStateBudget.h"
#include "WholeFile.h"

#include <QDir>
#include <QSaveFile>
#include <QTcpSocket>

#include <algorithm>

#include <sys/resource.h>

namespace tovra::sim {

namespace manager = tovra::messages::manager;

namespace {

constexpr int kPingIntervalMs = 5000;
// Ten steps of 100 ms: progress is reported as 0.0, 0.1, ... 1.0, which makes eleven reports over
// about one second before the reboot begins.
constexpr int kUpgradeSteps = 10;
constexpr int kUpgradeStepMs = 100;
// How long a robot stays away while it restarts on its new firmware.
constexpr int kRebootMs = 300;
// Dongles without a given number are numbered from here.
constexpr uint16_t kFirstDongleNumber = 0x5100;

// Example: if the third robot plugged without a name is wireless, it is named "Wireless Rovix 3".
// The number comes from one counter shared by all types and advanced only for unnamed robots.
QString defaultName(fb::NodeType type, int number)
{
    switch (type) {
    case fb::NodeType_Rovix2:
        return QStringLiteral("Rovix %1").arg(number);
    case fb::NodeType_Rovix2Wireless:
        return QStringLiteral("Wireless Rovix %1").arg(number);
    case fb::NodeType_DummyNode:
        return QStringLiteral("Dummy node %1").arg(number);
    default:
        return QStringLiteral("Simulated Rovix %1").arg(number);
    }
}

// At most `wanted` clients, and as many as the files this process may open
// leave room for.
int connectionLimit(int wanted)
{
    // A wanted count below one is raised to one.
    wanted = std::max(wanted, 1);
    rlimit files{};
    // When the limit cannot be read or is unlimited, the wanted count stands as it is.
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return wanted;
    // kReservedDescriptors are kept out of the count, and a soft limit not above them still allows
    // 2 clients. Example: wanted 500 with a soft limit of kReservedDescriptors + 100 gives 100.
    const rlim_t usable =
        files.rlim_cur > rlim_t(kReservedDescriptors) ? files.rlim_cur - kReservedDescriptors : 2;
    return int(std::min<rlim_t>(usable, rlim_t(wanted)));
}

QUuid idOf(const fb::NodeId* id)
{
    return uuidFromNodeId(id);
}

} // namespace

// m_maxRemoteConnections withholds at most half the places from other computers. With a total of
// 10, at most 5 are withheld, or fewer if kPlacesForThisComputer is smaller. With a total of 1
// none is withheld. m_maxPendingHandshakes is at least 1 and at most half the total. Every
// connection receives the same m_frameBudget object.
DeviceManagerSimulator::DeviceManagerSimulator(const Options& options, QObject* parent)
    : QObject(parent), m_id(QUuid::createUuid()), m_password(options.password),
      m_programFolder(options.programFolder), m_wsPort(options.wsPort),
      m_loopbackIsRemote(options.loopbackIsRemote), m_pairingOutcome(options.pairing),
      m_maxConnections(connectionLimit(options.maxClients)),
      m_maxRemoteConnections(m_maxConnections - std::min(kPlacesForThisComputer, m_maxConnections / 2)),
      m_maxPendingHandshakes(std::max(1, std::min(kMaxPendingHandshakes, m_maxConnections / 2))),
      m_frameDeadlineMs(options.frameDeadlineMs),
      m_frameBudget(std::make_shared<UnfinishedFrameBudget>(size_t(options.maxUnfinishedFrameBytes)))
{
    // Accepting stops when it fails (no descriptor left, say); it must
    // start again, or no client would ever get in.
    connect(&m_server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError error) {
        // Accepting pauses and resumes after kAcceptRetryMs rather than retrying at once.
        qCWarning(lcToolsDeviceManagerSim) << "cannot accept a client:" << error << "; trying again shortly";
        m_server.pauseAccepting();
        QTimer::singleShot(kAcceptRetryMs, this, [this] { m_server.resumeAccepting(); });
    });
    connect(&m_server, &QTcpServer::newConnection, this, &DeviceManagerSimulator::onNewConnection);
    // Keeps quiet clients from thinking the connection died.
    m_pingTimer.setInterval(kPingIntervalMs);
    connect(&m_pingTimer, &QTimer::timeout, this, [this] {
        // Clients still in their handshake get no pings.
        for (SimulatorConnection* connection : qAsConst(m_connections)) {
            if (connection->handshakeDone())
                connection->send(manager::ping());
        }
    });
    m_pingTimer.start();
}

DeviceManagerSimulator::~DeviceManagerSimulator() = default;

bool DeviceManagerSimulator::listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port);
}

void DeviceManagerSimulator::onNewConnection()
{
    // Drains every connection the server has queued, since one signal can stand for several.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QString refusal;
        if (!makeRoomFor(socket->peerAddress(), &refusal)) {
            qCWarning(lcToolsDeviceManagerSim).noquote() << QStringLiteral("client %1:%2 refused: %3")
                                                                .arg(socket->peerAddress().toString())
                                                                .arg(socket->peerPort())
                                                                .arg(refusal);
            // A refused socket is aborted and deleted without being wrapped in a
            // SimulatorConnection, so it never enters m_connections.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* connection =
            new SimulatorConnection(socket, !m_loopbackIsRemote, m_frameDeadlineMs, m_frameBudget, this);
        qCInfo(lcToolsDeviceManagerSim) << "client connected:" << connection->peerName();
        // Handlers run while the list of connections is being walked: a
        // connection that ends leaves the list only afterwards.
        connect(
            connection, &SimulatorConnection::closed, this, [this, connection] { onClosed(connection); },
            Qt::QueuedConnection);
        // Messages are handled directly as they arrive, unlike the queued closed signal.
        connect(connection, &SimulatorConnection::messageReceived, this,
                [this, connection](const fb_message_ptr& message) { handle(connection, message); });
        // Appending keeps m_connections in arrival order, which makeRoomFor and pendingToDrop use
        // to pick the oldest pending connection.
        m_connections.append(connection);
    }
}

bool DeviceManagerSimulator::makeRoomFor(const QHostAddress& address, QString* refusal)
{
    // A client that has completed its handshake stays, whatever others do:
    // only connections still in their handshake (which a client that
    // behaves leaves at once) make room, and when none can, the new client
    // is refused. A peer that opens connections without end is thus held
    // to its own bound and cannot push out anyone, not even the clients
    // that share its address, such as the launcher's own on loopback.
    // Clients of other computers together keep out of the places of this
    // computer's programs, those still in their handshake included.
    const bool remote = !isThisComputer(address);
    // True for a connection on the same side as the newcomer: both of this computer, or both of
    // other computers.
    const auto ofItsSide = [this, remote](const SimulatorConnection* other) {
        return isThisComputer(other->peerAddress()) != remote;
    };
    // open counts open connections, ofAddress those of the newcomer's address, pending those of
    // its side still in their handshake, and remoteOpen the open ones of other computers. Listed
    // connections that are no longer open are skipped.
    int open = 0, ofAddress = 0, pending = 0, remoteOpen = 0;
    // The first one found is the oldest, the list being in arrival order.
    SimulatorConnection* oldestPendingOfAddress = nullptr;
    for (SimulatorConnection* other : qAsConst(m_connections)) {
        if (!other->isOpen())
            continue;
        const bool same = other->peerAddress() == address;
        ++open;
        ofAddress += same ? 1 : 0;
        remoteOpen += isThisComputer(other->peerAddress()) ? 0 : 1;
        if (!other->handshakeDone()) {
            pending += ofItsSide(other) ? 1 : 0;
            if (same && !oldestPendingOfAddress)
                oldestPendingOfAddress = other;
        }
    }
    // The per-address cap is checked first. At kMaxConnectionsPerAddress, the oldest pending
    // connection of that address gives way. If all of them have completed their handshake, the
    // newcomer is refused instead.
    if (ofAddress >= kMaxConnectionsPerAddress) {
        if (!oldestPendingOfAddress) {
            *refusal = QStringLiteral("%1 already has %2 clients, the most one address may have")
                           .arg(address.toString())
                           .arg(ofAddress);
            return false;
        }
        oldestPendingOfAddress->drop("makes room for a newer client from its address");
        --open;
        // The dropped connection shares the newcomer's address and hence its side, which is why
        // pending had counted it.
        --pending;
        remoteOpen -= remote ? 1 : 0;
    }
    // Only a remote newcomer meets this cap, and it may push out only another remote pending
    // connection, as chosen by pendingToDrop.
    if (remote && remoteOpen >= m_maxRemoteConnections) {
        SimulatorConnection* waiting = pendingToDrop(address, true);
        if (!waiting) {
            *refusal = QStringLiteral("clients of other computers already have %1 places, the most they "
                                      "may have; the others are kept for programs of this computer")
                           .arg(remoteOpen);
            return false;
        }
        waiting->drop("has not completed its handshake and makes room for a new client");
        --open;
        --pending;
    }
    // A remote newcomer may drop only a remote pending connection, while a local one may drop any
    // pending connection. pending falls only when the dropped connection was on the newcomer's
    // side.
    if (open >= m_maxConnections) {
        SimulatorConnection* waiting = pendingToDrop(address, remote);
        if (!waiting) {
            *refusal = QStringLiteral("there are already %1 clients, the most there may be").arg(open);
            return false;
        }
        waiting->drop("has not completed its handshake and makes room for a new client");
        pending -= ofItsSide(waiting) ? 1 : 0;
    }
    // Connections that never complete their handshake must not crowd out
    // a client that does; those of each side wait in places of their own.
    if (pending >= m_maxPendingHandshakes) {
        // This cap never refuses: when pendingToDrop finds no pending connection on the side, the
        // newcomer is admitted all the same.
        if (SimulatorConnection* waiting = pendingToDrop(address, true))
            waiting->drop("is replaced by a newer client that has not completed its handshake yet");
    }
    return true;
}

SimulatorConnection* DeviceManagerSimulator::pendingToDrop(const QHostAddress& address,
                                                           bool itsSideOnly) const
{
    const bool local = isThisComputer(address);
    // Candidates are open connections still in their handshake, limited to the newcomer's side
    // when itsSideOnly is set.
    const auto candidate = [this, itsSideOnly, local](const SimulatorConnection* other) {
        return other->isOpen() && !other->handshakeDone() &&
               !(itsSideOnly && isThisComputer(other->peerAddress()) != local);
    };
    // The newcomer counts as one pending handshake of its own address. Example: A holds two
    // pending and B one, and a newcomer arrives from B. That makes 2 to 2, so the oldest pending
    // connection of A or B in arrival order is chosen.
    QHash<QHostAddress, int> pending{{address, 1}};
    for (const SimulatorConnection* other : qAsConst(m_connections)) {
        if (candidate(other))
            ++pending[other->peerAddress()];
    }
    // The seeded entry keeps the hash non-empty, so max_element always has a value; with no
    // candidate at all, the loop below returns null.
    const int most = *std::max_element(pending.cbegin(), pending.cend());
    // The list is in the order of arrival.
    for (SimulatorConnection* other : qAsConst(m_connections)) {
        if (candidate(other) && pending.value(other->peerAddress()) == most)
            return other;
    }
    return nullptr;
}

bool DeviceManagerSimulator::isThisComputer(const QHostAddress& address) const
{
    // When loopback counts as remote, no client belongs to this computer.
    return !m_loopbackIsRemote && address.isLoopback();
}

void DeviceManagerSimulator::onClosed(SimulatorConnection* connection)
{
    // A connection already removed is ignored, so a repeated closed signal does nothing.
    if (!m_connections.removeOne(connection))
        return;
    qCInfo(lcToolsDeviceManagerSim) << "client left:" << connection->peerName();
    // Accepting, paused after an accept error, restarts once there is room again.
    if (m_connections.size() < m_maxConnections)
        m_server.resumeAccepting();
    bool released = false;
    // Locks held by the leaving client are released, and only then do the others need a new robot
    // list.
    for (auto& robot : m_robots) {
        if (robot->lockOwner == connection) {
            robot->lockOwner = nullptr;
            released = true;
        }
    }
    connection->deleteLater();
    if (released)
        broadcastNodes();
}

// Finds a robot whether or not it is present, as the upgrade and reboot steps need for a robot
// that is away.
SimulatedRobot* DeviceManagerSimulator::anyRobot(const QUuid& id)
{
    for (auto& robot : m_robots) {
        if (robot->id == id)
            return robot.get();
    }
    return nullptr;
}

// Only a present robot counts for clients; a robot away rebooting yields null here.
SimulatedRobot* DeviceManagerSimulator::robot(const QUuid& id)
{
    SimulatedRobot* found = anyRobot(id);
    return found && found->present ? found : nullptr;
}

bool DeviceManagerSimulator::plugRobot(const RobotDescription& description, QString* error)
{
    // The id must be new: not null, not any robot present or away, and not the id of a group.
    if (description.id.isNull() || anyRobot(description.id) || groupOf(description.id)) {
        *error = QStringLiteral("there is already a robot or a group %1").arg(description.id.toString());
        return false;
    }
    // A null group id matches no robot, since plugRobot never adds a robot with a null id, so it
    // passes on to get a fresh group.
    if (anyRobot(description.groupId)) {
        *error = QStringLiteral("%1 is a robot, not a group").arg(description.groupId.toString());
        return false;
    }
    auto robot = std::make_unique<SimulatedRobot>();
    robot->id = description.id;
    // Without a given group, the robot gets a new random group of its own.
    robot->groupId = description.groupId.isNull() ? QUuid::createUuid() : description.groupId;
    robot->type = description.type;
    robot->name =
        description.name.isEmpty() ? defaultName(description.type, ++m_robotNumber) : description.name;
    robot->capabilities = description.capabilities;
    robot->fwVersion = description.fwVersion;
    robot->latestFwVersion = description.fwVersionAvailable;
    // Groups are created on first use; a later robot naming the same group joins it.
    if (!groupOf(robot->groupId)) {
        auto group = std::make_unique<SimulatedGroup>();
        group->id = robot->groupId;
        m_groups.push_back(std::move(group));
    }
    qCInfo(lcToolsDeviceManagerSim).noquote()
        << QStringLiteral("robot %1 plugged: %2 named \"%3\" in group %4, firmware %5 (%6 available)")
               .arg(robot->id.toString(), robotTypeName(robot->type), robot->name, robot->groupId.toString(),
                    robot->fwVersion, robot->latestFwVersion);
    m_robots.push_back(std::move(robot));
    broadcastNodes();
    return true;
}

bool DeviceManagerSimulator::unplugRobot(const QUuid& id, QString* error)
{
    const auto it =
        std::find_if(m_robots.begin(), m_robots.end(), [&id](const auto& robot) { return robot->id == id; });
    if (it == m_robots.end()) {
        *error = QStringLiteral("no robot %1").arg(id.toString());
        return false;
    }
    // Clients learn of the departure from one last report of it.
    (*it)->present = false;
    (*it)->lockOwner = nullptr;
    // The broadcast happens before the erase, so this last list still holds the robot, marked not
    // present.
    broadcastNodes();
    const QUuid groupId = (*it)->groupId;
    m_robots.erase(it);
    // The group goes with its last robot, together with its shared variables, events and
    // scratchpads.
    const bool groupInUse = std::any_of(m_robots.cbegin(), m_robots.cend(),
                                        [&groupId](const auto& robot) { return robot->groupId == groupId; });
    if (!groupInUse) {
        m_groups.erase(std::remove_if(m_groups.begin(), m_groups.end(),
                                      [&groupId](const auto& group) { return group->id == groupId; }),
                       m_groups.end());
    }
    qCInfo(lcToolsDeviceManagerSim).noquote() << "robot" << id.toString() << "unplugged";
    return true;
}

bool DeviceManagerSimulator::plugDongle(SimulatedDongle dongle, QString* error)
{
    const auto used = [this](auto matches) {
        return std::any_of(m_dongles.cbegin(), m_dongles.cend(), matches);
    };
    // A null uuid, or one already plugged, is refused.
    if (dongle.uuid.isNull() || used([&dongle](const SimulatedDongle& d) { return d.uuid == dongle.uuid; })) {
        *error = QStringLiteral("there is already a dongle %1").arg(dongle.uuid.toString());
        return false;
    }
    // Example: with 0x5100 and 0x5101 taken, an unnumbered dongle gets 0x5102.
    if (dongle.dongleId == 0) {
        dongle.dongleId = kFirstDongleNumber;
        while (used([&dongle](const SimulatedDongle& d) { return d.dongleId == dongle.dongleId; }))
            ++dongle.dongleId;
    }
    m_dongles.append(dongle);
    qCInfo(lcToolsDeviceManagerSim).noquote()
        << QStringLiteral("dongle %1 plugged: number %2, network 0x%3, channel %4")
               .arg(dongle.uuid.toString())
               .arg(dongle.dongleId)
               .arg(dongle.networkId, 4, 16, QLatin1Char('0'))
               .arg(dongle.channel);
    broadcastDongles();
    return true;
}

bool DeviceManagerSimulator::unplugDongle(const QUuid& id, QString* error)
{
    // Success is judged by whether the list shrank.
    const int before = m_dongles.size();
    m_dongles.erase(std::remove_if(m_dongles.begin(), m_dongles.end(),
                                   [&id](const SimulatedDongle& dongle) { return dongle.uuid == id; }),
                    m_dongles.end());
    if (m_dongles.size() == before) {
        *error = QStringLiteral("no dongle %1").arg(id.toString());
        return false;
    }
    qCInfo(lcToolsDeviceManagerSim).noquote() << "dongle" << id.toString() << "unplugged";
    broadcastDongles();
    return true;
}

SimulatedGroup* DeviceManagerSimulator::groupOf(const QUuid& id)
{
    const SimulatedRobot* found = robot(id);
    // The id of a present robot stands for that robot's group; any other id is looked up as a
    // group id.
    const QUuid groupId = found ? found->groupId : id;
    for (auto& group : m_groups) {
        if (group->id == groupId)
            return group.get();
    }
    return nullptr;
}

SimulatedRobot* DeviceManagerSimulator::usableRobot(SimulatorConnection* connection, uint32_t requestId,
                                                    const fb::NodeId* id)
{
    // Refusals are sent to the client here, so callers only need to return on null.
    SimulatedRobot* found = robot(idOf(id));
    if (!found) {
        connection->send(manager::error(requestId, fb::ErrorType_UnknownNode));
        return nullptr;
    }
    // A robot is busy while upgrading, or while another client holds its lock; the lock owner may
    // still use it.
    if (found->upgrading || (found->lockOwner && found->lockOwner != connection)) {
        connection->send(manager::error(requestId, fb::ErrorType_NodeBusy));
        return nullptr;
    }
    return found;
}

bool DeviceManagerSimulator::watches(const SimulatorConnection* connection, const SimulatedGroup& group,
                                     uint32_t flag) const
{
    // A connection still in its handshake watches nothing.
    if (!connection->handshakeDone())
        return false;
    if (connection->watchFlags(group.id) & flag)
        return true;
    // Besides a watch on the group itself, a watch with the flag on any robot of the group counts.
    for (const auto& robot : m_robots) {
        if (robot->groupId == group.id && (connection->watchFlags(robot->id) & flag))
            return true;
    }
    return false;
}

bool DeviceManagerSimulator::watchesRobot(const SimulatorConnection* connection, const SimulatedRobot& robot,
                                          uint32_t flag) const
{
    return connection->handshakeDone() && (connection->watchFlags(robot.id) & flag);
}

void DeviceManagerSimulator::sendNodes(SimulatorConnection* connection)
{
    // Every robot in m_robots is listed, absent ones included, and the message is built for each
    // connection separately.
    QList<const SimulatedRobot*> robots;
    for (const auto& robot : m_robots)
        robots.append(robot.get());
    connection->send(messages::nodesChanged(robots, connection));
}

void DeviceManagerSimulator::broadcastNodes()
{
    for (SimulatorConnection* connection : qAsConst(m_connections)) {
        if (connection->handshakeDone())
            sendNodes(connection);
    }
}

void DeviceManagerSimulator::broadcastDongles()
{
    // Every client past its handshake gets the full dongle list, not just the change.
    for (SimulatorConnection* connection : qAsConst(m_connections)) {
        if (connection->handshakeDone())
            connection->send(manager::donglesChanged(m_dongles));
    }
}

void DeviceManagerSimulator::sendVmState(const SimulatedRobot& robot)
{
    for (SimulatorConnection* connection : qAsConst(m_connections)) {
        // Only clients watching this robot's execution state are told of it.
        if (watchesRobot(connection, robot, fb::WatchFlags_VMExecutionState))
            connection->send(manager::vmExecutionStateChanged(robot.id, robot.vmState));
    }
}

bool DeviceManagerSimulator::emitEvent(const QUuid& robotId, const QString& name, const QVariantList& values)
{
    // A non-null id must name a present robot, or nothing is sent and false is returned; a null id
    // means every present robot.
    if (!robotId.isNull() && !robot(robotId))
        return false;
    const EventMap events{{name, values}};
    for (const auto& robot : m_robots) {
        // Robots that are away are skipped, and so is every other robot when an id is given.
        if (!robot->present || (!robotId.isNull() && robot->id != robotId))
            continue;
        int sent = 0;
        for (SimulatorConnection* connection : qAsConst(m_connections)) {
            if (watchesRobot(connection, *robot, fb::WatchFlags_Events)) {
                connection->send(messages::eventsEmitted(robot->id, events));
                ++sent;
            }
        }
        // A robot with no watching client is still logged, with zero sent.
        qCInfo(lcToolsDeviceManagerSim)
            << "event" << name << values << "of" << robot->name << "sent to" << sent << "client(s)";
    }
    return true;
}

void DeviceManagerSimulator::handle(SimulatorConnection* connection, const fb_message_ptr& message)
{
    const fb::Message* root = message.get();
    const fb::AnyMessage type = message.type();
    // A handshake is taken at any time; a message without the expected table is dropped without a
    // reply.
    if (type == fb::AnyMessage_ConnectionHandshake) {
        if (auto* handshake = root->message_as_ConnectionHandshake())
            onHandshake(connection, handshake);
        return;
    }
    // Every other message waits until the handshake is done.
    if (!connection->handshakeDone()) {
        qCWarning(lcToolsDeviceManagerSim) << connection->peerName() << "sent" << fb::EnumNameAnyMessage(type)
                                           << "before its handshake; ignored";
        return;
    }
    qCDebug(lcToolsDeviceManagerSim) << connection->peerName() << "sent" << fb::EnumNameAnyMessage(type);
    switch (type) {
    case fb::AnyMessage_DeviceManagerShutdownRequest: {
        // When the message cannot be read, the answer uses request id 0.
        const uint32_t requestId = root->message_as_DeviceManagerShutdownRequest()
                                       ? root->message_as_DeviceManagerShutdownRequest()->request_id()
                                       : 0;
        // Only a program on this machine may stop the device manager.
        if (!connection->isLocal()) {
            connection->send(manager::error(requestId, fb::ErrorType_UnknownError));
            return;
        }
        connection->send(manager::requestCompleted(requestId));
        qCInfo(lcToolsDeviceManagerSim) << "shutdown requested by" << connection->peerName();
        emit shutdownRequested();
        return;
    }
    case fb::AnyMessage_RequestListOfNodes:
        sendNodes(connection);
        return;
    case fb::AnyMessage_RequestNodeVelkorVMDescription:
        if (auto* request = root->message_as_RequestNodeVelkorVMDescription()) {
            if (robot(idOf(request->node_id())))
                connection->send(messages::vmDescription(request->request_id(), idOf(request->node_id())));
            else
                connection->send(manager::error(request->request_id(), fb::ErrorType_UnknownNode));
        }
        return;
    case fb::AnyMessage_LockNode:
        if (auto* lock = root->message_as_LockNode())
            onLock(connection, lock->request_id(), lock->node_id(), true);
        return;
    case fb::AnyMessage_UnlockNode:
        if (auto* unlock = root->message_as_UnlockNode())
            onLock(connection, unlock->request_id(), unlock->node_id(), false);
        return;
    case fb::AnyMessage_RenameNode:
        if (auto* rename = root->message_as_RenameNode())
            onRename(connection, rename);
        return;
    case fb::AnyMessage_CompileAndLoadCodeOnVM:
        if (auto* code = root->message_as_CompileAndLoadCodeOnVM())
            onCompile(connection, code->request_id(), code->node_id(), code->language(), code->program(),
                      code->options() & fb::CompilationOptions_LoadOnTarget);
        return;
    case fb::AnyMessage_CompileAndSave:
        if (auto* code = root->message_as_CompileAndSave()) {
            // Without a compiler, the bytecode answer carries an empty text, but only for a usable
            // robot; otherwise usableRobot has already answered.
            if (usableRobot(connection, code->request_id(), code->node_id())) {
                qCInfo(lcToolsDeviceManagerSim)
                    << "no compiler: nothing to save for" << code->program()->size() << "bytes of program";
                connection->send(manager::saveBytecode(code->request_id(), idOf(code->node_id()), QString()));
            }
        }
        return;
    case fb::AnyMessage_WatchNode:
        if (auto* watch = root->message_as_WatchNode())
            onWatch(connection, watch);
        return;
    case fb::AnyMessage_SetVariables:
        if (auto* set = root->message_as_SetVariables())
            onSetVariables(connection, set);
        return;
    case fb::AnyMessage_RegisterEvents:
        if (auto* reg = root->message_as_RegisterEvents())
            onRegisterEvents(connection, reg);
        return;
    case fb::AnyMessage_SendEvents:
        if (auto* send = root->message_as_SendEvents()) {
            // Without a virtual machine the events reach nothing.
            if (robot(idOf(send->node_id())) || groupOf(idOf(send->node_id())))
                connection->send(manager::requestCompleted(send->request_id()));
            else
                connection->send(manager::error(send->request_id(), fb::ErrorType_UnknownNode));
        }
        return;
    case fb::AnyMessage_SetBreakpoints:
        if (auto* set = root->message_as_SetBreakpoints()) {
            if (SimulatedRobot* target = usableRobot(connection, set->request_id(), set->node_id())) {
                // The answer lists them again, larger than the request.
                if (set->breakpoints() && set->breakpoints()->size() > uint32_t(kMaxBreakpoints)) {
                    connection->send(manager::error(set->request_id(), fb::ErrorType_UnknownError));
                    return;
                }
                // The new list replaces the old one entirely; an absent list clears it.
                target->breakpoints.clear();
                if (set->breakpoints()) {
                    for (const fb::Breakpoint* breakpoint : *set->breakpoints())
                        target->breakpoints.append(breakpoint->line());
                }
                connection->send(manager::breakpointsResponse(set->request_id(), target->breakpoints));
            }
        }
        return;
    case fb::AnyMessage_SetVMExecutionState:
        if (auto* command = root->message_as_SetVMExecutionState())
            onExecutionCommand(connection, command);
        return;
    case fb::AnyMessage_ScratchpadUpdate:
        if (auto* update = root->message_as_ScratchpadUpdate())
            onScratchpad(connection, update);
        return;
    case fb::AnyMessage_FirmwareUpgradeRequest:
        if (auto* request = root->message_as_FirmwareUpgradeRequest())
            onFirmwareUpgrade(connection, request);
        return;
    case fb::AnyMessage_EnableRovix2PairingMode:
        if (auto* mode = root->message_as_EnableRovix2PairingMode()) {
            m_pairingMode = mode->enable();
            qCInfo(lcToolsDeviceManagerSim) << "wireless pairing mode" << (m_pairingMode ? "on" : "off");
        }
        return;
    case fb::AnyMessage_Rovix2WirelessDonglePairingRequest:
        if (auto* request = root->message_as_Rovix2WirelessDonglePairingRequest())
            onPairing(connection, request);
        return;
    default:
        // Unexpected types get no error reply, only a warning.
        qCWarning(lcToolsDeviceManagerSim) << connection->peerName() << "sent" << fb::EnumNameAnyMessage(type)
                                           << ", which a device manager does not expect; ignored";
        return;
    }
}

void DeviceManagerSimulator::onHandshake(SimulatorConnection* connection,
                                         const fb::ConnectionHandshake* handshake)
{
    // Local clients need no password; a remote one is refused as well when no password is set.
    const bool local = connection->isLocal();
    // A client on another computer is never admitted without the password.
    if (!local && (m_password.isEmpty() || !passwordMatches(toQString(handshake->password()), m_password))) {
        qCWarning(lcToolsDeviceManagerSim) << connection->peerName() << "gave a wrong password; closing";
        connection->close();
        return;
    }
    // Marking the handshake done first makes the client eligible for pings and broadcasts from now
    // on.
    connection->setHandshakeDone();
    // The handshake reply comes before the initial robot and dongle lists, which follow unasked.
    connection->send(messages::handshake(m_id, local, m_wsPort, m_password));
    sendNodes(connection);
    connection->send(manager::donglesChanged(m_dongles));
}

void DeviceManagerSimulator::onLock(SimulatorConnection* connection, uint32_t requestId, const fb::NodeId* id,
                                    bool lock)
{
    SimulatedRobot* target = usableRobot(connection, requestId, id);
    if (!target)
        return;
    // Example: locking a robot this client already holds, or unlocking a free one, answers
    // completed without a broadcast. usableRobot has already refused a robot locked by someone
    // else.
    const bool changed = lock ? target->lockOwner != connection : target->lockOwner != nullptr;
    target->lockOwner = lock ? connection : nullptr;
    connection->send(manager::requestCompleted(requestId));
    if (changed)
        broadcastNodes();
}

void DeviceManagerSimulator::onRename(SimulatorConnection* connection, const fb::RenameNode* rename)
{
    SimulatedRobot* target = usableRobot(connection, rename->request_id(), rename->node_id());
    if (!target)
        return;
    const QString name = toQString(rename->new_name());
    // Every robot list carries the name: a huge one would make it too
    // large for any client.
    if (name.size() > kMaxNameLength) {
        // The rename is refused whole and the old name stays.
        connection->send(manager::error(rename->request_id(), fb::ErrorType_UnknownError));
        return;
    }
    qCInfo(lcToolsDeviceManagerSim) << target->name << "renamed to" << name;
    target->name = name;
    connection->send(manager::requestCompleted(rename->request_id()));
    // The new list goes to every client, the requester included.
    broadcastNodes();
}

void DeviceManagerSimulator::onCompile(SimulatorConnection* connection, uint32_t requestId,
                                       const fb::NodeId* id, fb::ProgrammingLanguage language,
                                       const flatbuffers::String* program, bool load)
{
    // A Kesh program targets a group, so the id is resolved through groupOf, which takes a group
    // id or a present robot's id.
    if (language == fb::ProgrammingLanguage_Kesh) {
        // A project document for a whole group; there is nothing to build it with.
        if (!groupOf(idOf(id))) {
            connection->send(manager::error(requestId, fb::ErrorType_UnknownNode));
            return;
        }
        qCInfo(lcToolsDeviceManagerSim)
            << "no compiler: project of" << program->size() << "bytes accepted as is";
        connection->send(manager::requestCompleted(requestId));
        return;
    }
    SimulatedRobot* target = usableRobot(connection, requestId, id);
    if (!target)
        return;
    qCInfo(lcToolsDeviceManagerSim) << "no compiler:" << program->size() << "bytes of program for"
                                    << target->name << "reported compiled without being checked"
                                    << (load ? "and loaded" : "");
    // Success is reported before any load, without looking at the program.
    connection->send(manager::compilationSuccess(requestId));
    if (load) {
        // Loading replaces the program, writes it to the program folder when one is set, stops the
        // VM and tells the watchers.
        target->program = QByteArray(program->c_str(), int(program->size()));
        keepProgram(*target);
        target->vmState = fb::VMExecutionState_Stopped;
        sendVmState(*target);
    }
}

void DeviceManagerSimulator::onWatch(SimulatorConnection* connection, const fb::WatchNode* watch)
{
    const QUuid id = idOf(watch->node_id());
    SimulatedRobot* target = robot(id);
    // The target robot is optional; a group id alone is enough.
    SimulatedGroup* group = groupOf(id);
    if (!group) {
        connection->send(manager::error(watch->request_id(), fb::ErrorType_UnknownNode));
        return;
    }
    // added holds only flags newly asked for. Example: a client watching Variables that asks for
    // Variables and VMExecutionState gets just the execution state sent now.
    const uint32_t added = watch->flags() & ~connection->watchFlags(id);
    connection->setWatchFlags(id, watch->flags());
    connection->send(manager::requestCompleted(watch->request_id()));
    // What is newly watched is sent once at once, as it stands.
    if (target && (added & fb::WatchFlags_VMExecutionState))
        connection->send(manager::vmExecutionStateChanged(target->id, target->vmState));
    if (target && (added & fb::WatchFlags_Variables) && !target->variables.isEmpty())
        connection->send(messages::variablesChanged(target->id, target->variables));
    // Shared variables, event descriptions and scratchpads belong to the group, so they are sent
    // even when the id is a group's.
    if ((added & fb::WatchFlags_SharedVariables) && !group->sharedVariables.isEmpty())
        connection->send(messages::variablesChanged(group->id, group->sharedVariables));
    if (added & fb::WatchFlags_EventsDescription)
        connection->send(messages::eventsDescriptions(*group));
    if (added & fb::WatchFlags_Scratchpads) {
        for (auto it = group->scratchpads.cbegin(); it != group->scratchpads.cend(); ++it)
            connection->send(messages::scratchpad(*group, it.key()));
    }
}

void DeviceManagerSimulator::onSetVariables(SimulatorConnection* connection, const fb::SetVariables* set)
{
    const QUuid id = idOf(set->node_id());
    // A present robot's id sets that robot's own variables; any other id must be a group's and
    // sets its shared variables.
    if (SimulatedRobot* target = robot(id)) {
        // Robot variables respect the lock and the upgrade, which shared group variables do not.
        if (!usableRobot(connection, set->request_id(), set->node_id()))
            return;
        VariableMap values;
        if (!mergeVariables(connection, set, &target->variables, &values))
            return;
        connection->send(manager::requestCompleted(set->request_id()));
        // Only the values just received go out, not the whole merged map, and they reach every
        // watcher including the sender.
        for (SimulatorConnection* other : qAsConst(m_connections)) {
            if (watchesRobot(other, *target, fb::WatchFlags_Variables))
                other->send(messages::variablesChanged(target->id, values));
        }
        return;
    }
    SimulatedGroup* group = groupOf(id);
    if (!group) {
        connection->send(manager::error(set->request_id(), fb::ErrorType_UnknownNode));
        return;
    }
    VariableMap values;
    if (!mergeVariables(connection, set, &group->sharedVariables, &values))
        return;
    connection->send(manager::requestCompleted(set->request_id()));
    for (SimulatorConnection* other : qAsConst(m_connections)) {
        if (watches(other, *group, fb::WatchFlags_SharedVariables))
            other->send(messages::variablesChanged(group->id, values));
    }
}

bool DeviceManagerSimulator::mergeVariables(SimulatorConnection* connection, const fb::SetVariables* set,
                                            VariableMap* kept, VariableMap* values)
{
    const auto refuse = [connection, set] {
        qCWarning(lcToolsDeviceManagerSim)
            << connection->peerName() << "sent variables beyond what is kept; refused";
        connection->send(manager::error(set->request_id(), fb::ErrorType_UnsupportedVariableType));
        return false;
    };
    // The decode budget caps what is read from the request; anything it refused fails the whole
    // request.
    qfb::DecodeBudget budget(static_cast<size_t>(kMaxVariablesBytes));
    *values = readVariables(set->values(), budget);
    if (budget.refusedAny())
        return refuse();
    // Merging into a copy means the kept map changes only when both the count and the estimated
    // size stay within limits. Example: a new key when kMaxVariables are already kept is refused,
    // while overwriting an existing key keeps the count.
    VariableMap merged = *kept;
    for (auto it = values->cbegin(); it != values->cend(); ++it)
        merged.insert(it.key(), it.value());
    if (merged.size() > kMaxVariables ||
        StoredStateBudget::estimatedSize(merged) > size_t(kMaxVariablesBytes))
        return refuse();
    *kept = merged;
    return true;
}

void DeviceManagerSimulator::onRegisterEvents(SimulatorConnection* connection, const fb::RegisterEvents* reg)
{
    SimulatedGroup* group = groupOf(idOf(reg->node_id()));
    if (!group) {
        connection->send(manager::error(reg->request_id(), fb::ErrorType_UnknownNode));
        return;
    }
    // The list is rebuilt from the request and replaces the group's events whole.
    QVector<EventDescription> events;
    if (reg->events()) {
        for (const fb::EventDescription* event : *reg->events()) {
            const QString name = toQString(event->name());
            // The count cap is checked before each event, nameless ones included, so any event
            // beyond kMaxEvents fails the request and nothing changes.
            if (name.size() > kMaxNameLength || events.size() == kMaxEvents) {
                connection->send(manager::error(reg->request_id(), fb::ErrorType_UnknownError));
                return;
            }
            // Events without a name are dropped without notice.
            if (!name.isEmpty())
                events.append(EventDescription{name, int(event->fixed_size())});
        }
    }
    group->events = events;
    connection->send(manager::requestCompleted(reg->request_id()));
    for (SimulatorConnection* other : qAsConst(m_connections)) {
        if (watches(other, *group, fb::WatchFlags_EventsDescription))
            other->send(messages::eventsDescriptions(*group));
    }
}

void DeviceManagerSimulator::onExecutionCommand(SimulatorConnection* connection,
                                                const fb::SetVMExecutionState* command)
{
    SimulatedRobot* target = usableRobot(connection, command->request_id(), command->node_id());
    if (!target)
        return;
    // Step, step-to-next-line and pause all leave the VM paused; any command not listed stops it.
    switch (command->command()) {
    case fb::VMExecutionStateCommand_Run:
        target->vmState = fb::VMExecutionState_Running;
        break;
    case fb::VMExecutionStateCommand_Step:
    case fb::VMExecutionStateCommand_StepToNextLine:
    case fb::VMExecutionStateCommand_Pause:
        target->vmState = fb::VMExecutionState_Paused;
        break;
    case fb::VMExecutionStateCommand_Reboot:
        // Reboot also drops the loaded program.
        target->program.clear();
        target->vmState = fb::VMExecutionState_Stopped;
        break;
    case fb::VMExecutionStateCommand_WriteProgramToDeviceMemory:
        // Writing to memory changes no state, so no execution-state update is sent.
        qCInfo(lcToolsDeviceManagerSim) << "program of" << target->name << "kept in (simulated) memory";
        connection->send(manager::requestCompleted(command->request_id()));
        return;
    default:
        target->vmState = fb::VMExecutionState_Stopped;
        break;
    }
    qCInfo(lcToolsDeviceManagerSim) << target->name << "is now"
                                    << fb::EnumNameVMExecutionState(target->vmState);
    connection->send(manager::requestCompleted(command->request_id()));
    sendVmState(*target);
}

void DeviceManagerSimulator::onScratchpad(SimulatorConnection* connection, const fb::ScratchpadUpdate* update)
{
    const QUuid nodeId = idOf(update->node_id());
    // An explicit group id wins; otherwise the node's id is resolved, as a present robot or as a
    // group.
    SimulatedGroup* group = update->group_id() ? groupOf(idOf(update->group_id())) : groupOf(nodeId);
    if (!group) {
        connection->send(manager::error(update->request_id(), fb::ErrorType_UnknownNode));
        return;
    }
    const QUuid padId = idOf(update->scratchpad_id());
    // A deletion always fits. Otherwise a new pad needs a free place below kMaxScratchpads, and
    // the text and name sizes, counted in bytes, must stay within their caps.
    const bool fits = update->deleted() ||
                      ((group->scratchpads.contains(padId) || group->scratchpads.size() < kMaxScratchpads) &&
                       (!update->text() || update->text()->size() <= uint32_t(kMaxScratchpadLength)) &&
                       (!update->name() || update->name()->size() <= uint32_t(kMaxNameLength)));
    if (!fits) {
        qCWarning(lcToolsDeviceManagerSim)
            << connection->peerName() << "sent a scratchpad beyond what is kept; refused";
        connection->send(manager::error(update->request_id(), fb::ErrorType_UnknownError));
        return;
    }
    if (update->deleted()) {
        // Removing an unknown pad is not an error.
        group->scratchpads.remove(padId);
    } else {
        // operator[] creates the pad when it is new; each field is then overwritten from the
        // update.
        SimulatedScratchpad& pad = group->scratchpads[padId];
        pad.nodeId = nodeId;
        pad.name = toQString(update->name());
        pad.text = toQString(update->text());
        pad.language = update->language();
    }
    connection->send(manager::requestCompleted(update->request_id()));
    // Deletions are not passed on to any other client.
    if (update->deleted())
        return;
    for (SimulatorConnection* other : qAsConst(m_connections)) {
        // The sender is left out, since it already has the pad.
        if (other != connection && watches(other, *group, fb::WatchFlags_Scratchpads))
            other->send(messages::scratchpad(*group, padId));
    }
}

void DeviceManagerSimulator::onFirmwareUpgrade(SimulatorConnection* connection,
                                               const fb::FirmwareUpgradeRequest* request)
{
    SimulatedRobot* target = usableRobot(connection, request->request_id(), request->node_id());
    if (!target)
        return;
    qCInfo(lcToolsDeviceManagerSim) << "simulated firmware upgrade of" << target->name << "from"
                                    << target->fwVersion << "to" << target->latestFwVersion;
    // While upgrading is set, usableRobot answers NodeBusy for this robot until the reboot starts.
    target->upgrading = true;
    connection->send(manager::requestCompleted(request->request_id()));
    broadcastNodes();
    // Step 0 is reported at once; the rest follow by timer.
    advanceUpgrade(target->id, request->request_id(), 0);
}

void DeviceManagerSimulator::advanceUpgrade(const QUuid& robotId, uint32_t requestId, int step)
{
    // The robot is looked up by id at each step, since it may have been unplugged and freed
    // between steps.
    SimulatedRobot* target = anyRobot(robotId);
    if (!target)
        return; // unplugged meanwhile
    const double progress = double(step) / kUpgradeSteps;
    // Every client past its handshake receives the progress, not only the requester.
    for (SimulatorConnection* connection : qAsConst(m_connections)) {
        if (connection->handshakeDone())
            connection->send(manager::firmwareUpgradeStatus(requestId, robotId, progress));
    }
    if (step < kUpgradeSteps) {
        // The timer captures the id, not the pointer, for the same reason.
        QTimer::singleShot(kUpgradeStepMs, this, [this, robotId, requestId, step] {
            advanceUpgrade(robotId, requestId, step + 1);
        });
        return;
    }
    // The robot restarts on its new firmware: it goes away for a moment,
    // losing its program and its lock, and comes back with the new version.
    target->upgrading = false;
    // While not present, the robot is reported as gone and refused by every request until
    // finishReboot.
    target->present = false;
    target->lockOwner = nullptr;
    target->program.clear();
    target->vmState = fb::VMExecutionState_Stopped;
    broadcastNodes();
    QTimer::singleShot(kRebootMs, this, [this, robotId] { finishReboot(robotId); });
}

void DeviceManagerSimulator::finishReboot(const QUuid& robotId)
{
    SimulatedRobot* target = anyRobot(robotId);
    // An unplug during the reboot ends it here.
    if (!target)
        return;
    target->present = true;
    // Only now does the firmware version change to the one that was available.
    target->fwVersion = target->latestFwVersion;
    qCInfo(lcToolsDeviceManagerSim) << target->name << "restarted on firmware" << target->fwVersion;
    broadcastNodes();
}

void DeviceManagerSimulator::onPairing(SimulatorConnection* connection,
                                       const fb::Rovix2WirelessDonglePairingRequest* request)
{
    const uint32_t requestId = request->request_id();
    const auto dongle = std::find_if(m_dongles.begin(), m_dongles.end(), [request](const SimulatedDongle& d) {
        return d.uuid == idOf(request->dongle_id());
    });
    // Both the dongle, found by uuid, and a present robot must exist.
    if (dongle == m_dongles.end() || !robot(idOf(request->node_id()))) {
        connection->send(manager::error(requestId, fb::ErrorType_UnknownNode));
        return;
    }
    // The channel must be at most kHighestChannel, which is 2.
    if (request->channel() > kHighestChannel) {
        connection->send(manager::error(requestId, fb::ErrorType_UnknownError));
        return;
    }
    // Nothing is written when either side fails to take the settings.
    if (m_pairingOutcome != PairingOutcome::Success) {
        qCInfo(lcToolsDeviceManagerSim) << "pairing of dongle" << dongle->dongleId << "fails as asked";
        connection->send(manager::error(requestId, m_pairingOutcome == PairingOutcome::DongleError
                                                       ? fb::ErrorType_DongleSettingsNotSaved
                                                       : fb::ErrorType_RobotSettingsNotSaved));
        return;
    }
    // On success, the dongle takes the requested network and channel, and every client gets the
    // new list.
    dongle->networkId = request->network_id();
    dongle->channel = request->channel();
    qCInfo(lcToolsDeviceManagerSim) << "dongle" << dongle->dongleId << "paired on network"
                                    << dongle->networkId << "channel" << dongle->channel;
    connection->send(manager::pairingResponse(requestId, dongle->networkId, dongle->channel));
    broadcastDongles();
}

void DeviceManagerSimulator::keepProgram(const SimulatedRobot& robot) const
{
    // With no program folder set, nothing is written.
    if (m_programFolder.isEmpty())
        return;
    // Each robot has one file, named by its id without braces.
    QSaveFile file(QDir(m_programFolder).filePath(robot.id.toString(QUuid::WithoutBraces) + ".txt"));
    if (!rovix::file_size_limit::writeWhole(file, robot.program))
        qCWarning(lcToolsDeviceManagerSim)
            << "cannot keep the program in" << file.fileName() << ":" << file.errorString();
}

} // namespace tovra::sim
