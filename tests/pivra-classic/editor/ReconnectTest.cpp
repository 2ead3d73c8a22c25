// The editor program against a device manager that goes away and comes
// back: killed under the running editor and started again, it must find the
// editor holding and locking its robot again within seconds, whether the
// editor was given its address or found it by DNS-SD.
//
// Given "--private-network" as first argument, the program runs itself again
// in a network namespace of its own (only a loopback interface), so that the
// device manager can come back on the port it had without any other program
// of this machine taking it meanwhile.

#include "RequireDnsSdResponder.h"
#include "SimulatorStart.h"
#include "SkipOrFailInCi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

bool privateNetwork = false;

// What the editor sends once its robot reports Ready, preparing it:
// seen after a LockNode, it shows that the robot was taken and locked.
constexpr char kPrepared[] = "sent WatchNode";
// The editor tries about once a second and the robot comes back within two
// or three; the rest is margin for a loaded machine and, found by DNS-SD,
// for the announcement to come round.
constexpr int kBackWithinMs = 15000;
constexpr int kStartTimeoutMs = 30000;

class Simulator
{
public:
    ~Simulator() { stop(); }

    bool start(quint16 port, const QUuid& robot, bool publish)
    {
        log.clear();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_LOGGING_RULES", "rovix.*.debug=true");
        process.setProcessEnvironment(environment);
        QStringList arguments{"--port", QString::number(port), "--robot", robot.toString()};
        if (!publish)
            arguments << "--no-zeroconf";
        listeningPort = rovix::test::startSimulator(process, QStringLiteral(ROVIX_SIMULATOR_BINARY),
                                                    arguments, kStartTimeoutMs);
        readLog();
        return listeningPort != 0;
    }

    // Gone at once, as a crash would take it.
    void kill()
    {
        process.kill();
        process.waitForFinished(10000);
    }

    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            kill();
    }

    const QByteArray& readLog()
    {
        log += process.readAllStandardError();
        return log;
    }

    // The robot was locked, then prepared by the editor.
    bool robotTaken()
    {
        readLog();
        const int lock = log.indexOf("sent LockNode");
        return lock >= 0 && log.indexOf(kPrepared, lock) > lock;
    }

    quint16 port() const { return listeningPort; }

    QProcess process;
    QByteArray log;
    quint16 listeningPort = 0;
};

class Editor
{
public:
    ~Editor()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    bool start(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", home.path());
        environment.insert("QT_LOGGING_RULES", "rovix.editor.*.debug=true");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(ROVIX_EDITOR_BINARY), arguments);
        return process.waitForStarted(kStartTimeoutMs);
    }

    QByteArray log() { return output += process.readAll(); }

    QTemporaryDir home;
    QProcess process;
    QByteArray output;
};

// Kills the device manager under the running editor, starts it again on
// `port` (0: any) and checks that the editor takes the robot again in time.
void restartAndExpectTheRobotBack(Simulator& first, Editor& editor, quint16 port, const QUuid& robot,
                                  bool publish)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.robotTaken(); }, kStartTimeoutMs))
        << first.readLog().toStdString() << "\n---\n"
        << editor.log().toStdString();
    first.kill();

    Simulator second;
    ASSERT_TRUE(second.start(port, robot, publish)) << second.readLog().toStdString();
    QElapsedTimer back;
    back.start();
    const bool taken = QTest::qWaitFor([&] { return second.robotTaken(); }, kBackWithinMs);
    const qint64 elapsed = back.elapsed();
    EXPECT_TRUE(taken) << "robot not taken again within " << kBackWithinMs << " ms\n"
                       << second.readLog().toStdString() << "\n---\n"
                       << editor.log().toStdString();
    if (taken)
        std::printf("robot taken again %lld ms after the device manager came back\n", elapsed);
    EXPECT_EQ(editor.process.state(), QProcess::Running);
}

TEST(EditorReconnects, ToTheDeviceManagerGivenByAddress)
{
    if (!privateNetwork)
        ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("no private network namespace (unshare -rn) for a fixed port");
    const QUuid robot = QUuid::createUuid();
    constexpr quint16 port = 8596;
    Simulator first;
    ASSERT_TRUE(first.start(port, robot, false)) << first.readLog().toStdString();
    Editor editor;
    ASSERT_TRUE(editor.start(
        {"--endpoint", QStringLiteral("tcp://127.0.0.1:%1").arg(port), "--uuid", robot.toString()}));
    restartAndExpectTheRobotBack(first, editor, port, robot, false);
}

TEST(EditorReconnects, ToADeviceManagerFoundByDnsSd)
{
    REQUIRE_DNSSD_RESPONDER();
    // A robot of its own: other device managers may be announced meanwhile.
    const QUuid robot = QUuid::createUuid();
    Simulator first;
    ASSERT_TRUE(first.start(0, robot, true)) << first.readLog().toStdString();
    Editor editor;
    ASSERT_TRUE(editor.start({"--uuid", robot.toString()}));
    restartAndExpectTheRobotBack(first, editor, 0, robot, true);
}

// Runs this program again inside a new user and network namespace; returns
// only when that is not possible.
void reexecInPrivateNetwork(int argc, char** argv)
{
    setenv("ROVIX_TEST_PRIVATE_NETWORK", "1", 1);
    std::vector<char*> arguments{const_cast<char*>("unshare"), const_cast<char*>("-rn")};
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execvp("unshare", arguments.data());
    unsetenv("ROVIX_TEST_PRIVATE_NETWORK");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--private-network") == 0) {
        if (!std::getenv("ROVIX_TEST_PRIVATE_NETWORK"))
            reexecInPrivateNetwork(argc, argv);
        else
            privateNetwork = std::system("ip link set lo up") == 0;
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
