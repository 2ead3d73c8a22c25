#include "BrowsedServices.h"
#include "ClientMessages.h"
#include "RawPeer.h"
#include "RequireDnsSdResponder.h"
#include "SimulatorProcess.h"

#include <memory>

using namespace tovra;

namespace {

constexpr int kFoundWithinMs = 15000;

// The id a simulator gives in its handshake; null when it did not answer.
QUuid handshakeId(quint16 port, fb::ConnectionHandshakeT* handshake = nullptr)
{
    RawPeer peer;
    if (!peer.connectTo(port))
        return {};
    peer.send(messages::connectionHandshake(QByteArray()));
    const fb_message_ptr reply = peer.next();
    if (reply.type() != fb::AnyMessage_ConnectionHandshake)
        return {};
    if (handshake)
        reply->message_as_ConnectionHandshake()->UnPackTo(handshake);
    return uuidFromNodeId(reply->message_as_ConnectionHandshake()->uuid());
}

// Clients find the simulator by DNS-SD and key it by the TXT "uuid": that
// must be the id its handshake gives, and the service must lead to its port.
TEST(SimulatorDnsSd, PublishesItsIdAndPorts)
{
    REQUIRE_DNSSD_RESPONDER();
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({"--ws-port", "8597"}, true));
    fb::ConnectionHandshakeT handshake;
    const QUuid id = handshakeId(simulator.port(), &handshake);
    ASSERT_FALSE(id.isNull());

    QZeroConf browser;
    BrowsedServices services(browser);
    browser.startBrowser("_tovra._tcp", QAbstractSocket::IPv4Protocol);
    const auto found = services.waitFor(BrowsedServices::idAndPort(id, simulator.port()), kFoundWithinMs);
    ASSERT_TRUE(found) << "the simulator was not found by DNS-SD; seen:\n"
                       << services.history().toStdString();
    EXPECT_EQ(found->ip(), QHostAddress(QHostAddress::LocalHost));
    // The WebSocket port it was told to report, as its handshake does.
    EXPECT_EQ(found->txt().value("ws-port"), "8597");
    EXPECT_EQ(handshake.ws_port, 8597);
}

// A device manager that restarts takes its service name back, with another
// id and port. A browser that saw the one before must see the new one,
// whether the responder reports it as a new service or as a change of the
// one it knows.
TEST(SimulatorDnsSd, ARestartUnderTheSameNameIsSeenByABrowserThatSawTheOneBefore)
{
    REQUIRE_DNSSD_RESPONDER();
    QZeroConf browser;
    BrowsedServices services(browser);
    browser.startBrowser("_tovra._tcp", QAbstractSocket::IPv4Protocol);

    auto before = std::make_unique<SimulatorProcess>();
    ASSERT_TRUE(before->start({}, true));
    const QUuid beforeId = handshakeId(before->port());
    ASSERT_TRUE(services.waitFor(BrowsedServices::idAndPort(beforeId, before->port()), kFoundWithinMs))
        << "seen:\n"
        << services.history().toStdString();
    before.reset();

    SimulatorProcess after;
    ASSERT_TRUE(after.start({}, true));
    const QUuid afterId = handshakeId(after.port());
    ASSERT_FALSE(afterId.isNull());
    ASSERT_TRUE(services.waitFor(BrowsedServices::idAndPort(afterId, after.port()), kFoundWithinMs))
        << "the restarted simulator was not found by DNS-SD; seen:\n"
        << services.history().toStdString();
}

} // namespace
