// The real editor program against the device-manager simulator: a script
// opened through the program's automation hook, "Load & Run" pressed, and the
// simulator's log read for what reached the robot.

#include "DeviceManagerPeer.h"
#include "PeerMessages.h"
#include "SimulatorStart.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {

const QString kRobot = QStringLiteral("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}");
const QString kScript = QStringLiteral(ROVIX_EDITOR_TEST_DATA "/three-rows.kesh");
const QString kPassword = QStringLiteral("e2e-Secret+pw");

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void helpExitsWithZero();
    void loadAndRunReachesTheSimulator();
    void passwordFromTheEnvironmentStaysOffTheCommandLine();
};

void EndToEndTest::helpExitsWithZero()
{
    QProcess editor;
    editor.start(QStringLiteral(ROVIX_EDITOR_BINARY), {"--help"});
    QVERIFY(editor.waitForFinished(20000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
    const QByteArray help = editor.readAllStandardOutput();
    QVERIFY(help.contains("--uuid <uuid>"));
    QVERIFY(help.contains("--endpoint <endpoint>"));
    QVERIFY(help.contains("--password <password>"));
    QVERIFY(help.contains("ROVIX_DM_PASSWORD"));
}

void EndToEndTest::loadAndRunReachesTheSimulator()
{
    // What the editor must send: the program's code blocks back to back.
    QProcess dump;
    dump.start(QStringLiteral(ROVIX_PIVRA_DUMP_BINARY), {kScript});
    QVERIFY(dump.waitForFinished(20000));
    const QJsonObject compiled = QJsonDocument::fromJson(dump.readAllStandardOutput()).object();
    QVERIFY(compiled.value("ok").toBool());
    QString expected;
    for (const QJsonValue block : compiled.value("blocks").toArray())
        expected += block.toString();
    QVERIFY(!expected.isEmpty());

    QTemporaryDir programs;
    QVERIFY(programs.isValid());
    QProcess simulator;
    // What the simulator was sent is in its debug lines, off unless asked for.
    QProcessEnvironment simulatorEnvironment = QProcessEnvironment::systemEnvironment();
    simulatorEnvironment.insert("QT_LOGGING_RULES", "*.debug=true");
    simulator.setProcessEnvironment(simulatorEnvironment);
    const quint16 port = rovix::test::startSimulator(
        simulator, QStringLiteral(ROVIX_SIMULATOR_BINARY),
        {"--port", "0", "--robot", kRobot, "--no-zeroconf", "--save-programs", programs.path()});
    QVERIFY(port != 0);
    QByteArray simulatorLog;

    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ROVIX_PIVRA_AUTOMATION_OPEN", kScript);
    environment.insert("QT_LOGGING_RULES", "*.debug=true");
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::MergedChannels);
    editor.start(QStringLiteral(ROVIX_EDITOR_BINARY),
                 {"--endpoint", QStringLiteral("tcp://127.0.0.1:%1").arg(port), "--password", kPassword,
                  "--uuid", kRobot});
    QVERIFY(editor.waitForStarted());

    QByteArray editorLog;
    const bool ran = QTest::qWaitFor(
        [&] {
            simulatorLog += simulator.readAllStandardError();
            editorLog += editor.readAll();
            return simulatorLog.contains("is now Running");
        },
        30000);
    // A moment more, for a second run command that must not come.
    QTest::qWait(500);
    simulatorLog += simulator.readAllStandardError();
    editor.terminate();
    editor.waitForFinished(5000);
    editorLog += editor.readAll();
    simulator.terminate();
    simulator.waitForFinished(5000);
    QVERIFY2(ran, (simulatorLog + "\n---\n" + editorLog).constData());

    const QString log = QString::fromUtf8(simulatorLog);
    QCOMPARE(log.count("sent CompileAndLoadCodeOnVM"), 1);
    QCOMPARE(log.count("sent SetVMExecutionState"), 1);
    // The simulator keeps the text of the program it was given.
    QFile loaded(programs.filePath(QUuid::fromString(kRobot).toString(QUuid::WithoutBraces) + ".txt"));
    QVERIFY2(loaded.open(QIODevice::ReadOnly), qPrintable(loaded.fileName()));
    QCOMPARE(QString::fromUtf8(loaded.readAll()), expected);
    QVERIFY(log.indexOf("and loaded") < log.indexOf("sent SetVMExecutionState"));
    QVERIFY(log.indexOf("sent SetVMExecutionState") < log.indexOf("is now Running"));

    QVERIFY(editorLog.contains("automation: pressed Load & Run"));
    QVERIFY2(!editorLog.contains(kPassword.toUtf8()), "the password reached the editor's log");
}

// What a launcher does: the password in the editor's environment, where
// other users of the computer cannot read it, unlike a command line.
void EndToEndTest::passwordFromTheEnvironmentStaysOffTheCommandLine()
{
    using namespace tovra;
    test::DeviceManagerPeer peer;
    QVERIFY(peer.listen());
    test::peer::Handshake reply;
    reply.uuid = QUuid::createUuid();
    peer.setHandshakeReply(reply);

    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ROVIX_DM_PASSWORD", kPassword);
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QStringLiteral(ROVIX_EDITOR_BINARY),
                 {"--endpoint", QStringLiteral("tcp://127.0.0.1:%1").arg(peer.port()), "--uuid", kRobot});
    QVERIFY(editor.waitForStarted());

    QVERIFY(peer.waitForFrames(1, 30000));
    const auto handshakes = peer.framesOf(fb::AnyMessage_ConnectionHandshake);
    QCOMPARE(handshakes.size(), 1);
    const auto* handshake = handshakes.first().table<fb::ConnectionHandshake>();
    QVERIFY(handshake && handshake->password());
    QCOMPARE(QString::fromStdString(handshake->password()->str()), kPassword);

    // Connected: the editor takes the robot it was started for.
    test::peer::Node robot;
    robot.id = QUuid::fromString(kRobot);
    robot.name = QStringLiteral("Rovix");
    peer.sendMessage(test::peer::nodesChanged({robot}));
    QVERIFY(test::DeviceManagerPeer::waitUntil(
        [&] {
            const auto locks = peer.framesOf(fb::AnyMessage_LockNode);
            return !locks.isEmpty() && locks.first().nodeId == robot.id;
        },
        30000));

    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(editor.processId()));
    QVERIFY(commandLine.open(QIODevice::ReadOnly));
    const QList<QByteArray> arguments = commandLine.readAll().split('\0');
    QVERIFY2(arguments.contains("--uuid"), "not the editor's command line");
    for (const QByteArray& argument : arguments)
        QVERIFY2(!argument.contains(kPassword.toUtf8()), argument.constData());

    editor.terminate();
    QVERIFY(editor.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(EndToEndTest)

#include "EndToEndTest.moc"
