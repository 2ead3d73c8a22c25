// Discovery through a real avahi-daemon that belongs to the test alone
// (with-private-avahi.sh): the daemon going away and coming back, a flood of
// announcements of device managers that never answer or only answer, and a
// peer on another host that poses as the local device manager.
#include "AnsweringPeers.h"
#include "BrowsedServices.h"
#include "DeviceManagerPeer.h"
#include "PrivateAvahi.h"
#include "RovixDeviceManagerClient.h"
#include "SimulatorProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>

using namespace tovra;

namespace {

int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
}

// Brings the daemon back at the end of a test that stops it, whatever
// failed on the way, for the tests after it.
struct DaemonBackAtEnd
{
    ~DaemonBackAtEnd() { privateAvahi("start"); }
};

// A simulated device manager with one robot, published by DNS-SD.
struct PublishedSimulator
{
    bool start() { return process.start({"--robot", robotId.toString()}, true); }
    const QUuid robotId = QUuid::createUuid();
    SimulatorProcess process;
};

// The browser reports going down with the daemon and up again when it is
// back, each time, and device managers announced after a restart are found.
TEST(PrivateAvahi, BrowsingResumesAfterTheDaemonRestarts)
{
    REQUIRE_PRIVATE_AVAHI();
    const DaemonBackAtEnd daemonBack;
    RovixDeviceManagerClient client;
    QVector<bool> reported;
    QObject::connect(&client, &RovixDeviceManagerClient::zeroconfBrowserStatusChanged,
                     [&] { reported.append(client.isZeroconfBrowserConnected()); });
    ASSERT_TRUE(client.isZeroconfBrowserConnected());
    PublishedSimulator before;
    ASSERT_TRUE(before.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.node(before.robotId) != nullptr; }, 20000))
        << "a device manager announced before any restart was not found";

    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(testing::Message() << "restart " << restart);
        reported.clear();
        ASSERT_TRUE(privateAvahi("stop-avahi"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty() && !reported.last(); }, 20000))
            << "the browser's end was not reported";
        EXPECT_FALSE(client.isZeroconfBrowserConnected());

        reported.clear();
        ASSERT_TRUE(privateAvahi("start"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty() && reported.last(); }, 30000))
            << "browsing again was not reported";
        EXPECT_TRUE(client.isZeroconfBrowserConnected());
        EXPECT_FALSE(reported.contains(false)) << "nothing went down while the daemon came back";

        PublishedSimulator after;
        ASSERT_TRUE(after.start());
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.node(after.robotId) != nullptr; }, 20000))
            << "a device manager announced after the restart was not found";
    }
    // The connection made before the restarts never depended on the daemon.
    EXPECT_NE(client.node(before.robotId), nullptr);
}

// A program started while the daemon is away (a restart, a boot that starts
// it late) browses once the daemon comes.
TEST(PrivateAvahi, BrowsingStartsWhenTheDaemonComesAfterTheProgram)
{
    REQUIRE_PRIVATE_AVAHI();
    const DaemonBackAtEnd daemonBack;
    ASSERT_TRUE(privateAvahi("stop-avahi"));
    RovixDeviceManagerClient client;
    QVector<bool> reported;
    QObject::connect(&client, &RovixDeviceManagerClient::zeroconfBrowserStatusChanged,
                     [&] { reported.append(client.isZeroconfBrowserConnected()); });
    EXPECT_FALSE(client.isZeroconfBrowserConnected());

    ASSERT_TRUE(privateAvahi("start"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty() && reported.last(); }, 30000))
        << "browsing was not reported";
    EXPECT_TRUE(client.isZeroconfBrowserConnected());
    PublishedSimulator simulator;
    ASSERT_TRUE(simulator.start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.node(simulator.robotId) != nullptr; }, 20000))
        << "a device manager announced once the daemon came was not found";
}

// A few hundred device managers announced on hosts that accept connections
// and never answer: the client keeps its descriptors bounded, closes every
// silent connection at the end of its turn (a short first one, then one
// until the handshake deadline), and still reaches the real device manager
// announced after them.
TEST(PrivateAvahi, AnnouncementFloodKeepsDescriptorsBoundedAndTheRealDeviceManagerIsReached)
{
    REQUIRE_PRIVATE_AVAHI();
    // A line per announcement and a warning per silent connection say
    // nothing here.
    QLoggingCategory::setFilterRules(
        QStringLiteral("zeroconf.debug=false\nrovix.dmclient.connection.warning=false"));
    constexpr int kServices = 300;
    constexpr int kHosts = 50;
    constexpr int kDeadlineMs = 1500;
    QProcess flood;
    FloodReport report;
    ASSERT_TRUE(startFlood(flood, report, kServices, kHosts));

    // The whole flood at once, to a client that has just started.
    RovixDeviceManagerClient client;
    client.setHandshakeDeadline(kDeadlineMs);
    ASSERT_TRUE(client.isZeroconfBrowserConnected());
    const int before = openDescriptors();
    int peak = 0;
    const auto sample = [&] { peak = std::max(peak, openDescriptors() - before); };
    // The real device manager comes once so much of the flood was taken up
    // that the rest cannot push it out of the queue of waiting
    // announcements (the oldest make way): it must be reached in any case.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sample();
            return report.accepted > kServices - RovixDeviceManagerClient::kMaxQueuedServices &&
                   report.accepted > RovixDeviceManagerClient::kMaxAwaitingHandshake;
        },
        60000))
        << "the client did not take up the flood";

    PublishedSimulator real;
    QElapsedTimer sinceAnnounced;
    sinceAnnounced.start();
    ASSERT_TRUE(real.start());
    // Flooded hosts take turns with everyone else: those queued before the
    // real one go first, one short first turn per round of silent
    // connections.
    const bool reached = QTest::qWaitFor(
        [&] {
            sample();
            return client.node(real.robotId) != nullptr;
        },
        90000);
    const qint64 reachedAfterMs = sinceAnnounced.elapsed();
    EXPECT_TRUE(reached) << "the real device manager was not reached behind the flood";
    // Every silent service has its second turn too, a few at a time.
    const int secondTurnsMs = kServices * kDeadlineMs / RovixDeviceManagerClient::kMaxAwaitingSecondTurn;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            sample();
            return report.open() == 0;
        },
        secondTurnsMs + 30000))
        << report.open() << " silent connections still open";

    // Descriptors: those of the connections waiting for a handshake, of the
    // simulator process and its connection, and a few closing late.
    EXPECT_LE(peak, 2 * RovixDeviceManagerClient::kMaxAwaitingHandshake + 8);
    ASSERT_FALSE(report.closedAfterMs.isEmpty());
    // Held until about the end of their turns, not dropped at once for some
    // other reason, and second turns until about the deadline. The silent
    // side counts from its accept, which a loaded machine may delay: hence
    // the median, and half the first turn.
    QVector<qint64> lifetimes = report.closedAfterMs;
    std::sort(lifetimes.begin(), lifetimes.end());
    const qint64 median = lifetimes.at(lifetimes.size() / 2);
    EXPECT_GE(median, RovixDeviceManagerClient::kFirstTurnMs / 2);
    EXPECT_GE(lifetimes.last(), kDeadlineMs / 2);
    std::cout << "[ FIGURES  ] " << kServices << " services on " << kHosts << " hosts: " << report.accepted
              << " silent connections, closed after " << lifetimes.first() << ".." << lifetimes.last()
              << " ms (median " << median << "); descriptors at most +" << peak
              << "; the real device manager reached " << reachedAfterMs << " ms after its announcement"
              << std::endl;
    flood.terminate();
    flood.waitForFinished(5000);
    QLoggingCategory::setFilterRules(QString());
}

// A real device manager and many announced on hosts that accept
// connections and never answer, all announced before the program starts
// (the real one first, which the responder then reports last): every host
// has a short first turn, so the real device manager is reached as soon as
// the responder reports it, not after the handshake deadlines of the
// silent hosts reported before it.
TEST(PrivateAvahi, ARealDeviceManagerAnnouncedWithAFloodOfSilentOnesIsReachedOnceReported)
{
    REQUIRE_PRIVATE_AVAHI();
    QLoggingCategory::setFilterRules(
        QStringLiteral("zeroconf.debug=false\nrovix.dmclient.connection.warning=false"));
    constexpr int kHosts = 150;
    constexpr int kServices = 2 * kHosts;
    static_assert(kHosts > 4 * RovixDeviceManagerClient::kMaxAwaitingHandshake,
                  "silent hosts enough for several rounds of connections");
    PublishedSimulator real;
    ASSERT_TRUE(real.start());
    const quint16 port = real.process.port();
    const auto isReal = [port](const QZeroConfService& service) { return service.port() == port; };
    {
        QZeroConf browser;
        BrowsedServices browsed(browser);
        browser.startBrowser(RovixDeviceManagerClient::kServiceType, QAbstractSocket::IPv4Protocol);
        ASSERT_TRUE(browsed.waitFor(isReal, 20000)) << "the real device manager was not announced";
    }
    QProcess flood;
    FloodReport report;
    ASSERT_TRUE(startFlood(flood, report, kServices, kHosts));

    QElapsedTimer sinceStart;
    sinceStart.start();
    RovixDeviceManagerClient client;
    qint64 reportedAfterMs = -1;
    auto* browser = client.findChild<QZeroConf*>();
    ASSERT_TRUE(browser);
    QObject::connect(browser, &QZeroConf::serviceAdded, [&](const QZeroConfService& service) {
        if (isReal(service) && reportedAfterMs < 0)
            reportedAfterMs = sinceStart.elapsed();
    });
    const int before = openDescriptors();
    int peak = 0;
    const bool reached = QTest::qWaitFor(
        [&] {
            peak = std::max(peak, openDescriptors() - before);
            return client.node(real.robotId) != nullptr;
        },
        60000);
    const qint64 reachedAfterMs = sinceStart.elapsed();
    ASSERT_TRUE(reached) << report.accepted << " silent connections were made";
    ASSERT_GE(reportedAfterMs, 0);
    // Well before a silent host reaches its handshake deadline.
    EXPECT_LE(reachedAfterMs - reportedAfterMs, RovixDeviceManagerClient::kHandshakeDeadlineMs / 2);
    EXPECT_LE(peak, 2 * RovixDeviceManagerClient::kMaxAwaitingHandshake + 8);
    std::cout << "[ FIGURES  ] " << kServices << " silent services on " << kHosts
              << " hosts and a real device manager announced before the client: reported to it after "
              << reportedAfterMs << " ms, its robot listed after " << reachedAfterMs << " ms; "
              << report.accepted << " silent connections by then" << std::endl;
    flood.terminate();
    flood.waitForFinished(5000);
    QLoggingCategory::setFilterRules(QString());
}

// A peer on another host of the network (10.99.0.2), announced by DNS-SD
// with the id of the device manager on this computer, that answers with
// that id (after `answerDelayMs`) and shows a robot of its own.
class Poser
{
public:
    explicit Poser(const QUuid& id) : m_id(id)
    {
        m_listening = peer.listen(QHostAddress(QStringLiteral("10.99.0.2")));
        peer.setAnswersHandshake(false);
        QObject::connect(&peer, &test::DeviceManagerPeer::frameReceived,
                         [this](const test::ReceivedFrame& frame) {
                             if (frame.type == fb::AnyMessage_ConnectionHandshake)
                                 QTimer::singleShot(answerDelayMs, &peer, [this] { answer(); });
                         });
        QObject::connect(&peer, &test::DeviceManagerPeer::clientConnected, [this] { ++connections; });
    }
    ::testing::AssertionResult publish()
    {
        if (!m_listening)
            return ::testing::AssertionFailure() << "cannot listen on 10.99.0.2";
        return startFlood(m_flood, m_report, 1, 1,
                          {"--first-address", peer.address().toString(), "--port",
                           QString::number(peer.port()), "--uuid", m_id.toString()});
    }
    void leave()
    {
        m_flood.terminate();
        m_flood.waitForFinished(5000);
        peer.close();
    }

    test::DeviceManagerPeer peer;
    const QUuid robotId = QUuid::createUuid();
    int answerDelayMs = 0;
    int connections = 0;

private:
    void answer()
    {
        test::peer::Handshake reply;
        reply.uuid = m_id;
        reply.localhostPeer = true;
        peer.sendMessage(test::peer::handshake(reply));
        test::peer::Node robot;
        robot.id = robotId;
        robot.groupId = QUuid::createUuid();
        peer.sendMessage(test::peer::nodesChanged({robot}));
    }

    const QUuid m_id;
    bool m_listening = false;
    QProcess m_flood;
    FloodReport m_report;
};

// The id of the device manager listening at the loopback port, as its
// handshake gives it.
QUuid idOfDeviceManagerAt(quint16 port)
{
    RovixDeviceManagerClient probe;
    QUuid id;
    QObject::connect(&probe, &RovixDeviceManagerClient::deviceManagerReached,
                     [&](const QString&, quint16, const QUuid& reached) { id = reached; });
    probe.connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), port, QByteArray());
    if (!QTest::qWaitFor([&] { return !id.isNull(); }, 20000))
        return {};
    return id;
}

// The device manager on this computer holds its id and its robot is listed;
// the poser's is not.
::testing::AssertionResult localHolds(const RovixDeviceManagerClient& client, const QUuid& id,
                                      const QUuid& robotId, const Poser& poser)
{
    const auto endpoint = client.endpoint(id);
    if (!endpoint || !endpoint->isLocalhostPeer() || client.qml_localEndpoint() != endpoint.get())
        return ::testing::AssertionFailure() << "the local device manager is not the local endpoint";
    if (!client.node(robotId))
        return ::testing::AssertionFailure() << "the local robot is not listed";
    if (client.node(poser.robotId))
        return ::testing::AssertionFailure() << "the poser's robot is listed";
    return ::testing::AssertionSuccess();
}

// The launcher connects on loopback to the device manager it started half a
// second after starting it, when a poser may have answered already; the
// editor connects at once, when a poser found by DNS-SD may still have to
// answer. Either way the poser elsewhere never takes the local device
// manager's place, and its leaving leaves it listed.
TEST(PrivateAvahi, APeerElsewherePosingAsTheLocalDeviceManagerNeverHidesIt)
{
    REQUIRE_PRIVATE_AVAHI();
    QLoggingCategory::setFilterRules(QStringLiteral("zeroconf.debug=false"));
    const QUuid robotId = QUuid::createUuid();
    SimulatorProcess local;
    ASSERT_TRUE(local.start({"--robot", robotId.toString()}));
    const QUuid id = idOfDeviceManagerAt(local.port());
    ASSERT_FALSE(id.isNull());
    Poser poser(id);
    ASSERT_TRUE(poser.publish());

    std::unique_ptr<RovixDeviceManagerClient> client;
    for (const bool posersAnswerFirst : {true, false}) {
        SCOPED_TRACE(posersAnswerFirst ? "the launcher's order" : "the editor's order");
        poser.answerDelayMs = posersAnswerFirst ? 0 : 1000;
        const int connectionsBefore = poser.connections;
        client = std::make_unique<RovixDeviceManagerClient>();
        if (posersAnswerFirst)
            ASSERT_TRUE(QTest::qWaitFor([&] { return client->node(poser.robotId) != nullptr; }, 20000))
                << "the poser was not reached";
        else
            ASSERT_TRUE(QTest::qWaitFor([&] { return poser.connections > connectionsBefore; }, 20000))
                << "the poser was not reached";
        client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), local.port(), QByteArray());
        EXPECT_TRUE(QTest::qWaitFor([&] { return localHolds(*client, id, robotId, poser); }, 20000))
            << localHolds(*client, id, robotId, poser).message();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !poser.peer.isConnected(); }, 20000))
            << "the poser stays connected";
        // What a late answer of the poser would change.
        EXPECT_FALSE(QTest::qWaitFor([&] { return !localHolds(*client, id, robotId, poser); },
                                     poser.answerDelayMs + 500))
            << localHolds(*client, id, robotId, poser).message();
    }

    poser.leave();
    EXPECT_FALSE(QTest::qWaitFor([&] { return !localHolds(*client, id, robotId, poser); }, 1000))
        << localHolds(*client, id, robotId, poser).message();
    QLoggingCategory::setFilterRules(QString());
}

// Fake device managers that answer the handshake and stay, announced on
// more hosts than there are places for them, take every place; a real
// device manager announced afterwards is reached all the same, once one of
// them that showed no robot gives its place up.
TEST(PrivateAvahi, DeviceManagersThatOnlyAnswerCannotKeepARealOneOut)
{
    REQUIRE_PRIVATE_AVAHI();
    QLoggingCategory::setFilterRules(QStringLiteral("zeroconf.debug=false"));
    const int perHost = RovixDeviceManagerClient::kMaxEndpointsPerAddress;
    const int hosts = RovixDeviceManagerClient::kMaxDiscoveredEndpoints / perHost + 1;
    const QHostAddress first(QStringLiteral("127.0.1.1"));
    AnsweringPeers fakes(consecutiveAddresses(first, hosts), false, true);
    ASSERT_TRUE(fakes.listening());
    QProcess flood;
    FloodReport report;
    ASSERT_TRUE(startFlood(flood, report, hosts * perHost, hosts,
                           {"--first-address", first.toString(), "--port", QString::number(fakes.port())}));

    RovixDeviceManagerClient client;
    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fakes.open == RovixDeviceManagerClient::kMaxDiscoveredEndpoints; }, 60000))
        << fakes.open << " fakes connected";
    const qint64 filledAfterMs = sinceStart.elapsed();

    PublishedSimulator real;
    QElapsedTimer sinceAnnounced;
    sinceAnnounced.start();
    ASSERT_TRUE(real.start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.node(real.robotId) != nullptr; }, 60000))
        << "the real device manager was not reached";
    const qint64 reachedAfterMs = sinceAnnounced.elapsed();
    EXPECT_LE(fakes.open, RovixDeviceManagerClient::kMaxDiscoveredEndpoints - 1);
    std::cout << "[ FIGURES  ] " << hosts * perHost << " answering fakes on " << hosts << " hosts took all "
              << RovixDeviceManagerClient::kMaxDiscoveredEndpoints << " places in " << filledAfterMs
              << " ms; the real device manager reached " << reachedAfterMs << " ms after it started; "
              << fakes.closed << " fakes gave their place up" << std::endl;
    flood.terminate();
    flood.waitForFinished(5000);
    QLoggingCategory::setFilterRules(QString());
}

} // namespace
