// What frames that have begun to arrive and are not whole may hold, over
// all connections of one client. Runs in the private network namespace of
// in-private-network.sh: 10.77.1.0/24 stands for hosts elsewhere.
#include "ClientFixture.h"
#include "ClientMessages.h"
#include "Frame.h"
#include "MessageCapture.h"
#include "UnfinishedFrameBudget.h"

#include <algorithm>

using namespace tovra;

namespace {

class UnfinishedFrames : public ClientFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ROVIX_PRIVATE_NETWORK") != QLatin1String("1"))
            GTEST_SKIP() << "needs the private network namespace of in-private-network.sh";
        ClientFixture::SetUp();
    }

    // A peer at `address` the client reached by address.
    std::unique_ptr<test::DeviceManagerPeer> reach(const QHostAddress& address)
    {
        auto peer = std::make_unique<test::DeviceManagerPeer>();
        if (!peer->listen(address))
            return nullptr;
        test::peer::Handshake reply;
        reply.uuid = QUuid::createUuid();
        peer->setHandshakeReply(reply);
        client->connectToRemoteEndpoint(address.toString(), peer->port(), QByteArray());
        if (!waitUntil([&] { return client->hasEndpoint(reply.uuid); }))
            return nullptr;
        return peer;
    }
};

// Peers elsewhere each send all but the last byte of a frame of the largest
// size, one more than the room they share: the one whose frame would go
// past it is dropped with a warning, the others stay, and the device
// manager on this computer still has room for its frames.
TEST_F(UnfinishedFrames, PastTheirBoundOneConnectionEndsAndTheLocalDeviceManagerStaysUsable)
{
    const auto budget = client->frameBudget();
    const size_t elsewhere = budget->bound(false);
    ASSERT_EQ(elsewhere % frame::kMaxPayloadSize, 0u);
    const int fitting = int(elsewhere / frame::kMaxPayloadSize);
    const QByteArray almostWhole =
        frame::header(frame::kMaxPayloadSize) + QByteArray(int(frame::kMaxPayloadSize) - 1, 'x');

    MessageCapture log;
    std::vector<std::unique_ptr<test::DeviceManagerPeer>> peers;
    for (int i = 0; i <= fitting; ++i) {
        peers.push_back(reach(QHostAddress(QStringLiteral("10.77.1.%1").arg(2 + i))));
        ASSERT_TRUE(peers.back());
    }
    for (const auto& peer : peers)
        peer->sendRaw(almostWhole);
    const auto connected = [&] {
        return int(
            std::count_if(peers.cbegin(), peers.cend(), [](const auto& p) { return p->isConnected(); }));
    };
    ASSERT_TRUE(waitUntil([&] { return connected() == fitting; }, 30000))
        << connected() << " still connected";
    ASSERT_TRUE(waitUntil([&] { return budget->held() == elsewhere; }, 30000)) << budget->held();
    EXPECT_EQ(log.count("would take more than"), 1);
    EXPECT_EQ(log.categoriesOf("would take more than"), QStringList{"rovix.dmclient.limits"});

    // The device manager on this computer: a long message, then an answer.
    test::DeviceManagerPeer local;
    ASSERT_TRUE(local.listen(QHostAddress(QHostAddress::LocalHost)));
    const QUuid localId = QUuid::createUuid();
    test::peer::Handshake reply;
    reply.uuid = localId;
    local.setHandshakeReply(reply);
    client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), local.port(), QByteArray());
    ASSERT_TRUE(waitUntil([&] { return client->hasEndpoint(localId); }));
    const QUuid robotId = QUuid::createUuid();
    reportRobots(local, {robot(robotId)});
    int longReceived = 0;
    QObject::connect(client->endpoint(localId).get(), &Endpoint::onMessage, [&](const fb_message_ptr& msg) {
        longReceived += msg.bytes().size() > 1000000 ? 1 : 0;
    });
    local.sendMessage(messages::compileAndLoadCodeOnVM(1, robotId, QByteArray(1200000, 'p'),
                                                       fb::ProgrammingLanguage_Velkor,
                                                       fb::CompilationOptions_NoOption));
    const Request lock = client->node(robotId)->lock();
    EXPECT_TRUE(waitUntil([&] { return longReceived == 1 && lock.isFinished(); }, 30000));
    EXPECT_FALSE(lock.isCanceled());
    EXPECT_EQ(connected(), fitting);
    EXPECT_EQ(budget->held(), elsewhere);

    // A connection that ends gives its room back.
    for (const auto& peer : peers)
        peer->abort();
    EXPECT_TRUE(waitUntil([&] { return budget->held() == 0; }));
}

} // namespace
