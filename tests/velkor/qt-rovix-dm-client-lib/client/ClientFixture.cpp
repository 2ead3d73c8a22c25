/*
 * Each test gets a client created after a fake zeroconf backend is installed, so discovery goes
 * through the test double. Helpers build announcements, connect by address with a chosen handshake
 * reply, report robots and make robot descriptions. TearDown destroys the client, then settles so
 * deferred deletions finish before the next test.
 */
#include "ClientFixture.h"

using namespace tovra;

void ClientFixture::SetUp()
{
    FakeZeroConfBackend::install();
    client = std::make_unique<RovixDeviceManagerClient>();
}

void ClientFixture::TearDown()
{
    client.reset();
    // The deferred deletions of endpoints and robots.
    settle();
}

QZeroConfService ClientFixture::service(const QUuid& id, quint16 port, const TxtRecord::Map& extraTxt,
                                        const QHostAddress& ip)
{
    QZeroConfService found;
    found.setName(QStringLiteral("Device manager ") + id.toString());
    found.setType(RovixDeviceManagerClient::kServiceType);
    found.setHost(QStringLiteral("box.local"));
    found.setIp(ip);
    found.setPort(port);
    TxtRecord::Map txt = extraTxt;
    // A null id leaves out the TXT "uuid", and a "uuid" given in extraTxt is kept as it is.
    if (!id.isNull() && !txt.contains("uuid"))
        txt.insert("uuid", id.toByteArray());
    found.setTxt(txt);
    return found;
}

std::shared_ptr<ClientFixture::Endpoint> ClientFixture::connectDirectly(test::DeviceManagerPeer& peer,
                                                                        const QUuid& id, bool localPeer)
{
    test::peer::Handshake reply;
    reply.uuid = id;
    reply.localhostPeer = localPeer;
    peer.setHandshakeReply(reply);
    client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), peer.port(), QByteArray());
    // Yields null if no endpoint shows up under the handshake's uuid within waitUntil's wait.
    if (!waitUntil([&] { return client->hasEndpoint(id); }))
        return nullptr;
    return client->endpoint(id);
}

void ClientFixture::reportRobots(test::DeviceManagerPeer& peer, const QVector<test::peer::Node>& nodes)
{
    peer.sendMessage(test::peer::nodesChanged(nodes));
    // The report is handled as a whole; its last robot shows it arrived.
    const test::peer::Node& last = nodes.last();
    EXPECT_TRUE(waitUntil([&] {
        const auto listed = client->node(last.id);
        // A robot reported Disconnected has arrived once the client no longer lists it.
        return last.status == fb::NodeStatus_Disconnected ? !listed
                                                          : listed && listed->status() == int(last.status);
    }));
}

test::peer::Node ClientFixture::robot(const QUuid& id, const QString& name)
{
    test::peer::Node node;
    node.id = id;
    node.groupId = QUuid::createUuid();
    node.name = name;
    return node;
}
