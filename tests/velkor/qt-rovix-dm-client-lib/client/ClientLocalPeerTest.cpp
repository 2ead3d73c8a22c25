// Which device manager counts as the one on this computer. Runs in the
// private network namespace of in-private-network.sh: 10.77.0.1 is a second
// address of this computer, 10.77.1.5 stands for a host elsewhere.
#include "ClientFixture.h"
#include "SkipOrFailInCi.h"

#include <QSignalSpy>

using namespace tovra;

namespace {

class LocalPeer : public ClientFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ROVIX_PRIVATE_NETWORK") != QLatin1String("1"))
            ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("needs the private network namespace of in-private-network.sh");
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

// A peer elsewhere that answers with the id of the device manager on this
// computer (which any peer can read in that device manager's own DNS-SD
// announcement) never hides it, whatever reaches the client first: the
// connection to this computer holds the id, the poser is closed and its
// robot never listed, and its coming back or leaving changes nothing.
TEST_F(LocalPeer, APeerElsewhereClaimingTheLocalIdNeverHidesTheLocalDeviceManager)
{
    enum class Order
    {
        PoserAnsweredFirst,  // the launcher's loopback connection comes late
        PoserStillAnswering, // the editor's comes while the poser's reply is slow
        LocalFoundByDnsSd,   // the poser, announced with an id of its own,
                             // answers while the local one found by DNS-SD
                             // has yet to
    };
    for (const Order order :
         {Order::PoserAnsweredFirst, Order::PoserStillAnswering, Order::LocalFoundByDnsSd}) {
        SCOPED_TRACE(int(order));
        const QUuid id = QUuid::createUuid();
        test::peer::Handshake reply;
        reply.uuid = id;
        reply.localhostPeer = true;
        test::DeviceManagerPeer own;
        ASSERT_TRUE(own.listen(QHostAddress(QStringLiteral("10.77.0.1"))));
        own.setHandshakeReply(reply);
        test::DeviceManagerPeer poser;
        ASSERT_TRUE(poser.listen(QHostAddress(QStringLiteral("10.77.1.5"))));
        poser.setHandshakeReply(reply);
        poser.setAnswersHandshake(order == Order::PoserAnsweredFirst);
        const QUuid poserRobot = QUuid::createUuid();
        const QUuid ownRobot = QUuid::createUuid();

        if (order == Order::LocalFoundByDnsSd) {
            own.setAnswersHandshake(false);
            browser()->announce(service(id, own.port(), {}, own.address()));
            ASSERT_TRUE(own.waitForConnection());
        }
        const QUuid announcedAs = order == Order::LocalFoundByDnsSd ? QUuid::createUuid() : id;
        QZeroConfService posing = service(announcedAs, poser.port(), {}, poser.address());
        posing.setName(QStringLiteral("Poser"));
        browser()->announce(posing);
        ASSERT_TRUE(poser.waitForConnection());
        const auto poserEndpoint = client->endpoint(announcedAs);
        ASSERT_TRUE(poserEndpoint);

        std::shared_ptr<Endpoint> ownEndpoint;
        if (order == Order::LocalFoundByDnsSd) {
            poser.sendMessage(test::peer::handshake(reply));
            ASSERT_TRUE(waitUntil([&] { return poserEndpoint->hasCompletedHandshake(); }));
            own.sendMessage(test::peer::handshake(reply));
            ASSERT_TRUE(waitUntil(
                [&] { return client->endpoint(id) && client->endpoint(id)->hasCompletedHandshake(); }));
            ownEndpoint = client->endpoint(id);
            EXPECT_EQ(ownEndpoint->peerAddress(), own.address());
        } else {
            if (order == Order::PoserAnsweredFirst) {
                ASSERT_TRUE(waitUntil([&] { return poserEndpoint->hasCompletedHandshake(); }));
                reportRobots(poser, {robot(poserRobot, "Not mine")});
            }
            // Reached by address, as the launcher and the editor reach theirs.
            QSignalSpy reached(client.get(), &RovixDeviceManagerClient::deviceManagerReached);
            client->connectToRemoteEndpoint(own.address().toString(), own.port(), QByteArray());
            ASSERT_TRUE(waitUntil([&] { return reached.count() == 1; }));
            ownEndpoint = client->endpoint(id);
            ASSERT_TRUE(ownEndpoint);
            EXPECT_EQ(ownEndpoint->peerAddress(), own.address()) << "the local connection was refused";
            // A reply that comes once the local connection holds the id is
            // never read.
            poser.sendMessage(test::peer::handshake(reply));
        }
        reportRobots(own, {robot(ownRobot, "Mine")});

        EXPECT_EQ(client->endpoint(id), ownEndpoint);
        EXPECT_TRUE(waitUntil([&] { return poserEndpoint->isClosed() && !poser.isConnected(); }));
        EXPECT_TRUE(announcedAs == id || !client->hasEndpoint(announcedAs));
        EXPECT_FALSE(client->node(poserRobot)) << "the poser's robot is listed";
        ASSERT_TRUE(client->node(ownRobot));
        EXPECT_EQ(client->qml_localEndpoint(), ownEndpoint.get());

        // The poser is announced again, answers again, then goes.
        poser.setAnswersHandshake(true);
        TxtRecord::Map again = posing.txt();
        again.insert("seq", "2");
        posing.setTxt(again);
        browser()->announce(posing);
        EXPECT_TRUE(waitUntil([&] { return announcedAs == id || !client->hasEndpoint(announcedAs); }));
        poser.close();
        browser()->withdraw(posing.name());
        settle();
        EXPECT_EQ(client->endpoint(id), ownEndpoint);
        EXPECT_TRUE(client->node(ownRobot));
        EXPECT_EQ(client->qml_localEndpoint(), ownEndpoint.get());

        own.close();
        ASSERT_TRUE(waitUntil([&] { return !client->hasEndpoint(id); }));
        browser()->withdraw(service(id, own.port()).name());
    }
}

} // namespace
