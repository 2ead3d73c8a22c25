/*
 * Tests QZeroConf both without a running avahi-daemon and with a fake backend in place of any
 * daemon. Without a daemon, browsing and publishing must both fail and report daemonUnavailable.
 * This must hold whether the system bus address leads nowhere or leads to a private dbus-daemon
 * that has no Avahi on it. With FakeZeroConfBackend installed through the backend factory, the
 * tests drive announcements, withdrawals and failures by hand. They then check which QZeroConf
 * signals and which TXT data follow.
 */
#include "QZeroConf.h"
#include "FakeZeroConfBackend.h"
#include "SkipOrFailInCi.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the layer at a D-Bus system bus for the life of the object.
class SystemBus
{
public:
    // The old value is saved before it is overwritten, so the destructor can put it back for later
    // tests.
    explicit SystemBus(const QByteArray& address) : m_saved(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"))
    {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    }
    ~SystemBus() { qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_saved); }

private:
    QByteArray m_saved;
};

// Each error may be emitted during the call or later from the event loop, so the count is checked
// before waiting. The spy is cleared between the two calls so the publish error is read from the
// first entry.
void expectDaemonUnavailable(QZeroConf& zeroConf)
{
    QSignalSpy errors(&zeroConf, &QZeroConf::error);
    zeroConf.startBrowser("_tovra._tcp", QAbstractSocket::IPv4Protocol);
    EXPECT_FALSE(zeroConf.browserExists());
    ASSERT_TRUE(errors.count() == 1 || errors.wait(5000));
    EXPECT_EQ(errors.at(0).at(0).value<QZeroConf::error_t>(), QZeroConf::daemonUnavailable);

    errors.clear();
    zeroConf.startServicePublish("sim", "_tovra._tcp", QString(), 8596);
    EXPECT_FALSE(zeroConf.publishExists());
    ASSERT_TRUE(errors.count() == 1 || errors.wait(5000));
    EXPECT_EQ(errors.at(0).at(0).value<QZeroConf::error_t>(), QZeroConf::daemonUnavailable);
}

TEST(QZeroConfWithoutDaemon, NoBusGivesAnErrorSignal)
{
    QTemporaryDir dir;
    // The socket path lies in a fresh, empty directory, so there is no bus to connect to.
    SystemBus bus("unix:path=" + dir.filePath("no-such-socket").toUtf8());
    QZeroConf zeroConf;
    expectDaemonUnavailable(zeroConf);
}

// The usual desktop case: D-Bus runs, avahi-daemon does not. The bus
// allows no service activation, so nothing may wait for one to start.
TEST(QZeroConfWithoutDaemon, BusWithoutAvahiGivesAnErrorSignal)
{
    const QString dbusDaemon = QStandardPaths::findExecutable("dbus-daemon");
    if (dbusDaemon.isEmpty())
        ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("dbus-daemon is not installed");
    QTemporaryDir dir;
    const QString socket = dir.filePath("bus");
    QFile config(dir.filePath("bus.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // The configuration lets any user connect, own names and send anywhere, and it names no
    // service directory.
    config.write(QStringLiteral("<busconfig><type>system</type><listen>unix:path=%1</listen>"
                                "<auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
                                "<allow own=\"*\"/><allow send_destination=\"*\"/></policy></busconfig>")
                     .arg(socket)
                     .toUtf8());
    config.close();
    QProcess daemon;
    // With --print-address the daemon writes its address once it listens, so waiting for output
    // means waiting for the bus to be ready.
    daemon.start(dbusDaemon,
                 {"--nofork", "--nosyslog", "--print-address", "--config-file=" + config.fileName()});
    ASSERT_TRUE(daemon.waitForReadyRead(10000)) << "private bus did not start";

    {
        // The inner scope destroys the QZeroConf and restores the bus address before the private
        // daemon is stopped.
        SystemBus bus("unix:path=" + socket.toUtf8());
        QZeroConf zeroConf;
        expectDaemonUnavailable(zeroConf);
    }
    daemon.terminate();
    daemon.waitForFinished(5000);
}

QZeroConfService service(const QString& name, quint16 port, const TxtRecord::Map& txt)
{
    QZeroConfService s;
    s.setName(name);
    s.setType("_tovra._tcp");
    s.setDomain("local");
    s.setHost("box.local");
    s.setIp(QHostAddress("192.0.2.7"));
    s.setPort(port);
    s.setTxt(txt);
    return s;
}

TEST(QZeroConfBackend, RelaysWhatTheBackendReports)
{
    FakeZeroConfBackend::install();
    QObject owner;
    auto* zeroConf = new QZeroConf(&owner);
    FakeZeroConfBackend* fake = FakeZeroConfBackend::of(&owner);
    ASSERT_NE(fake, nullptr);

    QSignalSpy added(zeroConf, &QZeroConf::serviceAdded);
    QSignalSpy updated(zeroConf, &QZeroConf::serviceUpdated);
    QSignalSpy removed(zeroConf, &QZeroConf::serviceRemoved);
    QSignalSpy errors(zeroConf, &QZeroConf::error);

    zeroConf->startBrowser("_tovra._tcp", QAbstractSocket::IPv4Protocol);
    EXPECT_TRUE(zeroConf->browserExists());
    EXPECT_EQ(fake->browsedType(), "_tovra._tcp");
    EXPECT_EQ(fake->browsedProtocol(), QAbstractSocket::IPv4Protocol);

    const QZeroConfService first = service("dm", 8596, {{"uuid", "{1}"}});
    // Announcing the same service twice must yield one addition, a changed TXT record must yield
    // an update, and the withdrawal must yield a removal. The counts below check exactly that.
    fake->announce(first);
    fake->announce(first);
    fake->announce(service("dm", 8596, {{"uuid", "{1}"}, {"ws-port", "8597"}}));
    fake->withdraw("dm");
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<QZeroConfService>(), first);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).value<QZeroConfService>().txt().value("ws-port"), "8597");
    EXPECT_EQ(removed.count(), 1);

    // A backend failure ends browsing and is relayed as one error signal carrying the backend's
    // code.
    fake->fail(QZeroConf::browserFailed);
    EXPECT_FALSE(zeroConf->browserExists());
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<QZeroConf::error_t>(), QZeroConf::browserFailed);
    // Resetting the factory keeps the fake out of QZeroConf objects made by later tests.
    QZeroConf::setBackendFactory(nullptr);
}

TEST(QZeroConfBackend, TxtEntriesReachThePublishedService)
{
    FakeZeroConfBackend::install();
    QZeroConf zeroConf;
    FakeZeroConfBackend* fake = FakeZeroConfBackend::of(&zeroConf);
    // The factory is reset right after construction. The checks below rely on the zeroConf still
    // using the fake it got then.
    QZeroConf::setBackendFactory(nullptr);

    zeroConf.addServiceTxtRecord("uuid", "{1}");
    zeroConf.startServicePublish("dm", "_tovra._tcp", QString(), 8596);
    // TXT entries added before publishing are carried in the publication.
    EXPECT_EQ(fake->published().txt(), (TxtRecord::Map{{"uuid", "{1}"}}));
    EXPECT_EQ(fake->published().port(), 8596);

    // Later entries are announced at once, on top of the earlier ones.
    zeroConf.addServiceTxtRecord("ws-port", "8597");
    EXPECT_EQ(fake->published().txt(), (TxtRecord::Map{{"uuid", "{1}"}, {"ws-port", "8597"}}));
    // Clearing reaches the backend as well: the published TXT record becomes empty.
    zeroConf.clearServiceTxtRecords();
    EXPECT_TRUE(fake->published().txt().isEmpty());
}

} // namespace
