#pragma once

#include "DeviceManagerPeer.h"
#include "RovixDeviceManagerClientEndpoint.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

// An endpoint connected to a test peer over loopback.
class EndpointFixture : public ::testing::Test
{
protected:
    using Endpoint = tovra::RovixDeviceManagerClientEndpoint;

    void SetUp() override { ASSERT_TRUE(peer.listen()); }
    void TearDown() override
    {
        endpoint.reset();
        // Let both sockets see the end of the connection.
        tovra::test::DeviceManagerPeer::waitUntil([] { return false; }, 20);
    }

    // Connects and, unless told otherwise, waits for the handshake to finish.
    void connectEndpoint(const QByteArray& password = QByteArray(), bool waitForHandshake = true)
    {
        auto* socket = new QTcpSocket;
        endpoint = std::make_shared<Endpoint>(socket, QStringLiteral("127.0.0.1"));
        QObject::connect(endpoint.get(), &Endpoint::handshakeCompleted, [this] { ++handshakes; });
        if (!password.isEmpty())
            endpoint->setPassword(password);
        socket->connectToHost(peer.address(), peer.port());
        ASSERT_TRUE(peer.waitForConnection());
        ASSERT_TRUE(peer.waitForFrames(1));
        if (waitForHandshake) {
            ASSERT_TRUE(waitUntil([this] { return handshakes > 0; }));
        }
    }

    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        return tovra::test::DeviceManagerPeer::waitUntil(condition, timeoutMs);
    }

    tovra::test::DeviceManagerPeer peer;
    std::shared_ptr<Endpoint> endpoint;
    int handshakes = 0;
};
