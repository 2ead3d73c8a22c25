#include "ClientMessages.h"
#include "Frame.h"
#include "NamedValues.h"
#include "PeerChecks.h"
#include "RawPeer.h"
#include "SimulatorProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <flatbuffers/flexbuffers.h>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

using namespace tovra;

namespace {

const QUuid kRobot("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}");

// Must match the simulator's bounds.
constexpr int kHandshakeDeadlineMs = 5000;
constexpr int kMaxPendingHandshakes = 32;
constexpr int kMaxClientsPerAddress = 32;

// Other loopback addresses than the usual one: other computers, as far as
// the simulator can tell apart.
const QHostAddress kSecondAddress("127.0.0.2");
const QHostAddress kThirdAddress("127.0.0.3");

tagged_detached_flatbuffer requestListOfNodes()
{
    auto builder = makeMessageBuilder();
    return wrap_fb(builder, fb::CreateRequestListOfNodes(builder));
}

// SetVariables with one variable whose value is the given FlexBuffer.
tagged_detached_flatbuffer setRawVariable(uint32_t requestId, const QUuid& id,
                                          const std::vector<uint8_t>& value)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, id);
    std::vector<flatbuffers::Offset<fb::NamedValue>> entries{
        fb::CreateNamedValue(builder, builder.CreateString("big"), builder.CreateVector(value))};
    return wrap_fb(builder, fb::CreateSetVariables(builder, requestId, node, builder.CreateVector(entries)));
}

tagged_detached_flatbuffer scratchpad(uint32_t requestId, const QUuid& padId, const QByteArray& text)
{
    auto builder = makeMessageBuilder();
    const auto pad = serializeUuid(builder, padId);
    const auto node = serializeUuid(builder, kRobot);
    const auto body = builder.CreateString(text.constData(), size_t(text.size()));
    return wrap_fb(builder, fb::CreateScratchpadUpdate(builder, requestId, pad, 0, node,
                                                       fb::ProgrammingLanguage_Velkor, body));
}

// The most memory the process has held, in KiB (0 when unknown).
qint64 peakMemoryKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// The next answer to a request (completion or error), skipping the rest.
fb_message_ptr answer(RawPeer& peer)
{
    for (;;) {
        fb_message_ptr message = peer.next();
        if (!message || message.type() == fb::AnyMessage_RequestCompleted ||
            message.type() == fb::AnyMessage_Error)
            return message;
    }
}

class SimulatorBounds : public ::testing::Test
{
protected:
    // Further options of the simulator.
    virtual QStringList bounds() const { return {}; }

    void SetUp() override
    {
        ASSERT_TRUE(simulator.start(QStringList{"--robot", kRobot.toString()} + bounds()));
        // A well-behaved client that holds the robot throughout.
        ASSERT_TRUE(owner.connectTo(simulator.port()) && owner.handshake());
        owner.send(messages::lockNode(1, kRobot));
        ASSERT_EQ(completedId(owner.next()), 1u);
    }

    // The owner still has its robot and gets its answers.
    void expectOwnerServed(uint32_t requestId)
    {
        owner.send(requestListOfNodes());
        const fb_message_ptr nodeList = owner.nextOf(fb::AnyMessage_NodesChanged);
        const fb::Node* node = nodeIn(nodeList, kRobot);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->status(), fb::NodeStatus_Ready);
        owner.send(messages::setVMExecutionState(requestId, kRobot, fb::VMExecutionStateCommand_Run));
        EXPECT_EQ(completedId(owner.nextOf(fb::AnyMessage_RequestCompleted)), requestId);
    }

    SimulatorProcess simulator;
    RawPeer owner;
};

// A client that asks and never reads would make the simulator queue its
// answers without end: it is dropped instead.
TEST_F(SimulatorBounds, ClientThatDoesNotReadIsDropped)
{
    RawPeer reader;
    ASSERT_TRUE(reader.connectTo(simulator.port()) && reader.handshake());
    reader.send(requestListOfNodes());
    const QUuid group =
        uuidFromNodeId(nodeIn(reader.nextOf(fb::AnyMessage_NodesChanged), kRobot)->group_id());
    reader.send(messages::watchNode(2, kRobot, fb::WatchFlags_SharedVariables));
    ASSERT_EQ(completedId(reader.nextOf(fb::AnyMessage_RequestCompleted)), 2u);
    reader.stopReading();
    const VariableMap large{{"text", RovixVariable(QVariant(QString(20000, 'x')))}};
    // About 40 KiB of answers each; far beyond the bound long before the end.
    int sent = 0;
    for (; sent < 4000 && reader.isConnected(); ++sent)
        reader.send(messages::setVariables(uint32_t(100 + sent), group, large));
    EXPECT_FALSE(reader.isConnected()) << "still connected after " << sent << " requests";
    expectOwnerServed(3);
}

// Before its handshake a client may send only a small frame, and only for
// a while.
TEST_F(SimulatorBounds, UnauthenticatedPeersAreBoundedInSizeAndTime)
{
    RawPeer large;
    ASSERT_TRUE(large.connectTo(simulator.port()));
    large.sendRaw(frame::header(frame::kMaxPayloadSize - 1) + QByteArray(1024, 'x'));
    EXPECT_TRUE(large.closedByPeer(kHandshakeDeadlineMs / 2));

    RawPeer idle;
    ASSERT_TRUE(idle.connectTo(simulator.port()));
    const QDeadlineTimer tooLate(kHandshakeDeadlineMs + 10000);
    EXPECT_TRUE(idle.closedByPeer(int(tooLate.remainingTime())));
    EXPECT_FALSE(tooLate.hasExpired());
    expectOwnerServed(4);
}

// Many connections that never complete their handshake: the oldest go, and
// a new client gets in at once rather than after the deadline. One that
// another address opened before them, and is still handshaking, stays.
TEST_F(SimulatorBounds, IdleConnectionsDoNotCrowdOutClients)
{
    RawPeer early;
    ASSERT_TRUE(early.connectTo(simulator.port(), kSecondAddress));
    constexpr int kIdle = 300;
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < kIdle; ++i) {
        idle.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(idle.back()->connectTo(simulator.port()));
    }
    EXPECT_TRUE(early.handshake());
    RawPeer client;
    ASSERT_TRUE(client.connectTo(simulator.port()));
    client.send(messages::connectionHandshake(QByteArray()));
    EXPECT_EQ(client.next(kHandshakeDeadlineMs / 2).type(), fb::AnyMessage_ConnectionHandshake);
    EXPECT_TRUE(idle.front()->closedByPeer(kHandshakeDeadlineMs / 2));
    int open = 0;
    for (const auto& peer : idle)
        open += peer->closedByPeer(0) ? 0 : 1;
    EXPECT_LE(open, kMaxPendingHandshakes);
    expectOwnerServed(5);
}

// One peer that signs in again and again, as a program of this computer or
// as another computer that has the password.
class SimulatorFlood : public ::testing::TestWithParam<bool>
{
protected:
    QByteArray password() const { return GetParam() ? QByteArray("class password") : QByteArray(); }
    void SetUp() override
    {
        QStringList options{"--robot", kRobot.toString()};
        if (GetParam())
            options << "--treat-loopback-as-remote"
                    << "--password" << QString::fromUtf8(password());
        ASSERT_TRUE(simulator.start(options));
    }
    SimulatorProcess simulator;
};

// Past the bound of its address the peer is refused; every client already
// in stays, whether it shares that address (as the launcher shares
// loopback with every local program) or not, and another address still
// gets in.
TEST_P(SimulatorFlood, OneAddressPushesOutNoOtherClient)
{
    RawPeer sameAddress, otherAddress;
    ASSERT_TRUE(sameAddress.connectTo(simulator.port()) && sameAddress.handshake(password()));
    ASSERT_TRUE(otherAddress.connectTo(simulator.port(), kSecondAddress) &&
                otherAddress.handshake(password()));

    // More than the whole table, each fresher than the clients above.
    constexpr int kFlood = 300;
    std::vector<std::unique_ptr<RawPeer>> flood;
    int admitted = 0;
    for (int i = 0; i < kFlood; ++i) {
        flood.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(flood.back()->connectTo(simulator.port()));
        if (flood.back()->handshake(password())) {
            ++admitted;
            flood.back()->send(requestListOfNodes());
        }
    }
    EXPECT_EQ(admitted, kMaxClientsPerAddress - 1) << "one place of the address is the first client's";

    for (RawPeer* client : {&sameAddress, &otherAddress}) {
        ASSERT_FALSE(client->closedByPeer(0));
        client->send(requestListOfNodes());
        EXPECT_TRUE(nodeIn(client->nextOf(fb::AnyMessage_NodesChanged), kRobot));
    }
    RawPeer newcomer;
    ASSERT_TRUE(newcomer.connectTo(simulator.port(), kThirdAddress));
    EXPECT_TRUE(newcomer.handshake(password()));
}

INSTANTIATE_TEST_SUITE_P(, SimulatorFlood, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "RemoteWithPassword" : "Local");
                         });

// Small bounds on authenticated clients, so that a few show them.
class SimulatorSmallBounds : public SimulatorBounds
{
protected:
    static constexpr int kMaxClients = 4;
    static constexpr int kUnfinishedBytes = 1024 * 1024;
    QStringList bounds() const override
    {
        return {"--max-clients", QString::number(kMaxClients), "--max-unfinished-frame-bytes",
                QString::number(kUnfinishedBytes)};
    }
};

// Authenticated clients that each send most of a large frame and stop:
// what they make the simulator hold is bounded in all.
TEST_F(SimulatorSmallBounds, UnfinishedFramesAreBoundedInAll)
{
    constexpr int kPeers = kMaxClients - 1; // with the owner, a full table
    constexpr int kEach = 400 * 1024;
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < kPeers; ++i) {
        peers.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(peers.back()->connectTo(simulator.port()) && peers.back()->handshake());
        peers.back()->sendRaw(frame::header(512 * 1024) + QByteArray(kEach, 'x'));
    }
    EXPECT_TRUE(atMostOpen(peers, kUnfinishedBytes / kEach, 10000));
    expectOwnerServed(6);
}

// A frame that does not arrive whole in time ends its client; time
// between whole frames does not count.
class SimulatorQuickFrames : public SimulatorBounds
{
protected:
    QStringList bounds() const override { return {"--frame-deadline-ms", "300"}; }
};

TEST_F(SimulatorQuickFrames, AFrameMustArriveWholeInTime)
{
    RawPeer slow;
    ASSERT_TRUE(slow.connectTo(simulator.port()) && slow.handshake());
    slow.sendRaw(frame::header(64) + QByteArray(10, 'x'));
    EXPECT_TRUE(slow.closedByPeer(10000));
    // The owner has been quiet since before the slow frame began.
    expectOwnerServed(2);
}

// A client that is in is never dropped for a new one: on a full table, a
// new client takes the place of a connection still in its handshake, or
// is refused until a place is free.
TEST_F(SimulatorSmallBounds, AFullTableKeepsItsClients)
{
    std::vector<std::unique_ptr<RawPeer>> others;
    for (int i = 0; i < kMaxClients - 2; ++i) {
        others.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(others.back()->connectTo(simulator.port()) && others.back()->handshake());
    }
    RawPeer handshaking;
    ASSERT_TRUE(handshaking.connectTo(simulator.port()));
    RawPeer newcomer;
    ASSERT_TRUE(newcomer.connectTo(simulator.port()));
    EXPECT_TRUE(newcomer.handshake());
    EXPECT_TRUE(handshaking.closedByPeer());

    RawPeer refused;
    ASSERT_TRUE(refused.connectTo(simulator.port()));
    EXPECT_FALSE(refused.handshake());
    EXPECT_TRUE(refused.closedByPeer());
    for (const auto& other : others)
        EXPECT_FALSE(other->closedByPeer(0));
    EXPECT_FALSE(newcomer.closedByPeer(0));
    expectOwnerServed(7);

    // A client that leaves frees its place.
    others.front()->close();
    const QDeadlineTimer deadline(10000);
    bool admitted = false;
    while (!admitted && !deadline.hasExpired()) {
        RawPeer later;
        admitted = later.connectTo(simulator.port()) && later.handshake();
        if (!admitted)
            QThread::msleep(20);
    }
    EXPECT_TRUE(admitted);
    expectOwnerServed(8);
}

// With few files allowed, the simulator takes no more clients than it has
// descriptors for, and a new client still gets in.
TEST(SimulatorFileLimit, ClientsGetInDespiteAFewFilesAllowed)
{
    SimulatorProcess simulator;
    simulator.runUnder({"prlimit", "--nofile=32", "--"});
    ASSERT_TRUE(simulator.start({"--robot", kRobot.toString()}));
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(idle.back()->connectTo(simulator.port()));
    }
    RawPeer client;
    ASSERT_TRUE(client.connectTo(simulator.port()));
    client.send(messages::connectionHandshake(QByteArray()));
    EXPECT_EQ(client.next(kHandshakeDeadlineMs / 2).type(), fb::AnyMessage_ConnectionHandshake);
    client.send(messages::lockNode(1, kRobot));
    EXPECT_EQ(completedId(answer(client)), 1u);
}

// What a client asks the simulator to keep is bounded, so that every robot
// list and every answer stays within the frame limit.
TEST_F(SimulatorBounds, StoredStateIsBounded)
{
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()) && peer.handshake());
    const QUuid group = uuidFromNodeId(nodeIn(
                                           [&] {
                                               peer.send(requestListOfNodes());
                                               return peer.nextOf(fb::AnyMessage_NodesChanged);
                                           }(),
                                           kRobot)
                                           ->group_id());

    // A name of a megabyte would go into every robot list.
    peer.send(messages::renameNode(10, kRobot, QString(1024 * 1024, 'n')));
    EXPECT_EQ(errorOf(answer(peer), 10), fb::ErrorType_NodeBusy); // the owner holds it
    owner.send(messages::renameNode(11, kRobot, QString(1024 * 1024, 'n')));
    EXPECT_EQ(errorOf(answer(owner), 11), fb::ErrorType_UnknownError);
    owner.send(messages::renameNode(12, kRobot, "Blue"));
    EXPECT_EQ(completedId(answer(owner)), 12u);

    // One string referred to many times: small on the wire, huge decoded.
    flexbuffers::Builder flex(1024, flexbuffers::BUILDER_FLAG_SHARE_KEYS_AND_STRINGS);
    const std::string text(64 * 1024, 's');
    flex.Vector([&] {
        for (int i = 0; i < 4000; ++i)
            flex.String(text);
    });
    flex.Finish();
    ASSERT_LT(flex.GetBuffer().size(), 200u * 1024u);
    peer.send(setRawVariable(13, group, flex.GetBuffer()));
    EXPECT_EQ(errorOf(answer(peer), 13), fb::ErrorType_UnsupportedVariableType);
    // Refused before it was decoded: decoded, it would take half a gigabyte.
    const qint64 peak = peakMemoryKiB(simulator.process().processId());
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 200 * 1024);
    // Within the bounds it is kept, past them (in all) it is refused.
    const VariableMap half{{"a", RovixVariable(QVariant(QString(200 * 1024, 'a')))}};
    peer.send(messages::setVariables(14, group, half));
    EXPECT_EQ(completedId(answer(peer)), 14u);
    const VariableMap more{{"b", RovixVariable(QVariant(QString(400 * 1024, 'b')))}};
    peer.send(messages::setVariables(15, group, more));
    EXPECT_EQ(errorOf(answer(peer), 15), fb::ErrorType_UnsupportedVariableType);

    // Scratchpads: a bounded number per group, a bounded text each.
    uint32_t requestId = 100;
    int kept = 0;
    for (int i = 0; i < 40; ++i) {
        peer.send(scratchpad(++requestId, QUuid::createUuid(), "var a = 1"));
        kept += completedId(answer(peer)) == requestId ? 1 : 0;
    }
    EXPECT_EQ(kept, 32);
    peer.send(scratchpad(++requestId, QUuid::createUuid(), QByteArray(300 * 1024, 'p')));
    EXPECT_EQ(errorOf(answer(peer), requestId), fb::ErrorType_UnknownError);

    // Events and breakpoints, which are sent back to clients.
    QVector<EventDescription> events;
    for (int i = 0; i < 300; ++i)
        events.append(EventDescription{QStringLiteral("event%1").arg(i), 1});
    peer.send(messages::registerEvents(20, kRobot, events));
    EXPECT_EQ(errorOf(answer(peer), 20), fb::ErrorType_UnknownError);
    QVector<unsigned int> lines(5000);
    std::iota(lines.begin(), lines.end(), 1u);
    owner.send(messages::setBreakpoints(21, kRobot, lines));
    EXPECT_EQ(errorOf(answer(owner), 21), fb::ErrorType_UnknownError);

    // A newcomer still gets a robot list it can read, with the name kept.
    RawPeer newcomer;
    ASSERT_TRUE(newcomer.connectTo(simulator.port()));
    newcomer.send(messages::connectionHandshake(QByteArray()));
    const fb_message_ptr nodeList = newcomer.nextOf(fb::AnyMessage_NodesChanged);
    const fb::Node* node = nodeIn(nodeList, kRobot);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(toQString(node->name()), "Blue");
    expectOwnerServed(22);
}

} // namespace
