// How connections end: what a closed connection still had buffered, the
// client's own end, waits inside message handlers, and the bounds on what
// DNS-SD announcements may open, shared fairly so that no peer keeps a
// device manager out.
#include "AnsweringPeers.h"
#include "CheckedDevicesModel.h"
#include "ClientFixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace tovra;

namespace {

class ConnectionEnd : public ClientFixture
{
protected:
    static QVector<test::peer::Node> robots(int count)
    {
        QVector<test::peer::Node> list;
        for (int i = 0; i < count; ++i)
            list << robot(QUuid::createUuid(), QStringLiteral("Rovix %1").arg(i));
        return list;
    }
};

// A robot list still buffered when the connection closes must not bring
// back robots that nobody will ever remove.
TEST_F(ConnectionEnd, RobotListSentRightBeforeTheCloseLeavesNoRobots)
{
    test::CheckedDevicesModel model(*client);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    std::shared_ptr<Endpoint> endpoint = connectDirectly(peer, id, true);
    ASSERT_TRUE(endpoint);
    QPointer<Endpoint> watched = endpoint.get();
    endpoint.reset();
    // A program may keep a robot object, and with it its endpoint, after
    // the connection is lost.
    const auto first = robots(1);
    reportRobots(peer, first);
    std::shared_ptr<RovixNode> held = client->node(first[0].id);

    // A few messages ahead of the list, all in one piece, so that the list
    // is read in a later pass than the one that sees the connection close.
    QByteArray bytes;
    for (int i = 0; i < 3; ++i)
        bytes += test::DeviceManagerPeer::frame(test::peer::payload(test::peer::ping()));
    bytes += test::DeviceManagerPeer::frame(test::peer::payload(test::peer::nodesChanged(robots(3))));
    peer.sendRaw(bytes);
    peer.close();

    ASSERT_TRUE(waitUntil([&] { return !client->hasEndpoint(id); }));
    settle();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(client->nodes().isEmpty());
    EXPECT_EQ(held->status(), RovixNode::Disconnected);
    ASSERT_TRUE(watched);
    EXPECT_TRUE(watched->nodes(QUuid()).empty());
    // Nothing else holds the dead connection.
    held.reset();
    EXPECT_TRUE(waitUntil([&] { return watched.isNull(); }));
}

// The device managers see the connections end, and nothing of the client
// outlives it, also while a device manager stays connected.
TEST_F(ConnectionEnd, DestroyingTheClientClosesItsConnectionsAndFreesItsObjects)
{
    test::DeviceManagerPeer direct;
    test::DeviceManagerPeer discovered;
    test::DeviceManagerPeer silent;
    for (auto* peer : {&direct, &discovered, &silent})
        ASSERT_TRUE(peer->listen());
    ASSERT_TRUE(connectDirectly(direct, QUuid::createUuid(), true));
    reportRobots(direct, robots(2));

    const QUuid discoveredId = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = discoveredId;
    discovered.setHandshakeReply(reply);
    browser()->announce(service(discoveredId, discovered.port()));
    ASSERT_TRUE(discovered.waitForConnection());
    reportRobots(discovered, robots(2));

    // A connection by address still waiting for its handshake, whose device
    // manager announced robots already.
    silent.setAnswersHandshake(false);
    client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), silent.port(), QByteArray());
    ASSERT_TRUE(silent.waitForFrames(1));
    silent.sendMessage(test::peer::nodesChanged(robots(1)));
    settle();

    QVector<QPointer<QObject>> objects;
    for (const auto& node : client->nodes()) {
        objects << node.get() << node->endpoint_qml();
        for (QObject* socket : node->endpoint_qml()->findChildren<QTcpSocket*>())
            objects << socket;
    }
    ASSERT_EQ(objects.size(), 4 * 3);

    client.reset();
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(objects.cbegin(), objects.cend(),
                           [](const QPointer<QObject>& o) { return o.isNull(); });
    }));
    EXPECT_TRUE(waitUntil([&] {
        return !direct.isConnected() && !discovered.isConnected() && !silent.isConnected();
    })) << "the device managers see the connections close";
}

// A handler of a message that waits for an answer gets it: the wait runs
// the event loop, in which the same connection goes on reading.
TEST_F(ConnectionEnd, WaitInsideAMessageHandlerReceivesItsAnswer)
{
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    ASSERT_TRUE(connectDirectly(peer, QUuid::createUuid(), false));
    // Ends a wait that would never end otherwise: the lost connection
    // cancels the request. Only a fault ever takes that long.
    constexpr int kGiveUpMs = 20000;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &peer, &test::DeviceManagerPeer::abort);

    struct Outcome
    {
        bool waited = false;
        bool success = false;
        bool canceled = false;
    } outcome;
    QObject::connect(client.get(), &RovixDeviceManagerClient::nodeAdded,
                     [&](const std::shared_ptr<RovixNode>& node) {
                         if (outcome.waited)
                             return;
                         outcome.waited = true;
                         giveUp.start(kGiveUpMs);
                         const Request lock = node->lock();
                         lock.result();
                         outcome.success = lock.success();
                         outcome.canceled = lock.isCanceled();
                         giveUp.stop();
                     });
    peer.sendMessage(test::peer::nodesChanged(robots(2)));
    ASSERT_TRUE(waitUntil([&] { return outcome.waited && !giveUp.isActive(); }, 2 * kGiveUpMs));
    EXPECT_TRUE(outcome.success);
    EXPECT_FALSE(outcome.canceled);
    // The rest of the list was read too, and the connection still works.
    EXPECT_TRUE(waitUntil([&] { return client->nodes().size() == 2; }));
    EXPECT_TRUE(peer.isConnected());
}

// Peers that accept a connection and never answer: one port on each of a
// few loopback addresses.
class SilentPeers
{
public:
    explicit SilentPeers(int addresses, std::function<void()> onConnection)
    {
        for (int i = 1; i <= addresses; ++i) {
            auto server = std::make_unique<QTcpServer>();
            if (!server->listen(QHostAddress(QStringLiteral("127.0.0.%1").arg(i))))
                continue;
            QTcpServer* raw = server.get();
            QObject::connect(raw, &QTcpServer::newConnection, [this, raw, onConnection] {
                while (QTcpSocket* socket = raw->nextPendingConnection()) {
                    ++accepted;
                    ++open;
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                        --open;
                        socket->deleteLater();
                    });
                    onConnection();
                }
            });
            servers.push_back(std::move(server));
        }
    }

    std::vector<std::unique_ptr<QTcpServer>> servers;
    int accepted = 0;
    int open = 0;
};

int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
}

// A flood of announcements whose peers accept and stay silent opens only a
// bounded number of connections at a time, silent peers are dropped at their
// deadline, and a real device manager announced behind the flood is still
// reached. (The announcements come through the DNS-SD test double.)
TEST_F(ConnectionEnd, AnnouncementFloodKeepsConnectionsBounded)
{
    client->setHandshakeDeadline(300);
    QVector<QPair<QUuid, QHostAddress>> announced;
    int peakAwaiting = 0;
    int peakAtOneAddress = 0;
    const auto sample = [&] {
        QMap<QString, int> atAddress;
        int awaiting = 0;
        for (const auto& [id, address] : announced) {
            const auto endpoint = client->endpoint(id);
            if (!endpoint)
                continue;
            awaiting += endpoint->hasCompletedHandshake() ? 0 : 1;
            peakAtOneAddress = std::max(peakAtOneAddress, ++atAddress[address.toString()]);
        }
        peakAwaiting = std::max(peakAwaiting, awaiting);
    };
    SilentPeers silent(8, sample);
    ASSERT_EQ(silent.servers.size(), 8u);
    const int before = openDescriptors();

    constexpr int kFlood = 300;
    for (int i = 0; i < kFlood; ++i) {
        const auto& server = silent.servers[size_t(i) % silent.servers.size()];
        announced.append({QUuid::createUuid(), server->serverAddress()});
        browser()->announce(
            service(announced.last().first, server->serverPort(), {}, server->serverAddress()));
        sample();
    }
    test::DeviceManagerPeer genuine;
    ASSERT_TRUE(genuine.listen());
    const QUuid genuineId = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = genuineId;
    genuine.setHandshakeReply(reply);
    browser()->announce(service(genuineId, genuine.port()));

    int peakDescriptors = 0;
    const bool reached = waitUntil(
        [&] {
            sample();
            peakDescriptors = std::max(peakDescriptors, openDescriptors() - before);
            return client->hasEndpoint(genuineId) && client->endpoint(genuineId)->hasCompletedHandshake();
        },
        60000);
    EXPECT_TRUE(reached) << silent.accepted << " silent connections were made";
    EXPECT_GT(silent.accepted, RovixDeviceManagerClient::kMaxAwaitingHandshake);
    EXPECT_LE(peakAwaiting, RovixDeviceManagerClient::kMaxAwaitingHandshake);
    EXPECT_LE(peakAtOneAddress, RovixDeviceManagerClient::kMaxEndpointsPerAddress);
    // Each connection costs the client's socket and the silent peer's; the
    // peer learns of a close a little later than the client.
    EXPECT_LE(peakDescriptors, 4 * RovixDeviceManagerClient::kMaxAwaitingHandshake);
    EXPECT_TRUE(waitUntil([&] { return silent.open == 0; }))
        << silent.open << " silent connections still open";
}

// A device manager announced while the queue of waiting announcements is
// full, and kept full by a flood that goes on, is neither pushed out of the
// queue nor passed by the flood's later announcements.
TEST_F(ConnectionEnd, AnnouncementWaitingBehindAFloodIsNeitherDroppedNorPassedBy)
{
    client->setHandshakeDeadline(300);
    SilentPeers silent(8, [] {});
    ASSERT_EQ(silent.servers.size(), 8u);
    const auto flood = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const auto& server = silent.servers[size_t(i) % silent.servers.size()];
            browser()->announce(
                service(QUuid::createUuid(), server->serverPort(), {}, server->serverAddress()));
        }
    };
    flood(RovixDeviceManagerClient::kMaxAwaitingHandshake + RovixDeviceManagerClient::kMaxQueuedServices);

    // On a host of its own.
    test::DeviceManagerPeer genuine;
    ASSERT_TRUE(genuine.listen(QHostAddress(QStringLiteral("127.0.0.100"))));
    const QUuid genuineId = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = genuineId;
    genuine.setHandshakeReply(reply);
    browser()->announce(service(genuineId, genuine.port(), {}, genuine.address()));
    flood(2 * RovixDeviceManagerClient::kMaxQueuedServices);

    EXPECT_TRUE(waitUntil([&] { return client->hasEndpoint(genuineId) && genuine.isConnected(); }, 30000))
        << silent.accepted << " silent connections were made";
}

// Device managers announced on hosts that accept connections and never
// answer, three times as many as may wait for a handshake at once, all
// announced before a real one: each host has a short first turn, so the
// real one is reached long before any silent connection could reach its
// handshake deadline, and the bounds on connections hold.
TEST_F(ConnectionEnd, HostsThatNeverAnswerDoNotHoldUpADeviceManagerAnnouncedWithThem)
{
    const int hosts = 3 * RovixDeviceManagerClient::kMaxAwaitingHandshake;
    QVector<QUuid> announced;
    int peakAwaiting = 0;
    const auto sample = [&] {
        int awaiting = 0;
        for (const QUuid& id : qAsConst(announced)) {
            const auto endpoint = client->endpoint(id);
            awaiting += endpoint && !endpoint->hasCompletedHandshake() ? 1 : 0;
        }
        peakAwaiting = std::max(peakAwaiting, awaiting);
    };
    SilentPeers silent(hosts, sample);
    ASSERT_EQ(int(silent.servers.size()), hosts);
    for (const auto& server : silent.servers) {
        announced.append(QUuid::createUuid());
        browser()->announce(service(announced.last(), server->serverPort(), {}, server->serverAddress()));
    }
    // On a host of its own, announced last.
    test::DeviceManagerPeer genuine;
    ASSERT_TRUE(genuine.listen(QHostAddress(QStringLiteral("127.0.0.200"))));
    const QUuid genuineId = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = genuineId;
    genuine.setHandshakeReply(reply);
    browser()->announce(service(genuineId, genuine.port(), {}, genuine.address()));

    EXPECT_TRUE(waitUntil(
        [&] {
            sample();
            return client->hasEndpoint(genuineId) && client->endpoint(genuineId)->hasCompletedHandshake();
        },
        RovixDeviceManagerClient::kHandshakeDeadlineMs - 1000))
        << silent.accepted << " silent connections were made";
    EXPECT_GE(silent.accepted, 2 * RovixDeviceManagerClient::kMaxAwaitingHandshake);
    EXPECT_LE(peakAwaiting, RovixDeviceManagerClient::kMaxAwaitingHandshake);
}

// Peers that answer the handshake and stay take every place there is for
// discovered device managers; those that never show a robot give their
// places up in turn to device managers announced later, which are reached,
// while those that show robots keep theirs.
TEST_F(ConnectionEnd, PeersThatOnlyAnswerGiveUpTheirPlacesToDeviceManagersAnnouncedLater)
{
    constexpr int kRobotlessMs = 200;
    client->setRobotlessPlaceTime(kRobotlessMs);
    const int perAddress = RovixDeviceManagerClient::kMaxEndpointsPerAddress;
    const int addresses = RovixDeviceManagerClient::kMaxDiscoveredEndpoints / perAddress + 1;
    AnsweringPeers peers(consecutiveAddresses(QHostAddress(QStringLiteral("127.0.0.2")), addresses), true);
    ASSERT_TRUE(peers.listening());
    for (const auto& server : peers.servers()) {
        for (int i = 0; i < perAddress; ++i)
            browser()->announce(
                service(QUuid::createUuid(), server->serverPort(), {}, server->serverAddress()));
    }
    ASSERT_TRUE(waitUntil([&] { return peers.open == RovixDeviceManagerClient::kMaxDiscoveredEndpoints; }));
    ASSERT_TRUE(waitUntil([&] { return client->nodes().size() == perAddress; }));

    test::DeviceManagerPeer genuine;
    ASSERT_TRUE(genuine.listen());
    const QUuid genuineId = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = genuineId;
    genuine.setHandshakeReply(reply);
    browser()->announce(service(genuineId, genuine.port()));
    ASSERT_TRUE(genuine.waitForConnection(10000)) << "the device manager announced last was not reached";
    const QUuid genuineRobot = QUuid::createUuid();
    reportRobots(genuine, {robot(genuineRobot)});

    // One place given up for each announcement that had none: the four
    // fakes past the places and the device manager. Then the places stay
    // as they are.
    const int announcedPastThePlaces =
        addresses * perAddress - RovixDeviceManagerClient::kMaxDiscoveredEndpoints;
    EXPECT_TRUE(waitUntil([&] { return peers.closed == announcedPastThePlaces + 1; })) << peers.closed;
    waitUntil([] { return false; }, 5 * kRobotlessMs);
    EXPECT_EQ(peers.closed, announcedPastThePlaces + 1) << "places are still passed round";
    EXPECT_EQ(peers.closedShowingRobots, 0);
    EXPECT_LE(peers.open, RovixDeviceManagerClient::kMaxDiscoveredEndpoints - 1);
    EXPECT_TRUE(genuine.isConnected());
    EXPECT_TRUE(client->node(genuineRobot));
    for (const QUuid& id : peers.robots)
        EXPECT_TRUE(client->node(id));
}

} // namespace
