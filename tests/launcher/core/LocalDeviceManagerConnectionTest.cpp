// The launcher's connection to the device manager it runs: the supervisor
// runs a stand-in that only waits, an in-process peer answers (or does not)
// in its place on a port of its own. Deadline and pause are short. In the
// private network namespace of in-private-network.sh, 10.77.1.5 stands for
// a host elsewhere.

#include "LocalDeviceManagerConnection.h"
#include "DeviceManagerPeer.h"
#include "FakeZeroConfBackend.h"
#include "InstallTree.h"
#include "Launcher.h"
#include "RDMSupervisor.h"
#include "RecordingProgramLauncher.h"
#include "RovixDeviceManagerClient.h"
#include "SkipOrFailInCi.h"

#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using tovra::LocalDeviceManagerConnection;
using tovra::RDMSupervisor;
using tovra::RovixDeviceManagerClient;
using tovra::test::DeviceManagerPeer;

namespace {

const QString kDeviceManager = QStringLiteral("Helpers/rovix-device-manager");
constexpr int kHandshakeDeadlineMs = 300;
constexpr auto kRetryPause = 100ms;
constexpr int kPatienceMs = 10000;

// Runs until its standard input closes, then quits normally.
struct WaitingDeviceManager : InstallTree
{
    WaitingDeviceManager()
    {
        writeScript(kDeviceManager, "exec cat > /dev/null\n");
        qputenv("PATH", (searchPath() + ":/usr/bin:/bin").toUtf8());
    }
};

std::unique_ptr<tovra::Launcher> launcherIn(const InstallTree& tree, RovixDeviceManagerClient& client)
{
    tovra::LauncherSetup setup;
    setup.programFolder = tree.bin();
    setup.programs = std::make_unique<rovix::launching::RecordingProgramLauncher>();
    return std::make_unique<tovra::Launcher>(&client, std::move(setup));
}

// A device manager that answers as `id`, and that it runs on this computer.
bool listenAs(DeviceManagerPeer& peer, const QUuid& id,
              const QHostAddress& address = QHostAddress(QHostAddress::LocalHost))
{
    tovra::test::peer::Handshake reply;
    reply.uuid = id;
    reply.localhostPeer = true;
    peer.setHandshakeReply(reply);
    return peer.listen(address);
}

} // namespace

class LocalDeviceManagerConnectionTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QByteArray m_path;

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        FakeZeroConfBackend::install();
        m_path = qgetenv("PATH");
    }

    void cleanup() { qputenv("PATH", m_path); }

    // Held past the deadline of one attempt, it answers later, and then
    // again after its connection is lost; another device manager of this
    // computer, connected throughout, changes nothing.
    void slowDeviceManagerIsReachedWithoutRestart()
    {
        WaitingDeviceManager tree;
        RovixDeviceManagerClient client;
        client.setHandshakeDeadline(kHandshakeDeadlineMs);
        auto launcher = launcherIn(tree, client);
        RDMSupervisor supervisor(*launcher);

        DeviceManagerPeer other;
        const QUuid otherId = QUuid::createUuid();
        QVERIFY(listenAs(other, otherId));
        client.connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), other.port(), QByteArray());
        QVERIFY(QTest::qWaitFor([&] { return client.hasEndpoint(otherId); }, kPatienceMs));

        DeviceManagerPeer own;
        const QUuid ownId = QUuid::createUuid();
        QVERIFY(listenAs(own, ownId));
        own.setAnswersHandshake(false);
        QSignalSpy left(&own, &DeviceManagerPeer::clientDisconnected);
        LocalDeviceManagerConnection connection(supervisor, client, own.port());
        connection.setRetryPause(kRetryPause);

        supervisor.startLocalRDM();
        QVERIFY2(QTest::qWaitFor([&] { return left.count() > 0; }, kPatienceMs),
                 "the first attempt did not end");
        QVERIFY(!connection.isConnected());
        own.setAnswersHandshake(true);
        QVERIFY2(QTest::qWaitFor([&] { return connection.isConnected(); }, kPatienceMs),
                 "not reached after the first attempt");
        QCOMPARE(client.qml_localEndpoint(), client.endpoint(ownId).get());
        QVERIFY(client.hasEndpoint(otherId));

        const auto first = client.endpoint(ownId);
        own.abort();
        QVERIFY2(QTest::qWaitFor([&] { return connection.isConnected() && client.endpoint(ownId) != first; },
                                 kPatienceMs),
                 "not reached again after the connection was lost");
        QVERIFY(client.hasEndpoint(otherId));
        // It knows the device manager it runs.
        QVERIFY(supervisor.requestShutdown());
    }

    // A peer elsewhere that answers with the id of ours, connected while
    // ours is not, is no connection to ours: the attempts go on, and ours,
    // once it answers, takes the id back.
    void peerElsewhereWithItsIdIsNoConnectionToIt()
    {
        if (qEnvironmentVariable("ROVIX_PRIVATE_NETWORK") != QLatin1String("1"))
            ROVIX_QSKIP_OR_FAIL_IN_CI("needs the private network namespace of in-private-network.sh");
        WaitingDeviceManager tree;
        RovixDeviceManagerClient client;
        client.setHandshakeDeadline(kHandshakeDeadlineMs);
        auto launcher = launcherIn(tree, client);
        RDMSupervisor supervisor(*launcher);
        DeviceManagerPeer own;
        const QUuid ownId = QUuid::createUuid();
        QVERIFY(listenAs(own, ownId));
        LocalDeviceManagerConnection connection(supervisor, client, own.port());
        connection.setRetryPause(kRetryPause);
        supervisor.startLocalRDM();
        QVERIFY(QTest::qWaitFor([&] { return connection.isConnected(); }, kPatienceMs));

        own.setAnswersHandshake(false);
        QSignalSpy arrived(&own, &DeviceManagerPeer::clientConnected);
        own.abort();
        DeviceManagerPeer elsewhere;
        const QHostAddress elsewhereAddress(QStringLiteral("10.77.1.5"));
        QVERIFY(listenAs(elsewhere, ownId, elsewhereAddress));
        client.connectToRemoteEndpoint(elsewhereAddress.toString(), elsewhere.port(), QByteArray());
        QVERIFY(QTest::qWaitFor(
            [&] {
                const auto holder = client.endpoint(ownId);
                return holder && holder->peerAddress() == elsewhereAddress;
            },
            kPatienceMs));
        QVERIFY(!connection.isConnected());
        const int before = arrived.count();
        QVERIFY2(QTest::qWaitFor([&] { return arrived.count() > before; }, kPatienceMs),
                 "no attempt while the peer elsewhere holds the id");

        own.setAnswersHandshake(true);
        QVERIFY(QTest::qWaitFor([&] { return connection.isConnected(); }, kPatienceMs));
        QCOMPARE(client.endpoint(ownId)->peerAddress(), QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(client.qml_localEndpoint(), client.endpoint(ownId).get());
    }

    // A device manager that stops ends the attempts; one started again
    // begins them again.
    void attemptsEndWithTheDeviceManager()
    {
        WaitingDeviceManager tree;
        RovixDeviceManagerClient client;
        client.setHandshakeDeadline(kHandshakeDeadlineMs);
        auto launcher = launcherIn(tree, client);
        RDMSupervisor supervisor(*launcher);
        DeviceManagerPeer own;
        QVERIFY(listenAs(own, QUuid::createUuid()));
        own.setAnswersHandshake(false);
        QSignalSpy arrived(&own, &DeviceManagerPeer::clientConnected);
        QSignalSpy left(&own, &DeviceManagerPeer::clientDisconnected);
        LocalDeviceManagerConnection connection(supervisor, client, own.port());
        connection.setRetryPause(kRetryPause);

        supervisor.startLocalRDM();
        QVERIFY(QTest::qWaitFor([&] { return arrived.count() >= 2; }, kPatienceMs));
        QSignalSpy stopped(&supervisor, &RDMSupervisor::stopped);
        auto* process = supervisor.findChild<QProcess*>();
        QVERIFY(process);
        process->closeWriteChannel();
        QVERIFY(stopped.wait(kPatienceMs));
        // The attempt under way, if any, ends with it.
        QVERIFY(QTest::qWaitFor([&] { return left.count() == arrived.count(); }, kPatienceMs));
        const int attempts = arrived.count();
        // Nothing under way and nothing due: no attempt can follow.
        QVERIFY(!connection.isTrying());
        QCoreApplication::processEvents();
        QCOMPARE(arrived.count(), attempts);

        supervisor.restart();
        QVERIFY(QTest::qWaitFor([&] { return arrived.count() > attempts; }, kPatienceMs));
    }
};

QTEST_GUILESS_MAIN(LocalDeviceManagerConnectionTest)
#include "LocalDeviceManagerConnectionTest.moc"
