// What hostile device managers send leaves the process under a fixed bound
// on its address space: amplified values, sent again and again for a robot
// the client follows, and frames announced at the largest size and never
// sent, on many connections. The limit is set before any test runs, so
// exceeding it would end in std::bad_alloc or a crash.
#include "AmplifiedValues.h"
#include "DeviceManagerPeer.h"
#include "Frame.h"
#include "PeerMessages.h"
#include "QFlexBuffers.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixNode.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>

using namespace tovra;

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROVIX_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ROVIX_UNDER_ASAN 1
#endif

// Room above what the process had mapped when it started.
constexpr rlim_t kHeadroomBytes = rlim_t(384) << 20;

rlim_t mappedBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    }
    return 0;
}

bool limitAddressSpace()
{
    const rlim_t mapped = mappedBytes();
    if (mapped == 0)
        return false;
    const rlimit limit{mapped + kHeadroomBytes, mapped + kHeadroomBytes};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

bool g_limited = false;

const QUuid kRobot("{11111111-2222-4333-8444-000000000001}");
const QUuid kGroup("{99999999-2222-4333-8444-555555555555}");

struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

void deliver(RovixDeviceManagerClientEndpoint& endpoint, const QByteArray& payload)
{
    const auto msg = fb_message_ptr::accept(std::vector<uint8_t>(payload.constBegin(), payload.constEnd()));
    ASSERT_TRUE(msg);
    endpoint.handleIncommingMessage(msg);
}

TEST(MemoryBound, AmplifiedValuesOfAFollowedRobotStayWithinTheLimit)
{
#ifdef ROVIX_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer maps more address space than any useful limit";
#endif
    ASSERT_TRUE(g_limited);
    std::shared_ptr<RovixDeviceManagerClientEndpoint> endpoint(
        new RovixDeviceManagerClientEndpoint(new QTcpSocket, QStringLiteral("hostile")), DeleteLater());
    test::peer::Node ready;
    ready.id = kRobot;
    ready.groupId = kGroup;
    ready.status = fb::NodeStatus_Ready;
    deliver(*endpoint, test::peer::payload(test::peer::nodesChanged({ready})));
    const auto robot = endpoint->node(kRobot);
    ASSERT_TRUE(robot);

    // About 1 MB each; decoded naively, each value would take gigabytes.
    const QVector<test::peer::RawValue> values{{"bomb", test::peer::sharedTextVector(100000, 500000)},
                                               {"pair_run", qfb::encode(QVariantList{4})}};
    const QByteArray events = test::peer::eventsEmittedRaw(kRobot, values);
    const QByteArray robotVariables = test::peer::variablesChangedRaw(kRobot, values);
    const QByteArray groupVariables = test::peer::variablesChangedRaw(kGroup, values);

    int received = 0;
    QObject::connect(robot.get(), &RovixNode::events, [&received](const RovixNode::EventMap& map) {
        EXPECT_FALSE(map.value("bomb").isValid());
        EXPECT_EQ(map.value("pair_run"), QVariant(QVariantList{qlonglong(4)}));
        ++received;
    });
    int variablesReceived = 0;
    const auto countVariables = [&variablesReceived](const VariableMap& map) {
        EXPECT_FALSE(map.value("bomb").value().isValid());
        EXPECT_EQ(map.value("pair_run").value(), QVariant(QVariantList{qlonglong(4)}));
        ++variablesReceived;
    };
    QObject::connect(robot.get(), &RovixNode::variablesChanged, countVariables);
    QObject::connect(robot.get(), &RovixNode::groupVariablesChanged, countVariables);

    constexpr int kRounds = 5;
    for (int i = 0; i < kRounds; ++i) {
        deliver(*endpoint, events);
        deliver(*endpoint, robotVariables);
        deliver(*endpoint, groupVariables);
    }
    EXPECT_EQ(received, kRounds);
    EXPECT_EQ(variablesReceived, 2 * kRounds);
}

// Neither the socket nor the system holds bytes the endpoint has not read.
bool nothingUnread(const RovixDeviceManagerClientEndpoint& endpoint)
{
    const auto* socket = endpoint.findChild<QTcpSocket*>();
    int queued = 0;
    return socket && socket->bytesAvailable() == 0 &&
           ::ioctl(int(socket->socketDescriptor()), FIONREAD, &queued) == 0 && queued == 0;
}

// Device managers that answer, list a robot and then announce a frame of
// the largest size without sending it, on many connections at once: each
// costs what arrived, not what its header promises, and every connection
// stays usable.
TEST(MemoryBound, HalfSentFramesOfManyConnectionsStayWithinTheLimit)
{
#ifdef ROVIX_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer maps more address space than any useful limit";
#endif
    ASSERT_TRUE(g_limited);
    // Together far more than the headroom, were each announced length
    // taken at once.
    constexpr int kConnections = 128;
    static_assert(kConnections * qint64(frame::kMaxPayloadSize) > qint64(kHeadroomBytes));
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost)));
    std::vector<QTcpSocket*> served;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            served.push_back(socket);
            test::peer::Handshake reply;
            reply.uuid = QUuid::createUuid();
            test::peer::Node robot;
            robot.id = QUuid::createUuid();
            robot.groupId = QUuid::createUuid();
            socket->write(
                test::DeviceManagerPeer::frame(test::peer::payload(test::peer::handshake(reply))) +
                test::DeviceManagerPeer::frame(test::peer::payload(test::peer::nodesChanged({robot}))) +
                frame::header(frame::kMaxPayloadSize) + QByteArray(16, 'x'));
        }
    });

    std::vector<std::shared_ptr<RovixDeviceManagerClientEndpoint>> endpoints;
    for (int i = 0; i < kConnections; ++i) {
        auto* socket = new QTcpSocket;
        endpoints.emplace_back(new RovixDeviceManagerClientEndpoint(socket, QStringLiteral("hostile")),
                               DeleteLater());
        socket->connectToHost(server.serverAddress(), server.serverPort());
    }
    const auto allListed = [&] {
        return std::all_of(endpoints.cbegin(), endpoints.cend(),
                           [](const auto& endpoint) { return endpoint->nodeCount() == 1; });
    };
    ASSERT_TRUE(QTest::qWaitFor(allListed, 20000));
    // Everything sent has been read: the headers and the bytes behind them.
    const auto allRead = [&] {
        return served.size() == size_t(kConnections) &&
               std::all_of(served.cbegin(), served.cend(),
                           [](QTcpSocket* socket) { return socket->bytesToWrite() == 0; }) &&
               std::all_of(endpoints.cbegin(), endpoints.cend(),
                           [](const auto& endpoint) { return nothingUnread(*endpoint); });
    };
    ASSERT_TRUE(QTest::qWaitFor(allRead, 20000));
    for (const auto& endpoint : endpoints)
        EXPECT_FALSE(endpoint->isClosed());
    qDeleteAll(served);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
#ifndef ROVIX_UNDER_ASAN
    g_limited = limitAddressSpace();
#endif
    return RUN_ALL_TESTS();
}
