#pragma once

#include "DeviceManagerPeer.h"
#include "FakeZeroConfBackend.h"
#include "RovixDeviceManagerClient.h"

#include <QHostAddress>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// A client whose DNS-SD browser is a fake the test drives, and device
// managers that are in-process test peers.
class ClientFixture : public ::testing::Test
{
protected:
    using Endpoint = tovra::RovixDeviceManagerClientEndpoint;

    void SetUp() override;
    void TearDown() override;

    FakeZeroConfBackend* browser() const { return FakeZeroConfBackend::of(client.get()); }

    // A resolved "_tovra._tcp" service of the device manager `id`.
    static QZeroConfService service(const QUuid& id, quint16 port, const TxtRecord::Map& extraTxt = {},
                                    const QHostAddress& ip = QHostAddress(QHostAddress::LocalHost));

    // Connects the client to the peer directly and waits until the endpoint
    // is registered under `id`.
    std::shared_ptr<Endpoint> connectDirectly(tovra::test::DeviceManagerPeer& peer, const QUuid& id,
                                              bool localPeer);
    // The peer reports these robots (by id, all in one list) and the client
    // has seen them all.
    void reportRobots(tovra::test::DeviceManagerPeer& peer, const QVector<tovra::test::peer::Node>& nodes);

    static tovra::test::peer::Node robot(const QUuid& id, const QString& name = QStringLiteral("Robot"));
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        return tovra::test::DeviceManagerPeer::waitUntil(condition, timeoutMs);
    }
    // Runs the event loop a moment, for what should not happen.
    static void settle()
    {
        waitUntil([] { return false; }, 50);
    }

    std::unique_ptr<tovra::RovixDeviceManagerClient> client;
};
