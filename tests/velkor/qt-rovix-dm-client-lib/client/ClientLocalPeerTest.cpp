// Which device manager counts as the one on this computer. Runs in the
// private network namespace of in-private-network.sh: 10.77.0.1 is a second
// address of this computer, 10.77.1.5 stands for a host elsewhere.
#include "ClientFixture.h"

#include <QSignalSpy>

using namespace tovra;

namespace {

class LocalPeer : public ClientFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ROVIX_PRIVATE_NETWORK") != QLatin1String("1"))
            GTEST_SKIP() << "needs the private network namespace of in-private-network.sh";
        ClientFixture::SetUp();
    }

    // Connects by address to a peer listening at `address` that claims to
    // run on this computer or not.
    std::shared_ptr<Endpoint> reach(test::DeviceManagerPeer& peer, const QHostAddress& address,
                                    const QUuid& id, bool claimsLocal)
    {
        if (!peer.listen(address))
            return nullptr;
        test::peer::Handshake reply;
        reply.uuid = id;
        reply.localhostPeer = claimsLocal;
        peer.setHandshakeReply(reply);
        client->connectToRemoteEndpoint(address.toString(), peer.port(), QByteArray());
        if (!waitUntil([&] { return client->hasEndpoint(id); }))
            return nullptr;
        return client->endpoint(id);
    }
};

TEST_F(LocalPeer, OnlyAPeerAtOneOfThisComputersAddressesIsLocal)
{
    const struct
    {
        const char* address;
        bool claimsLocal;
        bool local;
    } cases[] = {
        {"127.0.0.1", true, true},   {"10.77.0.1", true, true}, // another address of this computer
        {"10.77.1.5", true, false},                             // a host elsewhere claiming to be local
        {"10.77.1.5", false, false}, {"127.0.0.1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + (c.claimsLocal ? ", claims to be local" : ", claims nothing"));
        test::DeviceManagerPeer peer;
        QSignalSpy localChanged(client.get(), &RovixDeviceManagerClient::localEndpointChanged);
        const auto endpoint =
            reach(peer, QHostAddress(QString::fromLatin1(c.address)), QUuid::createUuid(), c.claimsLocal);
        ASSERT_TRUE(endpoint);
        EXPECT_EQ(endpoint->isLocalhostPeer(), c.local);
        EXPECT_EQ(client->qml_localEndpoint(), c.local ? endpoint.get() : nullptr);
        EXPECT_EQ(localChanged.isEmpty(), !c.local);

        // A remote device manager is never asked to shut down as the local one.
        client->requestDeviceManagersShutdown();
        ASSERT_TRUE(waitUntil([&] { return peer.frames().size() >= 1; }));
        settle();
        EXPECT_EQ(peer.framesOf(fb::AnyMessage_DeviceManagerShutdownRequest).size(), c.local ? 1 : 0);
        peer.close();
        ASSERT_TRUE(waitUntil([&] {
            return client->qml_localEndpoint() == nullptr && !client->endpoint(endpoint->deviceManagerId());
        }));
    }
}

// Of several local device managers, the program's own is the one its
// connection to the loopback host reached, whatever the order of the ids.
TEST_F(LocalPeer, TheDeviceManagerReachedOnLoopbackIsTheLocalOne)
{
    test::DeviceManagerPeer other;
    test::DeviceManagerPeer own;
    QUuid otherId = QUuid::createUuid();
    QUuid ownId = QUuid::createUuid();
    // The other one comes first in id order.
    if (ownId < otherId)
        std::swap(ownId, otherId);
    ASSERT_TRUE(other.listen(QHostAddress(QStringLiteral("10.77.0.1"))));
    test::peer::Handshake reply;
    reply.uuid = otherId;
    reply.localhostPeer = true;
    other.setHandshakeReply(reply);
    browser()->announce(service(otherId, other.port(), {}, QHostAddress(QStringLiteral("10.77.0.1"))));
    ASSERT_TRUE(waitUntil([&] { return client->qml_localEndpoint() != nullptr; }));
    EXPECT_EQ(client->qml_localEndpoint(), client->endpoint(otherId).get());

    QSignalSpy localChanged(client.get(), &RovixDeviceManagerClient::localEndpointChanged);
    const auto ownEndpoint = reach(own, QHostAddress(QHostAddress::LocalHost), ownId, true);
    ASSERT_TRUE(ownEndpoint);
    ASSERT_TRUE(waitUntil([&] { return client->qml_localEndpoint() == ownEndpoint.get(); }));
    EXPECT_FALSE(localChanged.isEmpty());

    client->requestDeviceManagersShutdown();
    ASSERT_TRUE(
        waitUntil([&] { return own.framesOf(fb::AnyMessage_DeviceManagerShutdownRequest).size() == 1; }));
    settle();
    EXPECT_TRUE(other.framesOf(fb::AnyMessage_DeviceManagerShutdownRequest).isEmpty());
}

} // namespace
