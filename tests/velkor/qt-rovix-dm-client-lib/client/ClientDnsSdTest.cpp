#include "RequireDnsSdResponder.h"
#include "RovixDeviceManagerClient.h"
#include "SimulatorProcess.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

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

} // namespace
