// What frames that have begun to arrive and are not whole may hold, over
// all connections of one client. Runs in the private network namespace of
// in-private-network.sh: 10.77.1.0/24 stands for hosts elsewhere.
#include "ClientFixture.h"
#include "ClientMessages.h"
#include "Frame.h"
#include "MessageCapture.h"
#include "SkipOrFailInCi.h"
#include "UnfinishedFrameBudget.h"

#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

using namespace tovra;

namespace {

// A message whose frame is of the largest size.
tagged_detached_flatbuffer largestMessage()
{
    const auto build = [](int length) {
        return messages::compileAndLoadCodeOnVM(1, QUuid::createUuid(), QByteArray(length, 'p'),
                                                fb::ProgrammingLanguage_Velkor,
                                                fb::CompilationOptions_NoOption);
    };
    const int overhead = int(build(0).buffer.size());
    tagged_detached_flatbuffer message = build(int(frame::kMaxPayloadSize) - overhead);
    // The string's padding may shift the rest by a few bytes.
    const int over = int(message.buffer.size()) - int(frame::kMaxPayloadSize);
    if (over != 0)
        message = build(int(frame::kMaxPayloadSize) - overhead - over);
    return message;
}

class UnfinishedFrames : public ClientFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ROVIX_PRIVATE_NETWORK") != QLatin1String("1"))
            ROVIX_GTEST_SKIP_OR_FAIL_IN_CI("needs the private network namespace of in-private-network.sh");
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
// size, one more than the room they share: one of them is dropped with a
// warning, the others stay, and the device manager on this computer still
// has room for its frames.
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

// Peers elsewhere hold all of their share in parts of 1 MiB, then two device
// managers of this computer send frames of the largest size at once: peers
// elsewhere give way, as many as needed, both frames arrive and both device
// managers keep their connections.
TEST_F(UnfinishedFrames, PeersElsewhereGiveWayToTwoDeviceManagersOfThisComputerAtOnce)
{
    const auto budget = client->frameBudget();
    const size_t share = budget->bound(false);
    constexpr int kPart = 1024 * 1024;
    const int holding = int(share / kPart);
    ASSERT_EQ(size_t(holding) * kPart, share);
    std::vector<std::unique_ptr<test::DeviceManagerPeer>> elsewhere;
    for (int i = 0; i < holding; ++i) {
        elsewhere.push_back(reach(QHostAddress(QStringLiteral("10.77.1.%1").arg(2 + i))));
        ASSERT_TRUE(elsewhere.back());
        // The frame's announced length bounds what its reader may hold.
        elsewhere.back()->sendRaw(frame::header(kPart) + QByteArray(kPart - 1, 'x'));
    }
    ASSERT_TRUE(waitUntil([&] { return budget->held() >= share - size_t(holding); }, 30000))
        << budget->held();
    const auto stillConnected = [&] {
        return int(std::count_if(elsewhere.cbegin(), elsewhere.cend(),
                                 [](const auto& p) { return p->isConnected(); }));
    };
    ASSERT_EQ(stillConnected(), holding);

    std::vector<std::unique_ptr<test::DeviceManagerPeer>> locals;
    std::vector<int> largestReceived;
    for (int i = 0; i < 2; ++i) {
        locals.push_back(std::make_unique<test::DeviceManagerPeer>());
        ASSERT_TRUE(locals.back()->listen(QHostAddress(QHostAddress::LocalHost)));
        const QUuid id = QUuid::createUuid();
        test::peer::Handshake reply;
        reply.uuid = id;
        locals.back()->setHandshakeReply(reply);
        client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), locals.back()->port(), QByteArray());
        ASSERT_TRUE(waitUntil([&] { return client->hasEndpoint(id); }));
        largestReceived.push_back(0);
        QObject::connect(client->endpoint(id).get(), &Endpoint::onMessage,
                         [&largestReceived, i](const fb_message_ptr& msg) {
                             largestReceived[size_t(i)] +=
                                 msg.bytes().size() == frame::kMaxPayloadSize ? 1 : 0;
                         });
    }
    const tagged_detached_flatbuffer largest = largestMessage();
    ASSERT_EQ(largest.buffer.size(), frame::kMaxPayloadSize);
    for (const auto& local : locals)
        local->sendMessage(largest);
    EXPECT_TRUE(waitUntil(
        [&] {
            return largestReceived == std::vector<int>{1, 1};
        },
        30000))
        << largestReceived[0] << " and " << largestReceived[1] << " received";
    for (const auto& local : locals)
        EXPECT_TRUE(local->isConnected());
    const int fitting = int((budget->bound(true) - 2 * frame::kMaxPayloadSize) / kPart);
    EXPECT_GE(stillConnected(), fitting) << "more peers elsewhere gave way than needed";
    EXPECT_LE(budget->held(), budget->bound(true));
}

// Where the device manager the user works with runs, and where peers that
// fill the room of unfinished frames of such a computer run.
struct Neighbourhood
{
    const char* name;
    const char* wellBehaved;
    const char* hostileNetwork; // the last number is appended
    bool thisComputer;
};

class UnfinishedFramesBeside : public UnfinishedFrames, public ::testing::WithParamInterface<Neighbourhood>
{
protected:
    // A device manager announced by DNS-SD whose handshake is done.
    std::unique_ptr<test::DeviceManagerPeer> announce(const QString& address, const QString& host,
                                                      const QUuid& id)
    {
        auto peer = std::make_unique<test::DeviceManagerPeer>();
        if (!peer->listen(QHostAddress(address)))
            return nullptr;
        test::peer::Handshake reply;
        reply.uuid = id;
        reply.localhostPeer = GetParam().thisComputer;
        peer->setHandshakeReply(reply);
        QZeroConfService announced = service(id, peer->port(), {}, QHostAddress(address));
        announced.setHost(host);
        browser()->announce(announced);
        if (!waitUntil([&] {
                const auto endpoint = client->endpoint(id);
                return endpoint && endpoint->hasCompletedHandshake();
            }))
            return nullptr;
        return peer;
    }
};

// A device manager whose frames arrive whole and in time, pinging as the
// bundled one does, beside peers that each hold all but the last byte of a
// frame of the largest size until they fill the room of their computer: at
// its next ping, one of them gives way, and it keeps its connection and its
// robot.
TEST_P(UnfinishedFramesBeside, AWellBehavedDeviceManagerKeepsItsConnection)
{
    const Neighbourhood& n = GetParam();
    const auto budget = client->frameBudget();
    const size_t room = budget->bound(n.thisComputer);
    const int filling = int(room / frame::kMaxPayloadSize);
    ASSERT_EQ(size_t(filling) * frame::kMaxPayloadSize, room);

    const QUuid goodId = QUuid::createUuid();
    const auto good = announce(QString::fromLatin1(n.wellBehaved), QStringLiteral("goodhost.local"), goodId);
    ASSERT_TRUE(good);
    const QUuid robotId = QUuid::createUuid();
    reportRobots(*good, {robot(robotId, QStringLiteral("Remote Bot"))});

    MessageCapture log;
    const QByteArray almostWhole =
        frame::header(frame::kMaxPayloadSize) + QByteArray(int(frame::kMaxPayloadSize) - 1, 'x');
    std::vector<std::unique_ptr<test::DeviceManagerPeer>> hostile;
    for (int i = 0; i < filling; ++i) {
        hostile.push_back(announce(QString::fromLatin1(n.hostileNetwork) + QString::number(3 + i),
                                   QStringLiteral("hostile-%1.local").arg(i), QUuid::createUuid()));
        ASSERT_TRUE(hostile.back());
        hostile.back()->sendRaw(almostWhole);
    }
    ASSERT_TRUE(waitUntil([&] { return budget->held() == room; }, 30000)) << budget->held();

    int pings = 0;
    QTimer pinging;
    QObject::connect(&pinging, &QTimer::timeout, [&] {
        good->sendMessage(test::peer::ping());
        ++pings;
    });
    pinging.start(100);
    const auto connected = [&] {
        return int(
            std::count_if(hostile.cbegin(), hostile.cend(), [](const auto& p) { return p->isConnected(); }));
    };
    ASSERT_TRUE(waitUntil([&] { return connected() < filling || !good->isConnected(); }, 30000));
    const int seen = pings;
    EXPECT_TRUE(waitUntil([&] { return pings >= seen + 5 || !good->isConnected(); }));

    EXPECT_TRUE(good->isConnected());
    ASSERT_TRUE(client->node(robotId));
    EXPECT_EQ(client->node(robotId)->name(), QStringLiteral("Remote Bot"));
    EXPECT_EQ(connected(), filling - 1);
    EXPECT_LE(budget->held(), room);
    EXPECT_EQ(log.count("goodhost.local"), 0) << log.messages().join('\n').toStdString();
    const QStringList gaveWay = log.messages().filter(QStringLiteral("held the most"));
    ASSERT_EQ(gaveWay.size(), 1) << log.messages().join('\n').toStdString();
    EXPECT_TRUE(gaveWay[0].contains(QStringLiteral("hostile-"))) << gaveWay[0].toStdString();
    EXPECT_EQ(log.categoriesOf("held the most"), QStringList{"rovix.dmclient.limits"});
    const Request lock = client->node(robotId)->lock();
    EXPECT_TRUE(waitUntil([&] { return lock.isFinished(); }));
    EXPECT_FALSE(lock.isCanceled());
}

const Neighbourhood kNeighbourhoods[] = {
    {"on_another_computer", "10.77.1.2", "10.77.1.", false},
    {"on_this_computer", "127.0.0.1", "127.0.0.", true},
};

INSTANTIATE_TEST_SUITE_P(Peers, UnfinishedFramesBeside, ::testing::ValuesIn(kNeighbourhoods),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
