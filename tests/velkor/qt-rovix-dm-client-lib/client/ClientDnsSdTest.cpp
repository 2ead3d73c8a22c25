#include "RequireDnsSdResponder.h"
#include "RovixDeviceManagerClient.h"
#include "SimulatorProcess.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace tovra;

namespace {

// The simulator, published on the loopback responder, is found, connected
// and its robot listed without the client being told where it is.
TEST(ClientDnsSd, FindsTheSimulatorAndListsItsRobot)
{
    REQUIRE_DNSSD_RESPONDER();
    const QUuid robotId = QUuid::createUuid();
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({"--robot", robotId.toString()}, true));

    RovixDeviceManagerClient client;
    ASSERT_TRUE(client.isZeroconfBrowserConnected());
    QSignalSpy added(&client, &RovixDeviceManagerClient::nodeAdded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.node(robotId) != nullptr; }, 20000))
        << "the simulator's robot was not listed";
    const auto robot = client.node(robotId);
    EXPECT_GE(added.count(), 1);
    const auto* endpoint = static_cast<RovixDeviceManagerClientEndpoint*>(robot->endpoint_qml());
    EXPECT_TRUE(client.hasEndpoint(endpoint->deviceManagerId())) << "registered under the TXT \"uuid\"";
    EXPECT_TRUE(endpoint->hostName().endsWith(".local")) << endpoint->hostName().toStdString();
    EXPECT_EQ(endpoint->tcpConnectionUrl().port(), simulator.port());
}

// The port of the device manager through which the client lists `robotId`;
// 0 while it lists no such robot.
int listedThroughPort(const RovixDeviceManagerClient& client, const QUuid& robotId)
{
    const auto robot = client.node(robotId);
    if (!robot || robot->status() == RovixNode::Disconnected)
        return 0;
    return static_cast<RovixDeviceManagerClientEndpoint*>(robot->endpoint_qml())->tcpConnectionUrl().port();
}

// A device manager that restarts takes its service name back with another
// id and port; the responder may report that as a change of the service it
// knows rather than as a new one. The client connects to the new one and
// lists its robot again.
TEST(ClientDnsSd, FollowsADeviceManagerRestartedUnderTheSameName)
{
    REQUIRE_DNSSD_RESPONDER();
    const QUuid robotId = QUuid::createUuid();
    RovixDeviceManagerClient client;
    ASSERT_TRUE(client.isZeroconfBrowserConnected());

    auto before = std::make_unique<SimulatorProcess>();
    ASSERT_TRUE(before->start({"--robot", robotId.toString()}, true));
    const int beforePort = before->port();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listedThroughPort(client, robotId) == beforePort; }, 20000))
        << "the first simulator's robot was not listed";
    before.reset();

    SimulatorProcess after;
    ASSERT_TRUE(after.start({"--robot", robotId.toString()}, true));
    const int afterPort = after.port();
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedThroughPort(client, robotId) == afterPort; }, 20000))
        << "the restarted simulator's robot was not listed; listed through port "
        << listedThroughPort(client, robotId);
}

} // namespace
