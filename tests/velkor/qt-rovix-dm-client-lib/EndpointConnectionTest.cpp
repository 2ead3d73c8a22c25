// The endpoint's connection: handshake, framing, health and loss.
#include "ClientMessages.h"
#include "EndpointFixture.h"
#include "Frame.h"
#include "MessageCapture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>

using namespace tovra;
using tovra::test::DeviceManagerPeer;
namespace peer = tovra::test::peer;

namespace {

// With no password set, the handshake must carry no fields at all: vtable offsets 4 to 18 in steps
// of 2 are the first eight field slots, and each is checked absent.
TEST_F(EndpointFixture, HandshakeWithoutPasswordIsAnEmptyTable)
{
    connectEndpoint();
    const auto& hello = peer.frames().first();
    ASSERT_EQ(hello.type, fb::AnyMessage_ConnectionHandshake);
    // Cast to the generic flatbuffers Table so fields can be probed by vtable offset without
    // naming them.
    const auto* table = reinterpret_cast<const flatbuffers::Table*>(hello.table<fb::ConnectionHandshake>());
    ASSERT_NE(table, nullptr);
    for (flatbuffers::voffset_t slot = 4; slot <= 18; slot += 2)
        EXPECT_FALSE(table->CheckField(slot)) << slot;
}

// Setting the password before connecting and receiving a new one in the reply each emit
// passwordChanged, and both come before handshakeCompleted.
TEST_F(EndpointFixture, HandshakeReplySetsTheConnectionsIdentity)
{
    const QUuid managerId = QUuid::createUuid();
    peer.setHandshakeReply({managerId, true, 8597, QString("changed")});
    QStringList order;
    // Built by hand rather than through connectEndpoint so the slots are connected before any
    // traffic flows.
    auto* socket = new QTcpSocket;
    endpoint = std::make_shared<Endpoint>(socket, QStringLiteral("127.0.0.1"));
    // Each signal appends its name, giving the order in which they fired.
    QObject::connect(endpoint.get(), &Endpoint::passwordChanged, [&] { order << "password"; });
    QObject::connect(endpoint.get(), &Endpoint::handshakeCompleted, [&](QUuid id) {
        order << "handshake";
        EXPECT_EQ(id, managerId);
    });
    endpoint->setPassword("first");
    socket->connectToHost(peer.address(), peer.port());
    ASSERT_TRUE(waitUntil([&] { return order.contains("handshake"); }));

    // The first "password" comes from setPassword("first") and the second from the reply's
    // "changed".
    EXPECT_EQ(order, (QStringList{"password", "password", "handshake"}));
    EXPECT_EQ(peer.frames().first().as<fb::ConnectionHandshakeT>()->password, "first");
    // Comes from the reply's true flag: the bare reply in the next test leaves it false on the
    // same loopback address.
    EXPECT_TRUE(endpoint->isLocalhostPeer());
    EXPECT_EQ(endpoint->deviceManagerId(), managerId);
    EXPECT_EQ(endpoint->password(), QByteArray("changed"));
    // The reply's port 8597 with the host name forms the websocket URL, while the TCP URL uses the
    // peer's own listening port.
    EXPECT_EQ(endpoint->websocketConnectionUrl(), QUrl("ws://127.0.0.1:8597"));
    EXPECT_EQ(endpoint->tcpConnectionUrl(), QUrl(QString("tcp://127.0.0.1:%1").arg(peer.port())));
    EXPECT_EQ(endpoint->hostName(), "127.0.0.1");
}

// A default reply, with no id, password, flag or port, clears what the client held: the password
// "secret" does not survive it.
TEST_F(EndpointFixture, BareHandshakeReplyClearsIdAndPassword)
{
    peer.setHandshakeReply({});
    connectEndpoint("secret");
    EXPECT_TRUE(endpoint->deviceManagerId().isNull());
    EXPECT_TRUE(endpoint->password().isEmpty());
    EXPECT_FALSE(endpoint->isLocalhostPeer());
    EXPECT_TRUE(endpoint->websocketConnectionUrl().isEmpty());
    endpoint->setWebSocketMatchingPort(9000);
    EXPECT_EQ(endpoint->websocketConnectionUrl(), QUrl("ws://127.0.0.1:9000"));
}

// The client's and the reply's passwords share the marker Pa55word, so one substring search over
// every captured line covers both.
TEST_F(EndpointFixture, PasswordsNeverReachTheLog)
{
    MessageCapture log;
    peer.setHandshakeReply({QUuid::createUuid(), true, 1, QString("reply-Pa55word")});
    connectEndpoint("client-Pa55word");
    endpoint->lock(QUuid::createUuid());
    // Waiting for the lock's answer ensures the handshake and a request have both been logged
    // before the lines are checked.
    ASSERT_TRUE(waitUntil([&] { return endpoint->pendingRequestCount() == 0; }));
    // An empty log would pass the loop trivially, so some output is required.
    ASSERT_FALSE(log.messages().isEmpty());
    for (const QString& line : log.messages()) {
        EXPECT_FALSE(line.contains("Pa55word")) << line.toStdString();
    }
}

// Byte streams from a peer and what the endpoint makes of them.
struct StreamCase
{
    const char* name;
    // Built on demand, from the peer's own encoder.
    std::function<QByteArray()> bytes;
    int pieceSize; // 0: one write
    int messages;  // pings handed on
    int warnings;  // "Invalid incomming message"
};

std::ostream& operator<<(std::ostream& os, const StreamCase& c)
{
    return os << c.name;
}

// One complete Ping, framed as the peer sends it; most stream cases are built from it.
QByteArray pingFrame()
{
    return DeviceManagerPeer::frame(peer::payload(peer::ping()));
}

// In each case every good ping must be handed on, and each bad frame must cost one warning, while
// the connection stays up.
const StreamCase kStreams[] = {
    {"two_frames_in_one_write", [] { return pingFrame() + pingFrame(); }, 0, 2, 0},
    {"frame_in_one_byte_pieces", [] { return pingFrame(); }, 1, 1, 0},
    {"length_split_across_writes", [] { return pingFrame() + pingFrame(); }, 2, 2, 0},
    {"bad_frame_between_good_ones",
     [] { return pingFrame() + DeviceManagerPeer::frame(QByteArray(12, '\x7f')) + pingFrame(); }, 0, 2, 1},
    {"empty_frame_between_good_ones", [] { return pingFrame() + frame::header(0) + pingFrame(); }, 0, 2, 1},
    {"unknown_tag_between_good_ones",
     [] {
         // The unknown tag, carried with no table, must cost one warning while the pings around it
         // still pass.
         return pingFrame() + DeviceManagerPeer::frame(peer::withoutTable(fb::AnyMessage(36))) + pingFrame();
     },
     0, 2, 1},
};

// Runs HandsOnEveryGoodFrameAndWarnsOncePerBadOne once for each kStreams case.
class EndpointStream : public EndpointFixture, public ::testing::WithParamInterface<StreamCase>
{};

TEST_P(EndpointStream, HandsOnEveryGoodFrameAndWarnsOncePerBadOne)
{
    const StreamCase& c = GetParam();
    connectEndpoint();
    int pings = 0;
    // Every message reaching onMessage must be a ping, so a bad frame that got handed on would
    // fail here.
    QObject::connect(endpoint.get(), &Endpoint::onMessage, [&](const fb_message_ptr& msg) {
        EXPECT_EQ(msg.type(), fb::AnyMessage_Ping);
        ++pings;
    });
    // Capture starts after the handshake, so only warnings caused by this stream are counted.
    MessageCapture log;
    // pieceSize 1 writes byte by byte; 2 splits the length header itself across writes.
    if (c.pieceSize > 0)
        peer.sendInPieces(c.bytes(), c.pieceSize);
    else
        peer.sendRaw(c.bytes());
    ASSERT_TRUE(waitUntil([&] { return pings >= c.messages; }));
    // A short extra wait lets any surplus message or warning appear, so a count above the expected
    // one is caught.
    waitUntil([] { return false; }, 30);
    EXPECT_EQ(pings, c.messages);
    EXPECT_EQ(log.count("Invalid incomming message"), c.warnings);
    // A bad frame costs a warning, not the connection.
    EXPECT_TRUE(peer.isConnected());
}

INSTANTIATE_TEST_SUITE_P(Streams, EndpointStream, ::testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

// Three frames in one write must not all be read at once: each message posts a queued marker, so
// the markers show where each event-loop pass ends.
TEST_F(EndpointFixture, ReadsOneMessagePerPassOfTheEventLoop)
{
    connectEndpoint();
    QStringList order;
    QObject::connect(endpoint.get(), &Endpoint::onMessage, [&](const fb_message_ptr&) {
        order << "message";
        // Posted now, so it runs before any message read in a later pass.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { order << "pass"; }, Qt::QueuedConnection);
    });
    peer.sendRaw(pingFrame() + pingFrame() + pingFrame());
    ASSERT_TRUE(waitUntil([&] { return order.size() >= 6; }));
    // Reading all three in one pass would give three messages followed by three passes.
    EXPECT_EQ(order, (QStringList{"message", "pass", "message", "pass", "message", "pass"}));
}

// The same rule must hold when more bytes land during the burst; the two extra frames are sent
// from inside the first handler.
TEST_F(EndpointFixture, DataArrivingMidBurstKeepsOneMessagePerPass)
{
    connectEndpoint();
    QStringList order;
    int messages = 0;
    QObject::connect(endpoint.get(), &Endpoint::onMessage, [&](const fb_message_ptr&) {
        order << "message";
        // More data reaches the socket while the burst is being read.
        if (++messages == 1)
            peer.sendRaw(pingFrame() + pingFrame());
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { order << "pass"; }, Qt::QueuedConnection);
    });
    // Two frames now; the first handler adds two more, four in total.
    peer.sendRaw(pingFrame() + pingFrame());
    // Four messages, each posting one pass: eight entries are all there is.
    ASSERT_TRUE(waitUntil([&] { return order.size() >= 8; }));
    // Strict alternation of message and pass, four times.
    QStringList expected;
    for (int i = 0; i < 4; ++i)
        expected << "message"
                 << "pass";
    EXPECT_EQ(order, expected);
}

// Frames of the given program sizes, as the endpoint hands them on.
QVector<QByteArray> programFrames(const QVector<int>& sizes)
{
    // Payloads, not frames: CompileAndLoadCodeOnVM messages with ids 1, 2, ... and programs of 'k'
    // of the given sizes, so each payload differs from the others.
    QVector<QByteArray> payloads;
    for (int size : sizes)
        payloads << peer::payload(messages::compileAndLoadCodeOnVM(
            uint32_t(payloads.size() + 1), QUuid::createUuid(), QByteArray(size, 'k'),
            fb::ProgrammingLanguage_Velkor, fb::CompilationOptions_NoOption));
    return payloads;
}

// One write larger than what the socket reads at a time: frames straddle the
// reads at varied offsets, and one frame is longer than several reads.
TEST_F(EndpointFixture, FramesAcrossSocketReadsArriveWholeAndInOrder)
{
    connectEndpoint();
    QVector<int> sizes;
    // Sizes 1000, 1097, 1194, ... up to 1000 + 59·97 = 6723 bytes, so frame boundaries fall at
    // varied offsets within the reader's blocks.
    for (int i = 0; i < 60; ++i)
        sizes << 1000 + i * 97;
    // Inserted at index 30: a frame of five blocks plus 3 bytes, which takes more than five reads.
    sizes.insert(30, int(FrameReader::kBlockBytes) * 5 + 3);
    const QVector<QByteArray> sent = programFrames(sizes);
    QByteArray stream;
    for (const QByteArray& payload : sent)
        stream += DeviceManagerPeer::frame(payload);
    QVector<QByteArray> received;
    QObject::connect(endpoint.get(), &Endpoint::onMessage, [&](const fb_message_ptr& msg) {
        // The handed-on bytes are the payload without its header, so they compare directly with
        // what was sent.
        received << QByteArray(reinterpret_cast<const char*>(msg.bytes().data()), int(msg.bytes().size()));
    });
    peer.sendRaw(stream);
    // A long timeout, since the stream runs to well over 200 KB.
    ASSERT_TRUE(waitUntil([&] { return received.size() >= sent.size(); }, 20000));
    // QVector equality compares every payload in order, so a lost, split or reordered frame fails.
    EXPECT_TRUE(received == sent);
}

// A header announcing one byte more than kMaxPayloadSize must drop the connection, log once and
// cancel pending requests, without waiting for the payload.
TEST_F(EndpointFixture, OversizedLengthDropsTheConnection)
{
    connectEndpoint();
    const Request pending = endpoint->lock(QUuid::createUuid());
    // With no answer the lock stays pending, so its cancellation shows that the drop ended it.
    peer.setReply(fb::AnyMessage_LockNode, test::PeerReply::none());
    bool lost = false;
    QObject::connect(endpoint.get(), &Endpoint::disconnected, [&] { lost = true; });
    MessageCapture log;
    // Only 64 bytes follow the header; the length alone must trigger the drop.
    peer.sendRaw(frame::header(frame::kMaxPayloadSize + 1) + QByteArray(64, '\0'));
    ASSERT_TRUE(waitUntil([&] { return lost; }));
    EXPECT_EQ(log.count("exceeds the limit"), 1);
    EXPECT_TRUE(pending.isCanceled());
    EXPECT_TRUE(waitUntil([&] { return !peer.isConnected(); }));
}

// A frame that has begun to arrive must be whole in time, whatever part of
// it came: the connection ends with one warning and its requests end
// canceled.
struct HalfFrame
{
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    QByteArray (*bytes)();
};

std::ostream& operator<<(std::ostream& os, const HalfFrame& c)
{
    return os << c.name;
}

class FrameDeadline : public EndpointFixture, public ::testing::WithParamInterface<HalfFrame>
{};

// Passed to setFrameDeadline in the tests below that depend on it.
constexpr int kFrameDeadlineMs = 300;

TEST_P(FrameDeadline, EndsTheConnectionOfAFrameNotWholeInTime)
{
    connectEndpoint();
    endpoint->setFrameDeadline(kFrameDeadlineMs);
    // With no answer the lock stays pending, so its cancellation shows that the deadline ended the
    // connection.
    peer.setReply(fb::AnyMessage_LockNode, test::PeerReply::none());
    const Request pending = endpoint->lock(QUuid::createUuid());
    bool lost = false;
    QObject::connect(endpoint.get(), &Endpoint::disconnected, [&] { lost = true; });
    MessageCapture log;
    QElapsedTimer sent;
    sent.start();
    peer.sendRaw(GetParam().bytes());
    // Up to 20 deadlines, 6 s, are allowed for the drop.
    ASSERT_TRUE(waitUntil([&] { return lost; }, 20 * kFrameDeadlineMs));
    // Not before its time (a timer may fire a little early).
    EXPECT_GE(sent.elapsed(), kFrameDeadlineMs * 9 / 10);
    EXPECT_EQ(log.count("did not arrive whole"), 1);
    EXPECT_TRUE(pending.isCanceled());
    EXPECT_TRUE(waitUntil([&] { return !peer.isConnected(); }));
}

// Each case stops at a different point of a frame: inside the header, after a header announcing
// the largest frame, one byte short, and after a whole frame. In the last case the first frame
// completes, and the deadline must then run for the partial second one.
const HalfFrame kHalfFrames[] = {
    {"part_of_a_header", [] { return pingFrame().left(2); }},
    {"a_header_of_the_largest_frame", [] { return frame::header(frame::kMaxPayloadSize); }},
    {"all_but_the_last_byte", [] { return pingFrame().chopped(1); }},
    {"a_whole_frame_then_part_of_the_next", [] { return pingFrame() + pingFrame().left(5); }},
};

INSTANTIATE_TEST_SUITE_P(Parts, FrameDeadline, ::testing::ValuesIn(kHalfFrames),
                         [](const auto& info) { return std::string(info.param.name); });

// The time counts for each frame anew: frames that each arrive whole in
// time are all read, however long the stream of them takes.
TEST_F(EndpointFixture, FramesEachWholeInTimeAreReadHoweverLongTheirStreamTakes)
{
    connectEndpoint();
    endpoint->setFrameDeadline(kFrameDeadlineMs);
    int received = 0;
    QObject::connect(endpoint.get(), &Endpoint::onMessage, [&](const fb_message_ptr&) { ++received; });
    const QByteArray ping = pingFrame();
    constexpr int kFrames = 4;
    QByteArray stream;
    for (int i = 0; i < kFrames; ++i)
        stream += ping;
    // Each frame takes at most three pieces; the stream takes twice the
    // deadline.
    const int piece = ping.size() / 2;
    // Ceiling division: for a frame of n bytes and a piece of n/2, four frames make 8 pieces, or 9
    // when n is odd.
    const int pieces = (stream.size() + piece - 1) / piece;
    // The 600 ms is spread over all pieces, e.g. 75 ms each for 8 pieces, so the stream outlasts
    // one deadline while no single frame takes more than about three pieces.
    peer.sendInPieces(stream, piece, 2 * kFrameDeadlineMs / pieces);
    ASSERT_TRUE(waitUntil([&] { return received == kFrames; }, 20 * kFrameDeadlineMs));
    EXPECT_TRUE(peer.isConnected());
    EXPECT_FALSE(endpoint->isClosed());
}

// On an in-memory QBuffer each readNext call returns one result: Message, then Invalid for the
// empty frame, Message again, then NeedMore for a header whose payload has not arrived.
TEST(FrameReader, CutsAStreamIntoFrames)
{
    const QByteArray ping = peer::payload(peer::ping());
    QByteArray stream = DeviceManagerPeer::frame(ping) + frame::header(0) + DeviceManagerPeer::frame(ping);
    stream += frame::header(frame::kMaxPayloadSize); // announced, not yet arrived
    QBuffer device(&stream);
    device.open(QIODevice::ReadOnly);
    FrameReader reader(&device);
    fb_message_ptr msg;
    EXPECT_EQ(reader.readNext(msg), FrameReader::Status::Message);
    EXPECT_EQ(msg.type(), fb::AnyMessage_Ping);
    EXPECT_EQ(reader.readNext(msg), FrameReader::Status::Invalid);
    EXPECT_EQ(reader.readNext(msg), FrameReader::Status::Message);
    EXPECT_EQ(reader.readNext(msg), FrameReader::Status::NeedMore);
    // NeedMore keeps the announced length, here the largest allowed.
    EXPECT_EQ(reader.pendingLength(), frame::kMaxPayloadSize);

    // A fresh reader, because a length one past the limit must be refused as Oversized before any
    // payload.
    QByteArray tooLong = frame::header(frame::kMaxPayloadSize + 1);
    QBuffer second(&tooLong);
    second.open(QIODevice::ReadOnly);
    FrameReader overflow(&second);
    EXPECT_EQ(overflow.readNext(msg), FrameReader::Status::Oversized);
}

// Three unanswered locks, then a close from the peer: disconnected comes first, then each
// request's finished and canceled in ascending id order, 1 + 3·2 = 7 entries.
TEST_F(EndpointFixture, LosingTheConnectionCancelsPendingRequestsInIdOrder)
{
    connectEndpoint();
    peer.setReply(fb::AnyMessage_LockNode, test::PeerReply::none());
    QStringList order;
    QObject::connect(endpoint.get(), &Endpoint::disconnected, [&] { order << "disconnected"; });
    std::vector<Request> requests;
    for (int i = 0; i < 3; ++i) {
        requests.push_back(endpoint->lock(QUuid::createUuid()));
        const QString id = QString::number(requests.back().id());
        auto* data = requests.back().data().get();
        QObject::connect(data, &detail::RequestDataBase::finished,
                         [&order, id] { order << "finished " + id; });
        QObject::connect(data, &detail::RequestDataBase::canceled,
                         [&order, id] { order << "canceled " + id; });
    }
    // The handshake plus the three locks, so every lock was sent before the close.
    ASSERT_TRUE(peer.waitForFrames(4));
    peer.close();
    ASSERT_TRUE(waitUntil([&] { return order.size() >= 7; }));

    // Ids need not be handed out in ascending order, so the expected order is built from the
    // sorted ids.
    std::sort(requests.begin(), requests.end(),
              [](const Request& a, const Request& b) { return a.id() < b.id(); });
    QStringList expected{"disconnected"};
    for (const Request& r : requests)
        expected << "finished " + QString::number(r.id()) << "canceled " + QString::number(r.id());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(endpoint->pendingRequestCount(), 0u);
}

// Requests filed from a canceled slot while pending requests are being ended must still end
// canceled, whether their ids sort before or after the one being ended.
TEST_F(EndpointFixture, RequestsFiledWhileCancellingStillEnd)
{
    connectEndpoint();
    peer.setReply(fb::AnyMessage_LockNode, test::PeerReply::none());
    const Request first = endpoint->lock(QUuid::createUuid());
    // Filed by a slot in the middle of the walk over the pending requests;
    // with random ids some sort before and some after the one being ended.
    std::vector<Request> filedLater;
    QObject::connect(first.data().get(), &detail::RequestDataBase::canceled, [&] {
        for (int i = 0; i < 16; ++i)
            filedLater.push_back(endpoint->unlock(QUuid::createUuid()));
    });
    // The handshake plus the first lock.
    ASSERT_TRUE(peer.waitForFrames(2));
    peer.close();
    ASSERT_TRUE(waitUntil([&] { return first.isCanceled(); }));
    ASSERT_EQ(filedLater.size(), 16u);
    // Lets any queued work run before the endpoint is destroyed.
    waitUntil([] { return false; }, 30);
    // Destroying the endpoint is the last chance to end them; every one must be canceled by then.
    endpoint.reset();
    for (const Request& r : filedLater)
        EXPECT_TRUE(r.isCanceled()) << r.id();
}

// A peer that has never sent anything is not reported however long it stays silent; once it has
// sent a ping, its silence is reported, and reported repeatedly.
TEST_F(EndpointFixture, SilentManagerIsReportedOnlyAfterItSpoke)
{
    peer.setAnswersHandshake(false);
    // No handshake wait, since this peer sends no handshake reply.
    connectEndpoint(QByteArray(), false);
    endpoint->setHealthCheckIntervals(10, 40);
    MessageCapture log;
    // 120 ms of silence before the peer has spoken.
    waitUntil([] { return false; }, 120);
    EXPECT_EQ(log.count("Connection timed out"), 0);

    peer.sendMessage(peer::ping());
    // Two or more reports show the warning repeats rather than ending the connection.
    ASSERT_TRUE(waitUntil([&] { return log.count("Connection timed out") >= 2; }));
    // Only a warning: the connection and its requests stay.
    EXPECT_TRUE(peer.isConnected());
}

// Releasing the endpoint cancels a pending request right away, without a pass of the event loop.
TEST_F(EndpointFixture, DestroyingTheEndpointCancelsItsRequests)
{
    connectEndpoint();
    peer.setReply(fb::AnyMessage_UnlockNode, test::PeerReply::none());
    const Request pending = endpoint->unlock(QUuid::createUuid());
    endpoint.reset();
    EXPECT_TRUE(pending.isCanceled());
}

} // namespace
