// The real editor program against the device-manager simulator: a script
// opened through the program's automation hook, "Load & Run" pressed, and the
// simulator's log read for what reached the robot; a script saved back under
// a file-size limit that the new content goes past.

#include "DeviceManagerPeer.h"
#include "PeerMessages.h"
#include "SimulatorStart.h"
#include "WithoutPrivileges.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const QString kRobot = QStringLiteral("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}");
const QString kScript = QStringLiteral(ROVIX_EDITOR_TEST_DATA "/three-rows.kesh");
const QString kPassword = QStringLiteral("e2e-Secret+pw");

// The editor started as a user without privileges: under a file-size limit,
// and bound by permissions even when the test runs as the superuser. Set in
// the child between fork and exec, so that nothing of the editor's own
// start-up runs first.
class LimitedEditor : public QProcess
{
public:
    explicit LimitedEditor(rlim_t fileSizeLimit)
        : fileSizeLimit(fileSizeLimit), folder(QFile::encodeName(QFileInfo(ROVIX_EDITOR_BINARY).path()))
    {}

    // Started in its own folder by a relative name: without privileges it
    // could not pass a folder above the build that only another user may
    // enter (a clone in a user's private home, tested by the superuser).
    void startEditor(const QStringList& arguments)
    {
        start("./" + QFileInfo(ROVIX_EDITOR_BINARY).fileName(), arguments);
    }

protected:
    void setupChildProcess() override
    {
        const rlimit bound{fileSizeLimit, fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &bound) != 0 || ::chdir(folder.constData()) != 0 ||
            !rovix::test::dropPrivileges()) {
            const char message[] = "cannot start the editor without privileges\n";
            (void)::write(STDERR_FILENO, message, sizeof message - 1);
            ::_exit(125);
        }
    }

private:
    rlim_t fileSizeLimit;
    QByteArray folder;
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ino_t inodeOf(const QString& path)
{
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_ino;
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void helpExitsWithZero();
    void loadAndRunReachesTheSimulator();
    void passwordFromTheEnvironmentStaysOffTheCommandLine();
    void savingPastTheFileSizeLimitKeepsTheFileAndTheEditor_data();
    void savingPastTheFileSizeLimitKeepsTheFileAndTheEditor();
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

void EndToEndTest::savingPastTheFileSizeLimitKeepsTheFileAndTheEditor_data()
{
    // The folder may be written: the new content goes to a file beside the
    // script. Else the script is written in place, and what was overwritten
    // is put back.
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("the script is replaced") << false;
    QTest::newRow("the script is written in place") << true;
}

// Past the user's file-size limit the system ends a program that writes,
// unless the program asks otherwise at its start: the editor must live on,
// say why the save failed, and leave the script as it was.
void EndToEndTest::savingPastTheFileSizeLimitKeepsTheFileAndTheEditor()
{
    QFETCH(bool, inPlace);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("shared");
    QVERIFY(QDir().mkdir(folder));
    const QString script = folder + "/three-rows.kesh";
    // The editor writes the program back in its own form, without the
    // comment: old and new differ from the first byte, so that a script
    // left half-written shows.
    const QByteArray previous = "<!-- Kept as the teacher wrote it. -->\n" + contentOf(kScript);
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(previous), qint64(previous.size()));
    }
    QVERIFY(::chmod(QFile::encodeName(script).constData(), 0666) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), inPlace ? 0555 : 0777) == 0);
    const auto openUp = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
    // Its settings go to a home of its own.
    const QString home = dir.filePath("home");
    QVERIFY(QDir().mkdir(home));
    const ino_t inode = inodeOf(script);
    // Below the script's size, old and new.
    constexpr rlim_t kFileSizeLimit = 512;
    QVERIFY(previous.size() > qsizetype(kFileSizeLimit));

    QProcess simulator;
    const quint16 port = rovix::test::startSimulator(simulator, QStringLiteral(ROVIX_SIMULATOR_BINARY),
                                                     {"--port", "0", "--robot", kRobot, "--no-zeroconf"});
    QVERIFY(port != 0);
    const auto stopSimulator = qScopeGuard([&] {
        simulator.terminate();
        simulator.waitForFinished(5000);
    });

    LimitedEditor editor(kFileSizeLimit);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("ROVIX_PIVRA_AUTOMATION_OPEN", script);
    environment.insert("ROVIX_PIVRA_AUTOMATION_SAVE", "1");
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::MergedChannels);
    editor.startEditor({"--endpoint", QStringLiteral("tcp://127.0.0.1:%1").arg(port), "--uuid", kRobot});
    QVERIFY(editor.waitForStarted());

    QByteArray log;
    const bool done = QTest::qWaitFor(
        [&] {
            log += editor.readAll();
            return log.contains("automation: saved") || log.contains("automation: not saved") ||
                   editor.state() == QProcess::NotRunning;
        },
        30000);
    log += editor.readAll();
    const bool alive = editor.state() == QProcess::Running;
    const QString ending = alive ? QString()
                           : editor.exitStatus() == QProcess::CrashExit
                               ? QStringLiteral("ended by a signal: %1").arg(::strsignal(editor.exitCode()))
                               : QStringLiteral("ended with code %1").arg(editor.exitCode());
    editor.terminate();
    editor.waitForFinished(10000);
    QVERIFY2(done, log.constData());
    QVERIFY2(log.contains("automation: opened " + script.toUtf8()), log.constData());
    QVERIFY2(alive, qPrintable(ending + "\n" + QString::fromUtf8(log)));
    QVERIFY2(log.contains("automation: Saving: The script could not be saved to " + script.toUtf8() + ": " +
                          qt_error_string(EFBIG).toUtf8() + "\n"),
             log.constData());
    QVERIFY2(log.contains("automation: not saved"), log.constData());
    QCOMPARE(contentOf(script), previous);
    QCOMPARE(inodeOf(script), inode);
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"three-rows.kesh"});
}

QTEST_GUILESS_MAIN(EndToEndTest)

#include "EndToEndTest.moc"
