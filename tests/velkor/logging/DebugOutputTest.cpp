// The suite's programs as a terminal shows them: the device manager (the
// bundled simulator) and the editor, run through a connection, a lock and
// "Load & Run", write no debug line unless QT_LOGGING_RULES asks for it,
// while their info lines and warnings stay.

#include "SimulatorStart.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kRobot = QStringLiteral("{0c6bbd0e-59d4-4a37-9d2e-5b0cf6b1a3c4}");
// Every line starts with its level and category, whatever the program says.
const QString kPattern = QStringLiteral("%{type} %{category}: %{message}");

QProcessEnvironment environmentWith(const QString& rules)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.remove(QStringLiteral("QT_LOGGING_CONF"));
    if (!rules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), kPattern);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QStringList linesOfLevel(const QByteArray& output, const QString& level)
{
    QStringList found;
    for (const QString& line : QString::fromUtf8(output).split(QLatin1Char('\n')))
        if (line.startsWith(level + QLatin1Char(' ')))
            found << line;
    return found;
}

} // namespace

class DebugOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void debugLinesOnlyWhenAskedFor_data();
    void debugLinesOnlyWhenAskedFor();
};

void DebugOutputTest::debugLinesOnlyWhenAskedFor_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("debugExpected");
    QTest::newRow("nothing asked") << QString() << false;
    QTest::newRow("asked for the suite's categories") << QStringLiteral("rovix.*.debug=true") << true;
}

void DebugOutputTest::debugLinesOnlyWhenAskedFor()
{
    QFETCH(QString, rules);
    QFETCH(bool, debugExpected);

    // A configuration folder of their own: no logging rules of this
    // machine's user, and nothing of theirs left behind.
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcessEnvironment environment = environmentWith(rules);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

    QProcess simulator;
    simulator.setProcessEnvironment(environment);
    const quint16 port = rovix::test::startSimulator(simulator, QStringLiteral(ROVIX_SIMULATOR_BINARY),
                                                     {"--port", "0", "--robot", kRobot, "--no-zeroconf"});
    QVERIFY2(port != 0, simulator.readAllStandardError().constData());
    QByteArray simulatorLog;

    // The editor connects, takes the robot and runs a program: every layer
    // of both programs has had something to say by then.
    QProcess editor;
    QProcessEnvironment editorEnvironment = environment;
    editorEnvironment.insert(QStringLiteral("ROVIX_PIVRA_AUTOMATION_OPEN"), QStringLiteral(ROVIX_SCRIPT));
    editor.setProcessEnvironment(editorEnvironment);
    editor.setProcessChannelMode(QProcess::MergedChannels);
    editor.start(QStringLiteral(ROVIX_EDITOR_BINARY),
                 {"--endpoint", QStringLiteral("tcp://127.0.0.1:%1").arg(port), "--uuid", kRobot});
    QVERIFY(editor.waitForStarted());
    QByteArray editorLog;
    const bool ran = QTest::qWaitFor(
        [&] {
            simulatorLog += simulator.readAllStandardError();
            editorLog += editor.readAll();
            return simulatorLog.contains("is now Running");
        },
        30000);

    // A peer that announces an impossible frame: the simulator warns.
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(peer.waitForConnected(10000));
    peer.write(QByteArray(4, '\xff'));
    QVERIFY(peer.waitForBytesWritten(10000));
    const bool warned = QTest::qWaitFor(
        [&] {
            simulatorLog += simulator.readAllStandardError();
            return !linesOfLevel(simulatorLog, QStringLiteral("warning")).isEmpty();
        },
        10000);

    editor.terminate();
    editor.waitForFinished(10000);
    editorLog += editor.readAll();
    simulator.terminate();
    simulator.waitForFinished(10000);
    simulatorLog += simulator.readAllStandardError();
    const QByteArray both = simulatorLog + "\n--- editor ---\n" + editorLog;
    QVERIFY2(ran, both.constData());
    QVERIFY2(warned, both.constData());

    QVERIFY2(!linesOfLevel(simulatorLog, QStringLiteral("info")).isEmpty(), simulatorLog.constData());
    const QStringList simulatorDebug = linesOfLevel(simulatorLog, QStringLiteral("debug"));
    const QStringList editorDebug = linesOfLevel(editorLog, QStringLiteral("debug"));
    if (debugExpected) {
        QVERIFY2(simulatorDebug.join('\n').contains("debug rovix.tools.device-manager-sim: "),
                 both.constData());
        QVERIFY2(editorDebug.join('\n').contains("debug rovix.dmclient.connection: "), both.constData());
        QVERIFY2(editorDebug.join('\n').contains("debug rovix.editor.program: "), both.constData());
    } else {
        QVERIFY2(simulatorDebug.isEmpty(), qPrintable(simulatorDebug.join('\n')));
        QVERIFY2(editorDebug.isEmpty(), qPrintable(editorDebug.join('\n')));
    }
}

QTEST_GUILESS_MAIN(DebugOutputTest)

#include "DebugOutputTest.moc"
