// The supervisor of the local device manager against stand-ins and the
// simulator. Times are checked loosely: order and rough spacing.

#include "RDMSupervisor.h"
#include "FakeZeroConfBackend.h"
#include "InstallTree.h"
#include "Launcher.h"
#include "LogCapture.h"
#include "RecordingProgramLauncher.h"
#include "RovixDeviceManagerClient.h"
#include "StarterSignals.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using tovra::Launcher;
using tovra::RDMSupervisor;

namespace {

// Paths are relative to the install tree's root; the supervisor looks for the device manager
// there, and the log texts below are matched against what it writes.
const QString kDeviceManager = QStringLiteral("Helpers/rovix-device-manager");
const QString kStarted = QStringLiteral("rovix-device-manager started");
const QString kStarting = QStringLiteral("rovix-device-manager starting");
const QString kTooMany = QStringLiteral("rovix-device-manager Relaunched too many times");
const QString kCrashed = QStringLiteral("Rovix device manager crashed, relaunching");

// An install tree whose device manager is a stand-in; each launch appends
// its arguments as one line to ROOT/launches.
struct SupervisedTree : InstallTree
{
    // The script's first line appends "$*" to ROOT/launches, so every launch adds one line even
    // when a later step fails. A launch with no arguments adds an empty line.
    explicit SupervisedTree(const QByteArray& standIn)
    {
        writeScript(kDeviceManager, "echo \"$*\" >> '" + path("launches").toUtf8() + "'\n" + standIn);
        // The stand-ins use the system's tools; no device manager is there.
        qputenv("PATH", (searchPath() + ":/usr/bin:/bin").toUtf8());
    }

    // Each launch line ends in a newline, so split leaves a trailing empty entry to drop. For
    // example, "--allow-remote-connections\n\n" gives three entries; removing the last leaves two,
    // the second empty. A missing file means no launch yet.
    QStringList launches() const
    {
        QFile file(path("launches"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        lines.removeLast();
        return lines;
    }
};

// Tests that pass a client declare it before the launcher, so the client is destroyed after the
// launcher that holds its pointer.
std::unique_ptr<Launcher> launcherIn(const InstallTree& tree,
                                     tovra::RovixDeviceManagerClient* client = nullptr)
{
    tovra::LauncherSetup setup;
    setup.programFolder = tree.bin();
    setup.programs = std::make_unique<rovix::launching::RecordingProgramLauncher>();
    return std::make_unique<Launcher>(client, std::move(setup));
}

// The simulator on a free port; it writes where it listens to
// ROOT/simulator.out.
QByteArray simulatorStandIn(const QString& simulator)
{
    // exec makes the supervised process the simulator itself. "$@" forwards the supervisor's
    // arguments. $0 is ROOT/Helpers/rovix-device-manager, so ../simulator.out lands in ROOT.
    return "exec '" + simulator.toUtf8() +
           "' --port 0 --no-zeroconf \"$@\" > \"$(dirname \"$0\")/../simulator.out\"\n";
}

// The port the simulator wrote that it listens on; 0 until it did.
quint16 simulatorPort(const InstallTree& tree)
{
    QFile file(tree.path("simulator.out"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const auto match =
        QRegularExpression(QStringLiteral("listening on .*:(\\d+)")).match(QString::fromUtf8(file.readAll()));
    return match.hasMatch() ? quint16(match.captured(1).toUInt()) : 0;
}

} // namespace

class RDMSupervisorTest : public QObject
{
    Q_OBJECT

private:
    // User-scope settings go to this folder for the whole run, so no setting outside the tests is
    // read or written.
    QTemporaryDir m_config;
    // PATH as the run found it; SupervisedTree and the unusable-manager test replace it, and
    // cleanup puts it back after each test.
    QByteArray m_path;

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        // Only the device managers that a test starts are ever seen.
        FakeZeroConfBackend::install();
        m_path = qgetenv("PATH");
    }

    void cleanup() { qputenv("PATH", m_path); }

    void startsTheSimulatorWithTheArgument()
    {
        const QString simulator = qEnvironmentVariable("ROVIX_DEVICE_MANAGER_SIM");
        QVERIFY2(!simulator.isEmpty(), "ROVIX_DEVICE_MANAGER_SIM is not set");
        SupervisedTree tree(simulatorStandIn(simulator));
        auto launcher = launcherIn(tree);
        RDMSupervisor supervisor(*launcher);
        QSignalSpy started(&supervisor, &RDMSupervisor::started);
        QElapsedTimer clock;
        LogCapture log;

        supervisor.startLocalRDM();
        QVERIFY(started.wait(10000));
        // The started signal must follow the "started" log line by at least 450 ms, so the
        // supervisor waits before announcing it.
        const qint64 startedAt = log.elapsed();
        QCOMPARE(tree.launches(), QStringList{"--allow-remote-connections"});
        QVERIFY(log.indexOf(kStarting) >= 0 && log.indexOf(kStarting) < log.indexOf(kStarted));
        QVERIFY2(startedAt - log.timesOf(kStarted).value(0) >= 450, "started came too early");
        QTRY_VERIFY_WITH_TIMEOUT(simulatorPort(tree) != 0, 10000);

        // Another 1.5 s must bring no second start, no relaunch and no stop.
        QTest::qWait(1500);
        QCOMPARE(started.count(), 1);
        QCOMPARE(tree.launches().size(), 1);
        QVERIFY(!log.contains(QStringLiteral("stopped")));
    }

    void crashingDeviceManagerIsLaunchedTenTimes()
    {
        // Every launch kills itself with SIGSEGV, so each one counts as a crash.
        SupervisedTree tree("kill -SEGV $$\n");
        auto launcher = launcherIn(tree);
        RDMSupervisor supervisor(*launcher);
        LogCapture log;

        supervisor.startLocalRDM();
        // Ten launches at least 900 ms apart take about nine seconds or more; 60 s leaves room for
        // a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(log.count(kTooMany) == 1, 60000);
        QCOMPARE(tree.launches().size(), 10);
        QCOMPARE(log.count(kCrashed), 10);
        const QList<qint64> starts = log.timesOf(kStarting);
        QCOMPARE(starts.size(), 10);
        for (int i = 1; i < starts.size(); ++i) {
            const qint64 gap = starts.at(i) - starts.at(i - 1);
            QVERIFY2(gap >= 900,
                     qPrintable(QString("launch %1 came %2 ms after the one before").arg(i).arg(gap)));
        }
        // The give-up message comes only after the tenth crash has been logged.
        QVERIFY(log.indexOf(kTooMany) > log.texts().lastIndexOf(kCrashed));

        QTest::qWait(1500);
        QCOMPARE(tree.launches().size(), 10);
        QCOMPARE(log.count(kTooMany), 1);
        // Refused attempts do not count: however many come, none launches.
        for (int i = 0; i < 300; ++i)
            supervisor.startLocalRDM();
        // 200 ms after 300 refused starts, the launch count must still be ten.
        QTest::qWait(200);
        QCOMPARE(tree.launches().size(), 10);

        // A restart allows launches again.
        supervisor.restart();
        QTRY_VERIFY_WITH_TIMEOUT(tree.launches().size() == 11, 10000);
    }

    void alreadyRunningIsNotRelaunched()
    {
        // Exit code 37 is what the supervisor reads as another device manager already running, as
        // the "already launched" line checked below shows.
        SupervisedTree tree("exit 37\n");
        auto launcher = launcherIn(tree);
        RDMSupervisor supervisor(*launcher);
        QSignalSpy started(&supervisor, &RDMSupervisor::started);
        QSignalSpy error(&supervisor, &RDMSupervisor::error);
        LogCapture log;

        supervisor.startLocalRDM();
        QTRY_VERIFY_WITH_TIMEOUT(log.indexOf("rovix-device-manager stopped with exit code 37") >= 0, 10000);
        QVERIFY(log.indexOf("rovix-device-manager already launched") >= 0);
        QVERIFY(log.indexOf("rovix-device-manager already launched") <
                log.indexOf("rovix-device-manager stopped with exit code 37"));
        // The device manager that runs already is the one to connect to.
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
        // It is not ours: no shutdown request goes to it.
        QVERIFY(!supervisor.requestShutdown());

        QTest::qWait(1500);
        QCOMPARE(tree.launches().size(), 1);
        QCOMPARE(started.count(), 1);
        QCOMPARE(error.count(), 0);
        QVERIFY(!log.contains(kCrashed));
    }

    void otherExitCodeIsNotRelaunched()
    {
        // Any exit code other than 37 is only logged: there is no relaunch, and it is not taken as
        // "already launched".
        SupervisedTree tree("exit 3\n");
        auto launcher = launcherIn(tree);
        RDMSupervisor supervisor(*launcher);
        LogCapture log;
        supervisor.startLocalRDM();
        QTRY_VERIFY_WITH_TIMEOUT(log.indexOf("rovix-device-manager stopped with exit code 3") >= 0, 10000);
        QTest::qWait(1500);
        QCOMPARE(tree.launches().size(), 1);
        QVERIFY(!log.contains("already launched"));
    }

    // The launcher's libraries ignore SIGPIPE (Qt's network module, on its
    // first write to the device manager) and may ignore or block others:
    // the device manager must not begin so.
    void theDeviceManagerBeginsWithTheDefaultSignals()
    {
        const QString probe = qEnvironmentVariable("ROVIX_SIGNAL_PROBE");
        QVERIFY2(QFileInfo(probe).isExecutable(), "ROVIX_SIGNAL_PROBE names no program");
        InstallTree tree;
        tree.makeFolder(QStringLiteral("Helpers"));
        // A symbolic link to the probe program runs that program itself, not through a shell
        // script in between.
        QVERIFY(QFile::link(probe, tree.path(kDeviceManager)));
        const QString report = tree.path(QStringLiteral("signals"));
        // The report path reaches the device manager through the environment it inherits.
        qputenv("ROVIX_SIGNAL_PROBE_REPORT", QFile::encodeName(report));
        auto launcher = launcherIn(tree);
        RDMSupervisor supervisor(*launcher);
        StarterSignals starter;

        supervisor.startLocalRDM();
        QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(report); }, 10000),
                 "the device manager did not run");
        QCOMPARE(StarterSignals::report(report), StarterSignals::defaults());
        QVERIFY(StarterSignals::starterKeepsThem());
    }

    void unusableDeviceManagerIsReported_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QString>("critical");

        // An empty content writes no file at all, so the supervisor finds nothing under the tree.
        QTest::newRow("missing") << QByteArray() << false << "rovix-device-manager not found";
        QTest::newRow("not executable")
            << QByteArray("#!/bin/sh\nexit 0\n") << false << "rovix-device-manager could not be started: ";
        // The file is executable but has no interpreter line and is no program, so starting it
        // fails.
        QTest::newRow("not a program") << QByteArray("plain text, no program\n") << true
                                       << "rovix-device-manager could not be started: ";
        // The script starts, but exits with 127 and a loader message; this too must count as
        // failing to start.
        QTest::newRow("missing library")
            << QByteArray("#!/bin/sh\necho 'error while loading shared libraries' >&2\nexit 127\n") << true
            << "rovix-device-manager could not be started: ";
    }

    void unusableDeviceManagerIsReported()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, executable);
        QFETCH(QString, critical);
        InstallTree tree;
        // PATH holds only the tree's search path, so the "missing" row cannot find a device
        // manager anywhere else.
        qputenv("PATH", tree.searchPath().toUtf8());
        if (!content.isEmpty()) {
            tree.writeFile(kDeviceManager, content);
            // When not executable, the OR gives ReadOwner alone, so the file can be read but not
            // run.
            QFile::setPermissions(tree.path(kDeviceManager),
                                  QFileDevice::ReadOwner |
                                      (executable ? QFileDevice::ExeOwner : QFileDevice::ReadOwner));
        }
        auto launcher = launcherIn(tree);
        RDMSupervisor supervisor(*launcher);
        QSignalSpy error(&supervisor, &RDMSupervisor::error);
        QSignalSpy started(&supervisor, &RDMSupervisor::started);
        LogCapture log;

        supervisor.startLocalRDM();
        QTRY_COMPARE_WITH_TIMEOUT(error.count(), 1, 10000);
        // The lambda re-reads the log on each call and keeps only critical lines.
        const auto criticals = [&log] {
            QStringList texts;
            for (const LogCapture::Line& line : log.lines()) {
                if (line.type == QtCriticalMsg)
                    texts << line.text;
            }
            return texts;
        };
        QCOMPARE(criticals().size(), 1);
        // Only the prefix is compared, because the system's reason follows the colon; on failure
        // the whole line is shown.
        QVERIFY2(criticals().constFirst().startsWith(critical), qPrintable(criticals().constFirst()));

        // A restart that fails like that leaves no restart pending: the next
        // one tries again.
        supervisor.restart();
        // Each restart after a failed start gives exactly one more error; 300 ms after the second,
        // no further one has come.
        QTRY_COMPARE_WITH_TIMEOUT(error.count(), 2, 10000);
        supervisor.restart();
        QTRY_COMPARE_WITH_TIMEOUT(error.count(), 3, 10000);
        QTest::qWait(300);
        QCOMPARE(error.count(), 3);
        QVERIFY(!log.contains(kCrashed));
    }

    void restartStopsTheSimulatorAndStartsItWithoutTheArgument()
    {
        const QString simulator = qEnvironmentVariable("ROVIX_DEVICE_MANAGER_SIM");
        QVERIFY2(!simulator.isEmpty(), "ROVIX_DEVICE_MANAGER_SIM is not set");
        SupervisedTree tree(simulatorStandIn(simulator));
        tovra::RovixDeviceManagerClient client;
        auto launcher = launcherIn(tree, &client);
        RDMSupervisor supervisor(*launcher);
        QSignalSpy started(&supervisor, &RDMSupervisor::started);
        LogCapture log;

        supervisor.startLocalRDM();
        QVERIFY(started.wait(10000));
        QTRY_VERIFY_WITH_TIMEOUT(simulatorPort(tree) != 0, 10000);
        // A live connection gives the supervisor a way to send the simulator a shutdown request at
        // the restart.
        client.connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), simulatorPort(tree), QByteArray());
        QTRY_VERIFY_WITH_TIMEOUT(client.qml_localEndpoint() != nullptr, 10000);

        // Turning remote connections off starts a restart by itself; the
        // restartKillsADeviceManagerThatDoesNotStop test relies on that alone. The restart() call
        // below is therefore a second one during it.
        launcher->setAllowRemoteConnections(false);
        // A second restart while the first is under way changes nothing.
        supervisor.restart();
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 15000);
        // It quit on the request: a normal exit, no kill.
        QVERIFY(log.indexOf("rovix-device-manager stopped with exit code 0") >= 0);
        QVERIFY(!log.contains(kCrashed));
        // The second launch has no arguments, so it adds an empty line.
        QCOMPARE(tree.launches(), (QStringList{"--allow-remote-connections", ""}));

        QTest::qWait(1500);
        QCOMPARE(tree.launches().size(), 2);
        QCOMPARE(started.count(), 2);
    }

    void restartKillsADeviceManagerThatDoesNotStop()
    {
        // The process never exits on its own, and with no connection it gets no shutdown request,
        // so only a kill ends it.
        SupervisedTree tree("exec sleep 600\n");
        tovra::RovixDeviceManagerClient client;
        auto launcher = launcherIn(tree, &client);
        RDMSupervisor supervisor(*launcher);
        QSignalSpy started(&supervisor, &RDMSupervisor::started);
        LogCapture log;

        supervisor.startLocalRDM();
        QVERIFY(started.wait(10000));
        // No connection ever reached it, so no request can be addressed to it.
        QVERIFY(!supervisor.requestShutdown());

        const qint64 restartAt = log.elapsed();
        launcher->setAllowRemoteConnections(false);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 15000);
        QCOMPARE(tree.launches(), (QStringList{"--allow-remote-connections", ""}));
        const QList<qint64> starts = log.timesOf(kStarting);
        QCOMPARE(starts.size(), 2);
        // Killed after the grace time, relaunched after the stop.
        QVERIFY2(
            starts.constLast() - restartAt >= 900,
            qPrintable(QString("relaunched %1 ms after the restart").arg(starts.constLast() - restartAt)));
        // The stop is logged after the first start and before the relaunch.
        QVERIFY(log.indexOf(QStringLiteral("rovix-device-manager stopped")) > log.indexOf(kStarted));
        QVERIFY(log.indexOf(QStringLiteral("rovix-device-manager stopped")) <
                log.texts().lastIndexOf(kStarting));
    }

    // The device manager's diagnostics join the launcher's; none of them
    // piles up in the launcher's memory.
    void standardErrorIsNotKeptInMemory()
    {
        // Only after writing 200 kB to standard error does the script mark ROOT/written, then it
        // keeps running.
        SupervisedTree tree("yes 'device manager diagnostics' | head -c 200000 >&2\n"
                            "touch \"$(dirname \"$0\")/../written\"\n"
                            "exec sleep 600\n");
        auto launcher = launcherIn(tree);
        RDMSupervisor supervisor(*launcher);
        supervisor.startLocalRDM();
        // The 200 kB overflow any pipe: had they gone to one of ours, most
        // would have been read into memory before the stand-in got this far.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tree.path("written")), 15000);
        // This is the first QProcess child of the supervisor, the one running the script.
        auto* process = supervisor.findChild<QProcess*>();
        QVERIFY(process);
        process->setReadChannel(QProcess::StandardError);
        // Nothing is buffered on standard error, so the diagnostics went elsewhere and not into
        // this process object.
        QCOMPARE(process->bytesAvailable(), 0);
    }
};

// A QCoreApplication without a GUI runs the test object's slots in declaration order.
QTEST_GUILESS_MAIN(RDMSupervisorTest)
#include "RDMSupervisorTest.moc"
