// Discovery through a real avahi-daemon that belongs to the test alone
// (with-private-avahi.sh): the daemon going away and coming back, and a
// flood of announcements of device managers that never answer.
#include "PrivateAvahi.h"
#include "RovixDeviceManagerClient.h"
#include "SimulatorProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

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
// silent connection at its handshake deadline, and still reaches the real
// device manager announced after them.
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
    // real one go first, one deadline per round of silent connections.
    const bool reached = QTest::qWaitFor(
        [&] {
            sample();
            return client.node(real.robotId) != nullptr;
        },
        90000);
    const qint64 reachedAfterMs = sinceAnnounced.elapsed();
    EXPECT_TRUE(reached) << "the real device manager was not reached behind the flood";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            sample();
            return report.open() == 0;
        },
        30000))
        << report.open() << " silent connections still open";

    // Descriptors: those of the connections waiting for a handshake, of the
    // simulator process and its connection, and a few closing late.
    EXPECT_LE(peak, 2 * RovixDeviceManagerClient::kMaxAwaitingHandshake + 8);
    ASSERT_FALSE(report.closedAfterMs.isEmpty());
    // Held until about the deadline, not dropped at once for some other
    // reason. The silent side counts from its accept, which a loaded machine
    // may delay: hence the median, and half the deadline.
    QVector<qint64> lifetimes = report.closedAfterMs;
    std::sort(lifetimes.begin(), lifetimes.end());
    const qint64 median = lifetimes.at(lifetimes.size() / 2);
    EXPECT_GE(median, kDeadlineMs / 2);
    std::cout << "[ FIGURES  ] " << kServices << " services on " << kHosts << " hosts: " << report.accepted
              << " silent connections, closed after " << lifetimes.first() << ".." << lifetimes.last()
              << " ms (median " << median << "); descriptors at most +" << peak
              << "; the real device manager reached " << reachedAfterMs << " ms after its announcement"
              << std::endl;
    flood.terminate();
    flood.waitForFinished(5000);
    QLoggingCategory::setFilterRules(QString());
}

} // namespace
