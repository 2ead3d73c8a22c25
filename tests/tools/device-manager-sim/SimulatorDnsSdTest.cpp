#include "ClientMessages.h"
#include "RawPeer.h"
#include "RequireDnsSdResponder.h"
#include "SimulatorProcess.h"

#include <QDeadlineTimer>
#include <QSignalSpy>

using namespace tovra;

namespace {

// Clients find the simulator by DNS-SD and key it by the TXT "uuid": that
// must be the id its handshake gives, and the service must lead to its port.
TEST(SimulatorDnsSd, PublishesItsIdAndPorts)
{
    REQUIRE_DNSSD_RESPONDER();
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({"--ws-port", "8597"}, true));

    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()));
    peer.send(messages::connectionHandshake(QByteArray()));
    const fb_message_ptr reply = peer.next();
    ASSERT_EQ(reply.type(), fb::AnyMessage_ConnectionHandshake);
    const QUuid id = uuidFromNodeId(reply->message_as_ConnectionHandshake()->uuid());

    QZeroConf browser;
    QSignalSpy added(&browser, &QZeroConf::serviceAdded);
    browser.startBrowser("_tovra._tcp", QAbstractSocket::IPv4Protocol);
    QDeadlineTimer deadline(15000);
    QZeroConfService found;
    int seen = 0;
    while (found.name().isEmpty() && !deadline.hasExpired()) {
        if (seen == added.count() && !added.wait(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        for (; seen < added.count(); ++seen) {
            const auto service = added.at(seen).at(0).value<QZeroConfService>();
            if (QUuid::fromString(QString::fromLatin1(service.txt().value("uuid"))) == id)
                found = service;
        }
    }
    ASSERT_FALSE(found.name().isEmpty()) << "the simulator was not found by DNS-SD";
    EXPECT_EQ(found.port(), simulator.port());
    EXPECT_EQ(found.ip(), QHostAddress(QHostAddress::LocalHost));
    // The WebSocket port it was told to report, as its handshake does.
    EXPECT_EQ(found.txt().value("ws-port"), "8597");
    EXPECT_EQ(reply->message_as_ConnectionHandshake()->ws_port(), 8597);
}

} // namespace
