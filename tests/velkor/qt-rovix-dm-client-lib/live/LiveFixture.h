#pragma once

#include "DeviceManagerPeer.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixGroup.h"
#include "RovixNode.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Robots, groups and endpoints are shared and deleted from the event loop.
struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

template <typename T, typename... Args> std::shared_ptr<T> makeShared(Args&&... args)
{
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), DeleteLater());
}

// An endpoint connected to a test device manager, with robots and groups
// made either by hand or by the manager's reports.
class LiveFixture : public ::testing::Test
{
protected:
    using Endpoint = tovra::RovixDeviceManagerClientEndpoint;

    void SetUp() override;
    void TearDown() override;

    // A new connection to the peer, handshake done; the peer then talks to it.
    std::shared_ptr<Endpoint> connectEndpoint(bool localPeer);
    // Closes the peer's side of the latest connection and waits until the
    // endpoint saw it.
    void disconnectEndpoint();

    std::shared_ptr<tovra::RovixNode> makeNode(const QUuid& id,
                                               const QString& name = QStringLiteral("Robot"));
    std::shared_ptr<tovra::RovixGroup> makeGroup(const QUuid& id);
    // Puts the robot into the group the way the registry does.
    void join(const std::shared_ptr<tovra::RovixNode>& node, const std::shared_ptr<tovra::RovixGroup>& group);

    // The messages the client sent since connecting, oldest first, once at
    // least `expected` arrived (and a moment later, to catch extra ones).
    std::vector<const tovra::fb::Message*> sent(size_t expected);
    template <typename Table> const Table* lastSent(size_t expected)
    {
        const auto all = sent(expected);
        return all.empty() ? nullptr : all.back()->message_as<Table>();
    }

    // Sends one report from the manager and lets the client handle it.
    void report(const QByteArray& payload);
    void report(const tovra::tagged_detached_flatbuffer& message)
    {
        report(tovra::test::peer::payload(message));
    }

    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        return tovra::test::DeviceManagerPeer::waitUntil(condition, timeoutMs);
    }

    tovra::test::DeviceManagerPeer peer;
    std::shared_ptr<Endpoint> endpoint;
};
