/*
 * Runs a test peer on a loopback port and connects one Endpoint to it over a QTcpSocket for each
 * test. SetUp needs the peer listening before connectEndpoint can finish its handshake, and
 * TearDown closes the peer and waits for the endpoint's disconnected signal. The helpers make
 * nodes and groups bound to that endpoint, collect the frames the peer received, and deliver a
 * report whose handling is confirmed by a ping that follows it on the same connection.
 */
#include "LiveFixture.h"

#include <QTcpSocket>

using namespace tovra;

void LiveFixture::SetUp()
{
    ASSERT_TRUE(peer.listen());
    endpoint = connectEndpoint(false);
    ASSERT_TRUE(endpoint);
}

void LiveFixture::TearDown()
{
    // The endpoint is null when SetUp failed to connect, and then there is nothing to wait for.
    if (endpoint)
        disconnectEndpoint();
    endpoint.reset();
    // Lets both sockets see the end and the deferred deletions run.
    waitUntil([] { return false; }, 20);
}

// Each call gives the peer a fresh uuid, so every connection is a different device manager. It
// returns null if handshakeCompleted does not arrive in time.
std::shared_ptr<LiveFixture::Endpoint> LiveFixture::connectEndpoint(bool localPeer)
{
    test::peer::Handshake reply;
    reply.uuid = QUuid::createUuid();
    reply.localhostPeer = localPeer;
    peer.setHandshakeReply(reply);
    auto* socket = new QTcpSocket;
    auto connected = makeShared<Endpoint>(socket, QStringLiteral("127.0.0.1"));
    bool done = false;
    QObject::connect(connected.get(), &Endpoint::handshakeCompleted, [&done] { done = true; });
    socket->connectToHost(peer.address(), peer.port());
    if (!waitUntil([&done] { return done; }))
        return nullptr;
    // Drops the handshake frames so that sent() and lastSent see only what the test itself caused.
    peer.clearFrames();
    return connected;
}

void LiveFixture::disconnectEndpoint()
{
    bool gone = false;
    // The connection is kept so it can be cut before the local flag it writes goes out of scope.
    const auto connection =
        QObject::connect(endpoint.get(), &Endpoint::disconnected, [&gone] { gone = true; });
    peer.close();
    EXPECT_TRUE(waitUntil([&gone] { return gone; }));
    QObject::disconnect(connection);
}

std::shared_ptr<RovixNode> LiveFixture::makeNode(const QUuid& id, const QString& name)
{
    return makeShared<RovixNode>(endpoint, id, name, RovixNode::Rovix2);
}

std::shared_ptr<RovixGroup> LiveFixture::makeGroup(const QUuid& id)
{
    return makeShared<RovixGroup>(endpoint, id);
}

// Leaves the old group first, so a node sits in one group at a time, and links both sides: the
// group's list and the node's pointer.
void LiveFixture::join(const std::shared_ptr<RovixNode>& node, const std::shared_ptr<RovixGroup>& group)
{
    if (node->group())
        node->group()->removeNode(node);
    group->addNode(node);
    node->setGroup(group);
}

std::vector<const fb::Message*> LiveFixture::sent(size_t expected)
{
    peer.waitForFrames(int(expected));
    // Waits a short while longer, so frames beyond the expected count show up as well.
    waitUntil([] { return false; }, 20);
    std::vector<const fb::Message*> all;
    for (const test::ReceivedFrame& frame : peer.frames()) {
        // Frames that did not parse are left out, so the count can be lower than the frames
        // received.
        if (frame.valid)
            all.push_back(fb::GetMessage(frame.payload.constData()));
    }
    return all;
}

void LiveFixture::report(const QByteArray& payload)
{
    // A ping after the report: once its effect is seen, the report was
    // handled too, since one connection keeps its order.
    int seen = 0;
    // The counter only looks at pings, so messages that the report itself sends back do not count.
    const auto counter =
        QObject::connect(endpoint.get(), &Endpoint::onMessage, [&seen](const fb_message_ptr& msg) {
            if (msg.type() == fb::AnyMessage_Ping)
                ++seen;
        });
    peer.sendMessage(payload);
    peer.sendMessage(test::peer::ping());
    EXPECT_TRUE(waitUntil([&seen] { return seen > 0; }));
    QObject::disconnect(counter);
}
