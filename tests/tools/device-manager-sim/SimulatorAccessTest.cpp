#include "ClientMessages.h"
#include "NamedValues.h"
#include "PeerChecks.h"
#include "RawPeer.h"
#include "SimulatorProcess.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tovra;

namespace {

const QUuid kRobot("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}");

// What one client learns from its handshake.
struct Admission
{
    bool admitted = false;
    bool localPeer = false;
    QString password;
    uint16_t wsPort = 0;
};

Admission handshake(quint16 port, const QByteArray& password, RawPeer* peer)
{
    if (!peer->connectTo(port))
        return {};
    peer->send(messages::connectionHandshake(password));
    const fb_message_ptr reply = peer->next();
    if (reply.type() != fb::AnyMessage_ConnectionHandshake)
        return {};
    const auto* table = reply->message_as_ConnectionHandshake();
    return {true, table->localhost_peer(), toQString(table->password()), table->ws_port()};
}

Admission handshake(quint16 port, const QByteArray& password = QByteArray())
{
    RawPeer peer;
    return handshake(port, password, &peer);
}

// The environment of the tests, without the simulator's own variables.
QProcessEnvironment cleanEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("ROVIX_DM_PASSWORD");
    environment.remove("ROVIX_DM_SIM_OPTIONS");
    return environment;
}

TEST(SimulatorAccess, ReportsItsWebSocketPort)
{
    const std::pair<QStringList, uint16_t> cases[] = {{{}, 0}, {{"--ws-port", "8597"}, 8597}};
    for (const auto& [arguments, port] : cases) {
        SimulatorProcess simulator;
        ASSERT_TRUE(simulator.start(arguments));
        const Admission admission = handshake(simulator.port());
        ASSERT_TRUE(admission.admitted);
        EXPECT_EQ(admission.wsPort, port);
    }
}

// Accepting other computers without a password would let anybody on the
// network in: one is made up, printed, and asked of every remote client.
TEST(SimulatorAccess, GeneratedPasswordIsAskedOfOtherComputers)
{
    QString passwords[2];
    for (QString& password : passwords) {
        SimulatorProcess simulator;
        simulator.process().setProcessEnvironment(cleanEnvironment());
        ASSERT_TRUE(simulator.start({"--allow-remote-connections", "--treat-loopback-as-remote"}));
        const auto printed = QRegularExpression("^password: ([0-9A-Z]{6})$").match(simulator.nextLine());
        ASSERT_TRUE(printed.hasMatch());
        password = printed.captured(1);

        const QByteArray refused[] = {QByteArray(), QByteArray("000000"), password.toLower().toUtf8() + "x",
                                      password.left(5).toUtf8()};
        for (const QByteArray& given : refused)
            EXPECT_FALSE(handshake(simulator.port(), given).admitted) << given.toStdString();
        const Admission admission = handshake(simulator.port(), password.toUtf8());
        ASSERT_TRUE(admission.admitted);
        EXPECT_FALSE(admission.localPeer);
        EXPECT_EQ(admission.password, password);
    }
    EXPECT_NE(passwords[0], passwords[1]);
}

// A program on this machine needs no password and is told the made-up one,
// so that it can show it to whoever connects from elsewhere.
TEST(SimulatorAccess, LocalClientLearnsTheGeneratedPassword)
{
    SimulatorProcess simulator;
    simulator.process().setProcessEnvironment(cleanEnvironment());
    ASSERT_TRUE(simulator.start({"--allow-remote-connections"}));
    const QString printed = simulator.nextLine();
    const Admission admission = handshake(simulator.port());
    ASSERT_TRUE(admission.admitted);
    EXPECT_TRUE(admission.localPeer);
    EXPECT_EQ("password: " + admission.password, printed);
}

// The password from the command line or, kept out of it, from the
// environment; only a made-up one is printed.
TEST(SimulatorAccess, PasswordFromTheCommandLineOrTheEnvironment)
{
    struct Case
    {
        QStringList arguments;
        QString variable;
        QString expected;
    };
    const Case cases[] = {
        {{"--password", "CMD123"}, "", "CMD123"},
        {{}, "ENV456", "ENV456"},
        {{"--password", "CMD123"}, "ENV456", "CMD123"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment = cleanEnvironment();
        if (!c.variable.isEmpty())
            environment.insert("ROVIX_DM_PASSWORD", c.variable);
        SimulatorProcess simulator;
        simulator.process().setProcessEnvironment(environment);
        ASSERT_TRUE(simulator.start(c.arguments + QStringList{"--treat-loopback-as-remote"}));
        EXPECT_FALSE(handshake(simulator.port(), "WRONG0").admitted);
        EXPECT_TRUE(handshake(simulator.port(), c.expected.toUtf8()).admitted) << c.expected.toStdString();
        EXPECT_TRUE(simulator.nextLine(200).isEmpty());
    }
}

// A second simulator on the loopback interface plays another computer: it
// asks for the password, does not call the client local and refuses to be
// stopped by it.
TEST(SimulatorAccess, LoopbackTreatedAsRemote)
{
    SimulatorProcess simulator;
    simulator.process().setProcessEnvironment(cleanEnvironment());
    ASSERT_TRUE(simulator.start(
        {"--treat-loopback-as-remote", "--password", "ABC123", "--robot", kRobot.toString()}));
    EXPECT_FALSE(handshake(simulator.port()).admitted);

    RawPeer peer;
    const Admission admission = handshake(simulator.port(), "ABC123", &peer);
    ASSERT_TRUE(admission.admitted);
    EXPECT_FALSE(admission.localPeer);
    EXPECT_NE(nodeIn(peer.nextOf(fb::AnyMessage_NodesChanged), kRobot), nullptr);

    peer.send(messages::deviceManagerShutdownRequest(5));
    EXPECT_EQ(errorOf(peer.nextOf(fb::AnyMessage_Error), 5), fb::ErrorType_UnknownError);
    peer.send(messages::lockNode(6, kRobot));
    EXPECT_EQ(completedId(peer.nextOf(fb::AnyMessage_RequestCompleted)), 6u);
    EXPECT_EQ(simulator.process().state(), QProcess::Running);
}

// The launcher starts its device manager with one option only; the others
// come from the environment, and the command line wins over it.
TEST(SimulatorAccess, OptionsFromTheEnvironment)
{
    QProcessEnvironment environment = cleanEnvironment();
    environment.insert("ROVIX_DM_SIM_OPTIONS", "--robot '" + kRobot.toString() +
                                                   ",type=usb,name=Blue robot' --ws-port 9000 --dongles 0");
    SimulatorProcess simulator;
    simulator.process().setProcessEnvironment(environment);
    ASSERT_TRUE(simulator.start({"--ws-port", "9100"}));

    RawPeer peer;
    const Admission admission = handshake(simulator.port(), QByteArray(), &peer);
    ASSERT_TRUE(admission.admitted);
    EXPECT_EQ(admission.wsPort, 9100);
    const fb::Node* robot = nodeIn(peer.nextOf(fb::AnyMessage_NodesChanged), kRobot);
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(toQString(robot->name()), "Blue robot");
    EXPECT_EQ(robot->type(), fb::NodeType_Rovix2);
    const fb_message_ptr dongles = peer.nextOf(fb::AnyMessage_Rovix2WirelessDonglesChanged);
    ASSERT_TRUE(dongles);
    EXPECT_EQ(dongles->message_as_Rovix2WirelessDonglesChanged()->dongles()->size(), 0u);
}

TEST(SimulatorAccess, BadOptionsInTheEnvironmentAreRefused)
{
    const char* cases[] = {"--robot 'unfinished", "--no-such-option", "stray", "--help", "--ws-port 70000"};
    for (const char* options : cases) {
        QProcessEnvironment environment = cleanEnvironment();
        environment.insert("ROVIX_DM_SIM_OPTIONS", options);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(SimulatorProcess::program(), {"--no-zeroconf", "--port", "0"});
        ASSERT_TRUE(process.waitForFinished(10000)) << options;
        EXPECT_EQ(process.exitCode(), 2) << options;
    }
}

} // namespace
