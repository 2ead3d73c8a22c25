#include "ClientFixture.h"
#include "MessageCapture.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTcpServer>

#include <memory>

using namespace tovra;

namespace {

using Discovery = ClientFixture;

// A port nothing listens on.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

TEST_F(Discovery, BrowsesForDeviceManagersOverIPv4FromTheStart)
{
    ASSERT_NE(browser(), nullptr);
    EXPECT_EQ(browser()->browsedType(), "_tovra._tcp");
    EXPECT_EQ(browser()->browsedProtocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_TRUE(client->isZeroconfBrowserConnected());
}

TEST_F(Discovery, AnnouncedDeviceManagerIsRegisteredAtOnceAndItsRobotsListed)
{
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = id;
    peer.setHandshakeReply(reply);
    QSignalSpy localChanged(client.get(), &RovixDeviceManagerClient::localEndpointChanged);
    QSignalSpy added(client.get(), &RovixDeviceManagerClient::nodeAdded);

    browser()->announce(service(id, peer.port()));
    // Registered before any handshake, under the service's id.
    ASSERT_TRUE(client->hasEndpoint(id));
    EXPECT_EQ(client->endpoint(id)->hostName(), "box.local");
    ASSERT_TRUE(peer.waitForConnection());

    const QUuid robotId = QUuid::createUuid();
    reportRobots(peer, {robot(robotId, "Rovix 1")});
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(client->node(robotId)->name(), "Rovix 1");
    EXPECT_EQ(localChanged.count(), 0) << "the device manager is not on this computer";
}

TEST_F(Discovery, ServiceWithoutUsableIdCreatesNothing)
{
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QVector<TxtRecord::Map> records{
        {},
        {{"uuid", ""}},
        {{"uuid", "not-a-uuid"}},
        {{"uuid", "{00000000-0000-0000-0000-000000000000}"}},
        {{"id", QUuid::createUuid().toByteArray()}},
    };
    for (const auto& txt : records) {
        QZeroConfService announced = service(QUuid(), peer.port(), txt);
        announced.setName(QString::fromLatin1(txt.value("uuid", "none")));
        browser()->announce(announced);
    }
    EXPECT_FALSE(peer.waitForConnection(300)) << "no endpoint may connect without a device-manager id";
}

TEST_F(Discovery, LocalDeviceManagerFoundByDnsSdBecomesTheLocalEndpointAfterItsHandshake)
{
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = id;
    reply.localhostPeer = true;
    peer.setHandshakeReply(reply);
    QSignalSpy localChanged(client.get(), &RovixDeviceManagerClient::localEndpointChanged);

    browser()->announce(service(id, peer.port()));
    EXPECT_EQ(client->qml_localEndpoint(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return localChanged.count() == 1; }));
    EXPECT_EQ(client->qml_localEndpoint(), client->endpoint(id).get());
    EXPECT_EQ(client->property("localEndpoint").value<Endpoint*>(), client->endpoint(id).get());
}

// The WebSocket port comes from the TXT "ws-port" of a later announcement of
// the same device manager at the same address.
TEST_F(Discovery, UpdatedServiceSetsTheWebSocketPortOnlyFromAUsableValue)
{
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = id;
    peer.setHandshakeReply(reply);
    browser()->announce(service(id, peer.port()));
    const auto endpoint = client->endpoint(id);
    bool handshakeDone = false;
    QObject::connect(endpoint.get(), &Endpoint::handshakeCompleted, [&] { handshakeDone = true; });
    ASSERT_TRUE(waitUntil([&] { return handshakeDone; }));

    struct Case
    {
        QByteArray value;
        int expectedPort; // 0: no WebSocket address
    };
    const Case cases[] = {
        {"8597", 8597},  {"0", 8597},     {"", 8597},       {"eight", 8597}, {"-1", 8597},
        {"65536", 8597}, {"70000", 8597}, {"65535", 65535}, {"8600", 8600},
    };
    for (const Case& c : cases) {
        browser()->announce(service(id, peer.port(), {{"ws-port", c.value}, {"seq", c.value + "x"}}));
        const QUrl url = endpoint->websocketConnectionUrl();
        EXPECT_EQ(url.port(), c.expectedPort) << "ws-port \"" << c.value.toStdString() << "\"";
        EXPECT_EQ(url.scheme(), "ws");
    }
    EXPECT_EQ(client->endpoint(id), endpoint) << "announcements of a known id make no new endpoint";
}

// The port announced by DNS-SD before the connection came up survives a
// handshake that names none; a port the handshake names wins.
TEST_F(Discovery, WebSocketPortOfTheRecordSurvivesAHandshakeWithout)
{
    struct Case
    {
        uint16_t handshakePort;
        int expectedPort;
    };
    for (const Case c : {Case{0, 8597}, Case{9100, 9100}}) {
        test::DeviceManagerPeer peer;
        ASSERT_TRUE(peer.listen());
        const QUuid id = QUuid::createUuid();
        test::peer::Handshake reply;
        reply.uuid = id;
        reply.localhostPeer = true;
        reply.wsPort = c.handshakePort;
        peer.setHandshakeReply(reply);
        browser()->announce(service(id, peer.port(), {{"ws-port", "8597"}}));
        const auto endpoint = client->endpoint(id);
        ASSERT_TRUE(endpoint);
        bool handshakeDone = false;
        QObject::connect(endpoint.get(), &Endpoint::handshakeCompleted, [&] { handshakeDone = true; });
        ASSERT_TRUE(waitUntil([&] { return handshakeDone; }));
        EXPECT_EQ(endpoint->websocketConnectionUrl(),
                  QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(c.expectedPort)))
            << "handshake port " << c.handshakePort;
        browser()->withdraw(service(id, peer.port()).name());
    }
}

TEST_F(Discovery, KnownIdAtAnotherAddressChangesNothing)
{
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    browser()->announce(service(id, peer.port()));
    const auto endpoint = client->endpoint(id);
    bool handshakeDone = false;
    QObject::connect(endpoint.get(), &Endpoint::handshakeCompleted, [&] { handshakeDone = true; });
    ASSERT_TRUE(waitUntil([&] { return handshakeDone; }));
    browser()->announce(service(id, peer.port(), {{"ws-port", "8597"}}));
    ASSERT_EQ(endpoint->websocketConnectionUrl().port(), 8597);

    browser()->announce(service(id, peer.port(), {{"ws-port", "9000"}}, QHostAddress("127.0.0.2")));
    EXPECT_EQ(client->endpoint(id), endpoint);
    EXPECT_EQ(endpoint->websocketConnectionUrl().port(), 8597);
    EXPECT_EQ(endpoint->peerAddress(), QHostAddress(QHostAddress::LocalHost));
}

TEST_F(Discovery, VanishedServiceKeepsItsEndpointWhileConnected)
{
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    const QZeroConfService announced = service(id, peer.port());
    browser()->announce(announced);
    ASSERT_TRUE(peer.waitForConnection());
    browser()->withdraw(announced.name());
    settle();
    EXPECT_TRUE(client->hasEndpoint(id));
    EXPECT_TRUE(peer.isConnected());
}

// An endpoint whose connection never came up would otherwise stay registered
// for good, and the device manager could be neither rediscovered nor reached
// directly.
TEST_F(Discovery, EndpointWhoseConnectionFailsIsDroppedAndCanBeFoundAgain)
{
    const QUuid id = QUuid::createUuid();
    QSignalSpy localLost(client.get(), &RovixDeviceManagerClient::localPeerDisconnected);
    browser()->announce(service(id, closedPort()));
    ASSERT_TRUE(client->hasEndpoint(id));
    ASSERT_TRUE(waitUntil([&] { return !client->hasEndpoint(id); }));
    EXPECT_EQ(localLost.count(), 0);

    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    browser()->announce(service(id, peer.port(), {{"moved", "yes"}}));
    ASSERT_TRUE(client->hasEndpoint(id));
    EXPECT_TRUE(peer.waitForConnection());
}

// A device manager that restarts announces itself again, on another port,
// maybe while the connection to where it was is still being made.
TEST_F(Discovery, NewAnnouncementWhileConnectingIsFollowed)
{
    const QUuid id = QUuid::createUuid();
    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    test::peer::Handshake reply;
    reply.uuid = id;
    peer.setHandshakeReply(reply);
    browser()->announce(service(id, closedPort()));
    ASSERT_TRUE(client->hasEndpoint(id));
    browser()->announce(service(id, peer.port()));
    ASSERT_TRUE(peer.waitForConnection());
    const auto endpoint = client->endpoint(id);
    ASSERT_TRUE(endpoint);
    ASSERT_TRUE(waitUntil([&] { return endpoint->deviceManagerId() == id; }));
    settle();
    EXPECT_EQ(client->endpoint(id), endpoint);
}

// A device manager may restart under its id, on another port, while its
// connection still looks alive: a computer that vanishes sends no end, and
// only the health check finds it. Once that connection ends, the client
// connects to where it was announced last, as often as that happens.
TEST_F(Discovery, AnnouncementElsewhereWhileConnectedIsFollowedWhenTheConnectionEnds)
{
    const QUuid id = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = id;
    auto before = std::make_unique<test::DeviceManagerPeer>();
    ASSERT_TRUE(before->listen());
    before->setHandshakeReply(reply);
    browser()->announce(service(id, before->port()));
    ASSERT_TRUE(before->waitForConnection());
    ASSERT_TRUE(
        waitUntil([&] { return client->endpoint(id) && client->endpoint(id)->hasCompletedHandshake(); }));

    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        auto after = std::make_unique<test::DeviceManagerPeer>();
        ASSERT_TRUE(after->listen());
        after->setHandshakeReply(reply);
        browser()->announce(service(id, after->port()));
        settle();
        EXPECT_FALSE(after->isConnected()) << "a device manager keeps one connection";

        before->abort();
        ASSERT_TRUE(after->waitForConnection());
        ASSERT_TRUE(waitUntil([&] {
            const auto endpoint = client->endpoint(id);
            return endpoint && endpoint->hasCompletedHandshake() &&
                   endpoint->tcpConnectionUrl().port() == after->port();
        }));
        before = std::move(after);
    }

    // An announcement that went away is not followed.
    test::DeviceManagerPeer gone;
    ASSERT_TRUE(gone.listen());
    gone.setHandshakeReply(reply);
    QZeroConfService elsewhere = service(id, gone.port());
    browser()->announce(elsewhere);
    browser()->withdraw(elsewhere.name());
    before->abort();
    settle();
    EXPECT_FALSE(gone.isConnected());
}

// A device manager that restarts and takes its service name back may be
// announced for a moment with its new port but the id of the one that held
// the name before. Its handshake tells which device manager answered: the
// connection is filed under that id, and a device manager never keeps two
// connections (each would list the robot, and a lock taken through one
// shows the robot Busy through the other).
TEST_F(Discovery, AnnouncementNamingAnotherDeviceManagerEndsFiledUnderTheIdItsHandshakeGives)
{
    enum class Earlier
    {
        None,
        Answered,     // the device manager is already connected
        StillWaiting, // a connection to it waits for its handshake
    };
    for (const Earlier earlier : {Earlier::None, Earlier::Answered, Earlier::StillWaiting}) {
        SCOPED_TRACE(int(earlier));
        const QUuid stale = QUuid::createUuid();
        const QUuid real = QUuid::createUuid();
        test::peer::Handshake reply;
        reply.uuid = real;
        test::DeviceManagerPeer restarted;
        ASSERT_TRUE(restarted.listen());
        restarted.setHandshakeReply(reply);
        test::DeviceManagerPeer before;
        ASSERT_TRUE(before.listen());
        before.setHandshakeReply(reply);
        std::shared_ptr<Endpoint> beforeEndpoint;
        if (earlier == Earlier::Answered) {
            beforeEndpoint = connectDirectly(before, real, false);
        } else if (earlier == Earlier::StillWaiting) {
            before.setAnswersHandshake(false);
            browser()->announce(service(real, before.port()));
            ASSERT_TRUE(before.waitForConnection());
            beforeEndpoint = client->endpoint(real);
        }
        ASSERT_EQ(beforeEndpoint != nullptr, earlier != Earlier::None);

        browser()->announce(service(stale, restarted.port()));
        const auto announced = client->endpoint(stale);
        ASSERT_TRUE(announced);
        ASSERT_TRUE(restarted.waitForConnection());
        ASSERT_TRUE(waitUntil([&] { return announced->hasCompletedHandshake(); }));
        settle();

        EXPECT_FALSE(client->hasEndpoint(stale));
        const auto kept = earlier == Earlier::Answered ? beforeEndpoint : announced;
        const auto dropped = earlier == Earlier::Answered ? announced : beforeEndpoint;
        EXPECT_EQ(client->endpoint(real), kept);
        EXPECT_FALSE(kept->isClosed());
        if (dropped) {
            EXPECT_TRUE(dropped->isClosed());
            auto& droppedPeer = earlier == Earlier::Answered ? restarted : before;
            EXPECT_TRUE(waitUntil([&] { return !droppedPeer.isConnected(); }));
        }

        // The robots come through the connection kept, and only once.
        auto& keptPeer = earlier == Earlier::Answered ? before : restarted;
        QSignalSpy added(client.get(), &RovixDeviceManagerClient::nodeAdded);
        const QUuid robotId = QUuid::createUuid();
        reportRobots(keptPeer, {robot(robotId)});
        ASSERT_TRUE(client->node(robotId));
        EXPECT_EQ(client->node(robotId)->endpoint_qml(), kept.get());
        EXPECT_EQ(added.count(), 1);

        // A later announcement with the right id changes nothing.
        browser()->announce(service(real, restarted.port()));
        settle();
        EXPECT_EQ(client->endpoint(real), kept);

        // Both device managers end, and so do their announcements.
        browser()->withdraw(service(stale, restarted.port()).name());
        browser()->withdraw(service(real, restarted.port()).name());
    }
}

// Users' logging rules pick the DNS-SD diagnostics by "zeroconf" and the
// client's own by its rovix.dmclient categories.
TEST_F(Discovery, DiagnosticsOfFoundAndVanishedServicesGoToTheirCategories)
{
    QLoggingCategory::setFilterRules(QStringLiteral("zeroconf.debug=true\nrovix.dmclient.*.debug=true"));
    MessageCapture log;
    const QUuid id = QUuid::createUuid();
    const QZeroConfService announced = service(id, closedPort());
    browser()->announce(announced);
    browser()->withdraw(announced.name());
    const bool dropped = waitUntil([&] { return !client->hasEndpoint(id); });
    QLoggingCategory::setFilterRules(QString());
    ASSERT_TRUE(dropped);

    EXPECT_EQ(log.categoriesOf("RovixDeviceManagerClient::onServiceAdded: "), QStringList{"zeroconf"});
    EXPECT_EQ(log.count("RovixDeviceManagerClient::onServiceAdded: id: "), 1);
    EXPECT_EQ(log.categoriesOf("RovixDeviceManagerClient::onServiceRemoved: "),
              QStringList{"rovix.dmclient.discovery"});
    EXPECT_EQ(log.categoriesOf("RovixDeviceManagerClient: no connection to"),
              QStringList{"rovix.dmclient.discovery"});
}

TEST_F(Discovery, BrowserErrorIsRelayedAndARestartBrowsesAgain)
{
    QSignalSpy status(client.get(), &RovixDeviceManagerClient::zeroconfBrowserStatusChanged);
    browser()->fail(QZeroConf::daemonUnavailable);
    EXPECT_EQ(status.count(), 1);
    EXPECT_FALSE(client->isZeroconfBrowserConnected());

    test::DeviceManagerPeer peer;
    ASSERT_TRUE(peer.listen());
    const QUuid id = QUuid::createUuid();
    browser()->announce(service(id, peer.port()));
    EXPECT_FALSE(client->hasEndpoint(id)) << "nothing is found while no browser runs";

    // Browsing that resumes is a change of status too.
    client->restartBrowser();
    EXPECT_EQ(browser()->browserStarts(), 2);
    EXPECT_TRUE(client->isZeroconfBrowserConnected());
    EXPECT_EQ(status.count(), 2);
    browser()->announce(service(id, peer.port()));
    EXPECT_TRUE(client->hasEndpoint(id));
    client->restartBrowser();
    EXPECT_EQ(status.count(), 2) << "a restart that changes nothing is not reported";
}

} // namespace
