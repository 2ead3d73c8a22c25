/*
 * Drives RovixDeviceManagerClient through connection attempts against test peers: by URL and by
 * host and port, to refused, silent and answering servers, with cancels, duplicates, lost
 * endpoints, a robot reported by two device managers, and shutdown requests. RequestLog turns each
 * RemoteConnectionRequest's message, error and done signals into text entries, so a whole sequence
 * can be compared as one list. latestRequest finds the request a connect call has just made among
 * the client's children. Each test waits with waitUntil and settle, so socket work and queued
 * signals have run before the checks.
 */
#include "ClientFixture.h"
#include "RemoteConnectionRequest.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

using namespace tovra;

namespace {

using Connections = ClientFixture;

// What one remote connection request said, in order.
struct RequestLog
{
    // Each signal appends one entry with its kind as prefix, so entries keep the order in which
    // the request emitted them.
    explicit RequestLog(RemoteConnectionRequest* request)
    {
        QObject::connect(request, &RemoteConnectionRequest::message,
                         [this](const QString& text) { entries << "message: " + text; });
        QObject::connect(request, &RemoteConnectionRequest::error,
                         [this](const QString& text) { entries << "error: " + text; });
        QObject::connect(request, &RemoteConnectionRequest::done, [this] { entries << "done"; });
    }
    // An attempt counts as ended once its last entry is "done" or an error; an empty log has not
    // ended.
    bool ended() const
    {
        return !entries.isEmpty() && (entries.last() == "done" || entries.last().startsWith("error"));
    }
    QStringList entries;
};

// The request the client just made for a connection.
RemoteConnectionRequest* latestRequest(RovixDeviceManagerClient& client)
{
    // The last child found is taken as the newest request; null when the client has made none.
    const auto requests = client.findChildren<RemoteConnectionRequest*>();
    return requests.isEmpty() ? nullptr : requests.last();
}

TEST_F(Connections, UrlConnectionReportsItsStepsThenAlreadyConnectedOnASecondTry)
{
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = id;
    peer.setHandshakeReply(reply);
    const QUrl url(QStringLiteral("tcp://127.0.0.1:%1").arg(peer.port()));

    client->connectToRemoteUrlEndpoint(url, "secret");
    // A QPointer turns null when the request is deleted, which lets the test see that a finished
    // request removes itself.
    QPointer<RemoteConnectionRequest> first = latestRequest(*client);
    ASSERT_TRUE(first);
    RequestLog log(first);
    ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
    EXPECT_EQ(log.entries, (QStringList{"message: Connecting...", "message: Handshake...", "done"}));
    ASSERT_TRUE(client->hasEndpoint(id));
    // Exactly one handshake frame must have reached the peer, and it must carry the password given
    // to the connect call.
    const auto handshakes = peer.framesOf(fb::AnyMessage_ConnectionHandshake);
    ASSERT_EQ(handshakes.size(), 1);
    const auto* sent = handshakes[0].table<fb::ConnectionHandshake>();
    ASSERT_TRUE(sent && sent->password());
    EXPECT_EQ(sent->password()->str(), "secret");
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); })) << "a finished request deletes itself";

    // The endpoint is kept so that the refused second attempt can be shown not to replace it.
    const auto endpoint = client->endpoint(id);
    client->connectToRemoteUrlEndpoint(url, "secret");
    RequestLog second(latestRequest(*client));
    ASSERT_TRUE(waitUntil([&] { return second.ended(); }));
    EXPECT_EQ(second.entries, (QStringList{"message: Connecting...", "message: Handshake...",
                                           "error: You are already connected to this server"}));
    EXPECT_EQ(client->endpoint(id), endpoint);
    // settle lets any teardown of the refused duplicate run before the first endpoint is checked
    // again.
    settle();
    EXPECT_TRUE(client->hasEndpoint(id)) << "the refused duplicate must not take the first connection along";
}

TEST_F(Connections, RefusedPortEndsWithTheSocketErrorText)
{
    // The server lives only inside this block, so its port is free again afterwards and a
    // connection to it is refused.
    quint16 port = 0;
    {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        port = server.serverPort();
    }
    client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), port, QByteArray());
    RequestLog log(latestRequest(*client));
    ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
    EXPECT_EQ(log.entries, (QStringList{"message: Connecting...", "error: Connection refused"}));
    settle();
    EXPECT_TRUE(client->findChildren<RemoteConnectionRequest*>().isEmpty());
}

// A peer that accepts and never says a word: the attempt by address ends
// at the handshake deadline with a text a user can read, and its
// connection closes; a second attempt adds no connection that stays.
TEST_F(Connections, SilentPeerEndsTheAttemptAtTheDeadline)
{
    // A short deadline keeps the wait for the silent peer brief.
    client->setHandshakeDeadline(300);
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> accepted;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection())
            accepted << socket;
    });
    // Counts accepted sockets that are still connected; it must drop to 0 once the client gives
    // up.
    const auto open = [&] {
        return std::count_if(accepted.begin(), accepted.end(),
                             [](QTcpSocket* s) { return s->state() == QAbstractSocket::ConnectedState; });
    };
    // Two rounds: after each one exactly `attempt` sockets have been accepted and none stay open,
    // so the second attempt shows the first left nothing behind.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), silent.serverPort(), "secret");
        RequestLog log(latestRequest(*client));
        ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
        EXPECT_EQ(log.entries, (QStringList{"message: Connecting...", "message: Handshake...",
                                            "error: The server did not answer in time"}));
        EXPECT_EQ(accepted.size(), attempt);
        EXPECT_TRUE(waitUntil([&] { return open() == 0; })) << "the connection stays open";
    }
    settle();
    EXPECT_TRUE(client->findChildren<RemoteConnectionRequest*>().isEmpty());
}

// Given up by its owner (a dialog that closes), an attempt closes its
// connection and ends; one that already succeeded keeps it.
TEST_F(Connections, CanceledAttemptClosesItsConnection)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // The request is built on the stack rather than through the client, so the test owns it and
    // chooses when to start and cancel it.
    RemoteConnectionRequest waiting(client.get(), QStringLiteral("127.0.0.1"), silent.serverPort(), "secret");
    RequestLog log(&waiting);
    waiting.start();
    ASSERT_TRUE(waitUntil([&] { return log.entries.contains("message: Handshake..."); }));
    // waitForNewConnection(0) checks without waiting; if nothing is pending yet, the event loop
    // runs until the accept arrives.
    ASSERT_TRUE(silent.waitForNewConnection(0) || waitUntil([&] { return silent.hasPendingConnections(); }));
    QTcpSocket* accepted = silent.nextPendingConnection();
    ASSERT_TRUE(accepted);
    waiting.cancel();
    EXPECT_TRUE(waitUntil([&] { return accepted->state() != QAbstractSocket::ConnectedState; }));
    ASSERT_TRUE(log.ended());
    EXPECT_EQ(log.entries.last(), "error: Connection canceled");
    // The three entries are "Connecting...", "Handshake..." and the cancel error; a repeated
    // cancel must add none.
    waiting.cancel();
    EXPECT_EQ(log.entries.count(), 3) << "a second cancel says nothing more";

    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = id;
    peer.setHandshakeReply(reply);
    RemoteConnectionRequest succeeded(client.get(), QStringLiteral("127.0.0.1"), peer.port(), QByteArray());
    RequestLog done(&succeeded);
    succeeded.start();
    ASSERT_TRUE(waitUntil([&] { return done.ended(); }));
    ASSERT_EQ(done.entries.last(), "done");
    // Canceling after "done" must change neither the log nor the endpoint the request created.
    succeeded.cancel();
    settle();
    EXPECT_EQ(done.entries.last(), "done");
    ASSERT_TRUE(client->hasEndpoint(id));
    EXPECT_FALSE(client->endpoint(id)->isClosed());
}

// Without a port the device manager's own port is meant, not 65535. The
// test runs in a private network namespace, or holds the lock of that port.
TEST_F(Connections, UrlWithoutPortGoesToTheDeviceManagerPort)
{
    QTcpServer server;
    // Listening fails if the default port is already taken, and the error text explains why the
    // test stops.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, RovixDeviceManagerClient::kDefaultDeviceManagerPort))
        << server.errorString().toStdString();
    client->connectToRemoteUrlEndpoint(QUrl("tcp://127.0.0.1"), QByteArray());
    EXPECT_TRUE(server.waitForNewConnection(0) || waitUntil([&] { return server.hasPendingConnections(); }));
}

TEST_F(Connections, DeviceManagerFoundByDnsSdCannotBeConnectedTwice)
{
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = id;
    // localhostPeer in the reply makes this device manager the local endpoint once its handshake
    // is done.
    reply.localhostPeer = true;
    peer.setHandshakeReply(reply);
    browser()->announce(service(id, peer.port()));
    ASSERT_TRUE(waitUntil([&] { return client->qml_localEndpoint() != nullptr; }));

    // Reaching it as "localhost", not the address DNS-SD gave, must still be recognised as the
    // same server.
    client->connectToRemoteEndpoint(QStringLiteral("localhost"), peer.port(), QByteArray());
    RequestLog log(latestRequest(*client));
    ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
    EXPECT_EQ(log.entries.last(), "error: You are already connected to this server");
}

// Listeners of `nodeRemoved` still see each robot as it was; the robots
// read Disconnected only afterwards.
TEST_F(Connections, LostEndpointRemovesItsRobotsBeforeTheyReadDisconnected)
{
    // The same loss is checked for a local and a remote device manager; for a local one the
    // local-peer signals must come after both removals.
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local ? "local device manager" : "remote device manager");
        test::DeviceManagerPeer peer;
        ASSERT_TRUE(peer.listen());
        ASSERT_TRUE(connectDirectly(peer, QUuid::createUuid(), local));
        const QUuid a = QUuid::createUuid();
        const QUuid b = QUuid::createUuid();
        reportRobots(peer, {robot(a), robot(b)});
        const auto robotA = client->node(a);

        QStringList log;
        QObject::connect(client.get(), &RovixDeviceManagerClient::nodeRemoved,
                         [&](const std::shared_ptr<RovixNode>& node) {
                             // The status is logged as an integer at the moment of removal, so the
                             // expected list fixes what listeners see before the robot reads
                             // Disconnected.
                             log << QStringLiteral("removed, status %1").arg(int(node->status()));
                         });
        QObject::connect(client.get(), &RovixDeviceManagerClient::localPeerDisconnected,
                         [&] { log << "localPeerDisconnected"; });
        QObject::connect(client.get(), &RovixDeviceManagerClient::localEndpointChanged,
                         [&] { log << "localEndpointChanged"; });
        peer.close();
        ASSERT_TRUE(waitUntil([&] { return robotA->status() == RovixNode::Disconnected; }));

        QStringList expected{"removed, status 2", "removed, status 2"};
        if (local)
            expected << "localPeerDisconnected"
                     << "localEndpointChanged";
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(client->node(a));
        EXPECT_FALSE(client->node(b));
        EXPECT_EQ(client->qml_localEndpoint(), nullptr);
        // Removes every connection from the client, so the next round's signals cannot reach
        // lambdas that capture this round's log.
        QObject::disconnect(client.get(), nullptr, nullptr, nullptr);
    }
}

TEST_F(Connections, RobotReportedByTwoDeviceManagersStaysWhileEitherHasIt)
{
    test::DeviceManagerPeer first;
    test::DeviceManagerPeer second;
    ASSERT_TRUE(first.listen());
    ASSERT_TRUE(second.listen());
    ASSERT_TRUE(connectDirectly(first, QUuid::createUuid(), false));
    ASSERT_TRUE(connectDirectly(second, QUuid::createUuid(), false));
    const QUuid id = QUuid::createUuid();

    reportRobots(first, {robot(id, "via first")});
    const auto viaFirst = client->node(id);
    second.sendMessage(test::peer::nodesChanged({robot(id, "via second")}));
    // The client's node for the id changes to a new object once the second device manager reports
    // it.
    ASSERT_TRUE(waitUntil([&] { return client->node(id) != viaFirst; }));
    const auto viaSecond = client->node(id);
    EXPECT_EQ(viaSecond->name(), "via second") << "the robot reported last is listed";

    QSignalSpy removed(client.get(), &RovixDeviceManagerClient::nodeRemoved);
    QSignalSpy added(client.get(), &RovixDeviceManagerClient::nodeAdded);
    // The first one drops its robot: the listed one is the second's.
    auto gone = robot(id, "via first");
    gone.status = fb::NodeStatus_Disconnected;
    first.sendMessage(test::peer::nodesChanged({gone}));
    ASSERT_TRUE(waitUntil([&] { return viaFirst->status() == RovixNode::Disconnected; }));
    settle();
    // The second's robot stays listed, with no removal, while the first reports its copy
    // Disconnected.
    EXPECT_EQ(client->node(id), viaSecond);
    EXPECT_EQ(removed.count(), 0);

    // Back on the first, listed again as the one reported last; when the
    // first is lost, the second's robot of that id is listed in its place.
    first.sendMessage(test::peer::nodesChanged({robot(id, "via first again")}));
    ASSERT_TRUE(waitUntil([&] { return client->node(id)->name() == "via first again"; }));
    const auto again = client->node(id);
    removed.clear();
    added.clear();
    first.close();
    // Losing the first gives exactly one removal, of the node listed then, and one addition, the
    // second's node listed in its place.
    ASSERT_TRUE(waitUntil([&] { return removed.count() == 1; }));
    EXPECT_EQ(removed.at(0).at(0).value<std::shared_ptr<RovixNode>>(), again);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<std::shared_ptr<RovixNode>>(), viaSecond);
    EXPECT_EQ(client->node(id), viaSecond);
}

TEST_F(Connections, ShutdownIsAskedOfOneLocalDeviceManagerOnly)
{
    QSignalSpy localLost(client.get(), &RovixDeviceManagerClient::localPeerDisconnected);
    client->requestDeviceManagersShutdown();
    // With no local device manager the client reports the local peer lost at once, exactly once.
    EXPECT_EQ(localLost.count(), 1) << "with no local device manager";

    test::DeviceManagerPeer remote;
    test::DeviceManagerPeer localA;
    test::DeviceManagerPeer localB;
    for (auto* peer : {&remote, &localA, &localB})
        ASSERT_TRUE(peer->listen());
    ASSERT_TRUE(connectDirectly(remote, QUuid::createUuid(), false));
    const QUuid idA = QUuid::createUuid();
    const QUuid idB = QUuid::createUuid();
    // Found by DNS-SD: neither is the one a loopback connection reached.
    for (const auto& [peer, id] : {std::pair(&localA, idA), std::pair(&localB, idB)}) {
        test::peer::Handshake reply;
        reply.uuid = id;
        reply.localhostPeer = true;
        peer->setHandshakeReply(reply);
        browser()->announce(service(id, peer->port()));
        ASSERT_TRUE(
            waitUntil([&] { return client->hasEndpoint(id) && client->endpoint(id)->isLocalhostPeer(); }));
    }

    client->requestDeviceManagersShutdown();
    const auto asked = [](const test::DeviceManagerPeer& peer) {
        return peer.framesOf(fb::AnyMessage_DeviceManagerShutdownRequest).size();
    };
    // Exactly one of the two local device managers is asked, and no further request arrives after
    // settling.
    ASSERT_TRUE(waitUntil([&] { return asked(localA) + asked(localB) == 1; }));
    settle();
    EXPECT_EQ(asked(localA) + asked(localB), 1);
    EXPECT_EQ(asked(remote), 0);
    EXPECT_EQ(localLost.count(), 1);
    // The first in id order.
    EXPECT_EQ(asked(localA), idA < idB ? 1 : 0);
    EXPECT_EQ(client->qml_localEndpoint(), client->endpoint(idA < idB ? idA : idB).get());
}

} // namespace

namespace {

// A program that started a device manager and reached it on loopback stops
// that one only, however the client first found it.
TEST_F(Connections, ShutdownGoesOnlyToTheDeviceManagerReachedAtAnAddress)
{
    test::DeviceManagerPeer own;
    test::DeviceManagerPeer otherLocal;
    test::DeviceManagerPeer remote;
    for (auto* peer : {&own, &otherLocal, &remote})
        ASSERT_TRUE(peer->listen());
    const QUuid ownId = QUuid::createUuid();
    const QUuid otherId = QUuid::createUuid();
    const QUuid remoteId = QUuid::createUuid();
    ASSERT_TRUE(connectDirectly(otherLocal, otherId, true));
    ASSERT_TRUE(connectDirectly(remote, remoteId, false));

    // The spy starts only now, so the direct connections made before it are not counted.
    QSignalSpy reached(client.get(), &RovixDeviceManagerClient::deviceManagerReached);
    ASSERT_TRUE(connectDirectly(own, ownId, true));
    ASSERT_TRUE(waitUntil([&] { return reached.count() == 1; }));
    EXPECT_EQ(reached.at(0).at(0).toString(), "127.0.0.1");
    EXPECT_EQ(reached.at(0).at(1).value<quint16>(), own.port());
    EXPECT_EQ(reached.at(0).at(2).toUuid(), ownId);

    const auto asked = [](const test::DeviceManagerPeer& peer) {
        return peer.framesOf(fb::AnyMessage_DeviceManagerShutdownRequest).size();
    };
    // A remote id, an unknown id and the null id are all refused; only the id reached on loopback
    // is accepted.
    EXPECT_FALSE(client->requestDeviceManagerShutdown(remoteId)) << "a remote device manager is not ours";
    EXPECT_FALSE(client->requestDeviceManagerShutdown(QUuid::createUuid()));
    EXPECT_FALSE(client->requestDeviceManagerShutdown(QUuid()));
    EXPECT_TRUE(client->requestDeviceManagerShutdown(ownId));
    ASSERT_TRUE(waitUntil([&] { return asked(own) == 1; }));
    settle();
    EXPECT_EQ(asked(otherLocal), 0);
    EXPECT_EQ(asked(remote), 0);
}

TEST_F(Connections, DeviceManagerKnownByDnsSdIsStillNamedWhenReachedOnLoopback)
{
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = id;
    reply.localhostPeer = true;
    peer.setHandshakeReply(reply);
    browser()->announce(service(id, peer.port()));
    ASSERT_TRUE(waitUntil([&] { return client->qml_localEndpoint() != nullptr; }));

    QSignalSpy reached(client.get(), &RovixDeviceManagerClient::deviceManagerReached);
    // The loopback connection is refused as a duplicate, yet it still reports the device manager
    // as reached under its DNS-SD id.
    client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), peer.port(), QByteArray());
    RequestLog log(latestRequest(*client));
    ASSERT_TRUE(waitUntil([&] { return log.ended(); }));
    EXPECT_EQ(log.entries.last(), "error: You are already connected to this server");
    ASSERT_EQ(reached.count(), 1);
    EXPECT_EQ(reached.at(0).at(2).toUuid(), id);

    // The peer hears only its latest connection, the refused one; the
    // request waits for its answer on the endpoint found by DNS-SD.
    const auto endpoint = client->endpoint(id);
    ASSERT_TRUE(endpoint);
    // The shutdown request is queued on the endpoint found by DNS-SD, so its count of pending
    // requests rises by one.
    const size_t pending = endpoint->pendingRequestCount();
    EXPECT_TRUE(client->requestDeviceManagerShutdown(id));
    EXPECT_EQ(endpoint->pendingRequestCount(), pending + 1);
}

} // namespace
