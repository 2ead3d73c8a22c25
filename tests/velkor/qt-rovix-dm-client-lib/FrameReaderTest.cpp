// Cutting a received byte stream into frames, however the bytes arrive.
#include "FrameReader.h"
#include "ClientMessages.h"
#include "DeviceManagerPeer.h"
#include "Frame.h"
#include "PeerMessages.h"
#include "TrickleDevice.h"
#include "UnfinishedFrameBudget.h"

#include <gtest/gtest.h>

using namespace tovra;
using tovra::test::DeviceManagerPeer;
namespace peer = tovra::test::peer;

namespace {

using Status = FrameReader::Status;

QByteArray pingFrame()
{
    return DeviceManagerPeer::frame(peer::payload(peer::ping()));
}

// A valid message longer than the reader's block.
QByteArray longPayload()
{
    const QByteArray program(int(FrameReader::kBlockBytes) * 2 + 17, 'p');
    return peer::payload(messages::compileAndLoadCodeOnVM(
        7, QUuid::createUuid(), program, fb::ProgrammingLanguage_Velkor, fb::CompilationOptions_NoOption));
}

// What the reader made of a stream: one entry per frame.
struct Outcome
{
    Status status;
    QByteArray payload; // of an accepted message
    bool operator==(const Outcome& o) const { return status == o.status && payload == o.payload; }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o)
{
    return os << int(o.status) << "/" << o.payload.size();
}

// Reads every frame the bytes appended so far complete.
void drain(FrameReader& reader, std::vector<Outcome>& out)
{
    for (;;) {
        fb_message_ptr msg;
        const Status status = reader.readNext(msg);
        if (status == Status::NeedMore)
            return;
        const auto& bytes = msg.bytes();
        out.push_back({status, QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()))});
        if (status == Status::Oversized)
            return;
    }
}

struct Arrival
{
    const char* name;
    int pieceSize;     // bytes appended at a time; 0: all at once
    qint64 maxPerRead; // the most one read of the device gives
};

const Arrival kArrivals[] = {
    {"all_at_once", 0, 1 << 30},
    {"byte_by_byte", 1, 1 << 30},
    {"all_at_once_read_by_seven_bytes", 0, 7},
    {"pieces_just_under_a_block", int(FrameReader::kBlockBytes) - 1, 1 << 30},
    {"pieces_just_over_a_block", int(FrameReader::kBlockBytes) + 1, 1 << 30},
};

class FrameStream : public ::testing::TestWithParam<Arrival>
{};

TEST_P(FrameStream, EveryFrameComesOutWhole)
{
    const Arrival& a = GetParam();
    const QByteArray ping = peer::payload(peer::ping());
    const QByteArray longOne = longPayload();
    QByteArray manyPings;
    for (int i = 0; i < 3000; ++i) // more than a block of small frames
        manyPings += pingFrame();
    const QByteArray stream = pingFrame() + DeviceManagerPeer::frame(longOne) +
                              DeviceManagerPeer::frame(QByteArray(12, '\x7f')) + frame::header(0) +
                              manyPings + DeviceManagerPeer::frame(longOne) + pingFrame();
    std::vector<Outcome> expected{
        {Status::Message, ping}, {Status::Message, longOne}, {Status::Invalid, {}}, {Status::Invalid, {}}};
    for (int i = 0; i < 3000; ++i)
        expected.push_back({Status::Message, ping});
    expected.push_back({Status::Message, longOne});
    expected.push_back({Status::Message, ping});

    TrickleDevice device(a.maxPerRead);
    FrameReader reader(&device);
    std::vector<Outcome> out;
    const int step = a.pieceSize > 0 ? a.pieceSize : stream.size();
    for (int offset = 0; offset < stream.size(); offset += step) {
        device.append(stream.mid(offset, step));
        drain(reader, out);
    }
    EXPECT_EQ(out, expected);
    EXPECT_FALSE(reader.pendingLength().has_value());
    EXPECT_EQ(device.bytesAvailable(), 0);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, FrameStream, ::testing::ValuesIn(kArrivals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameReader, AnOversizedLengthInTheMiddleEndsTheStream)
{
    TrickleDevice device(1 << 30);
    device.append(pingFrame() + frame::header(frame::kMaxPayloadSize + 1) + pingFrame());
    FrameReader reader(&device);
    std::vector<Outcome> out;
    drain(reader, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].status, Status::Message);
    EXPECT_EQ(out[1].status, Status::Oversized);
    // Nothing after it is read as a frame.
    fb_message_ptr msg;
    EXPECT_EQ(reader.readNext(msg), Status::Oversized);
    EXPECT_EQ(reader.pendingLength(), frame::kMaxPayloadSize + 1);
}

TEST(FrameReader, AFrameCutShortWaitsForItsRest)
{
    const QByteArray whole = DeviceManagerPeer::frame(longPayload());
    TrickleDevice device(1 << 30);
    device.append(whole.left(whole.size() - 1));
    FrameReader reader(&device);
    fb_message_ptr msg;
    EXPECT_EQ(reader.readNext(msg), Status::NeedMore);
    EXPECT_EQ(reader.pendingLength(), uint32_t(whole.size() - frame::kHeaderSize));
    device.append(whole.right(1));
    EXPECT_EQ(reader.readNext(msg), Status::Message);
    EXPECT_EQ(msg.bytes().size(), size_t(whole.size() - frame::kHeaderSize));
}

// What a frame holds follows the bytes that arrived, never the length its
// header announces, and a whole frame ends in a buffer of exactly its size.
TEST(FrameReader, HoldsWhatArrivedNotWhatTheHeaderAnnounces)
{
    const QByteArray whole = DeviceManagerPeer::frame(longPayload());
    const QByteArray announced = frame::header(frame::kMaxPayloadSize) + QByteArray(100, 'x');
    for (const QByteArray& stream : {announced, whole}) {
        SCOPED_TRACE(stream.size());
        TrickleDevice device(1 << 30);
        const auto budget = std::make_shared<UnfinishedFrameBudget>();
        FrameReader reader(&device, budget);
        fb_message_ptr msg;
        size_t arrived = 0;
        for (int offset = 0; offset < stream.size(); offset += 1000) {
            device.append(stream.mid(offset, 1000));
            arrived += size_t(std::min(1000, stream.size() - offset));
            if (reader.readNext(msg) == Status::Message)
                break;
            EXPECT_LE(reader.heldBytes(), std::max(2 * arrived, FrameReader::kMinGrowthBytes));
            EXPECT_EQ(budget->held(), reader.heldBytes());
        }
        if (stream == whole) {
            ASSERT_TRUE(msg);
            EXPECT_EQ(msg.bytes().capacity(), msg.bytes().size());
        }
    }
}

// Past its budget a frame is refused and gives its part back; another
// reader of the same budget goes on, and a reader whose peer runs on this
// computer has the room kept for it.
TEST(FrameReader, AFrameThatWouldGoPastItsBudgetIsRefused)
{
    constexpr size_t kLimit = 256 * 1024;
    constexpr size_t kKept = 64 * 1024;
    const auto budget = std::make_shared<UnfinishedFrameBudget>(kLimit, kKept);
    TrickleDevice filling(1 << 30);
    TrickleDevice refused(1 << 30);
    TrickleDevice local(1 << 30);
    FrameReader first(&filling, budget);
    FrameReader second(&refused, budget);
    FrameReader third(&local, budget);
    third.setPeerOnThisComputer(true);
    fb_message_ptr msg;

    filling.append(frame::header(frame::kMaxPayloadSize) + QByteArray(int(kLimit - kKept) - 1000, 'x'));
    EXPECT_EQ(first.readNext(msg), Status::NeedMore);
    refused.append(frame::header(frame::kMaxPayloadSize) + QByteArray(5000, 'x'));
    EXPECT_EQ(second.readNext(msg), Status::Refused);
    EXPECT_EQ(second.readNext(msg), Status::Refused);
    EXPECT_EQ(second.heldBytes(), 0u);
    EXPECT_EQ(budget->held(), first.heldBytes());

    local.append(pingFrame() + DeviceManagerPeer::frame(QByteArray(int(kKept) / 2, 'x')));
    EXPECT_EQ(third.readNext(msg), Status::Message);
    EXPECT_EQ(third.readNext(msg), Status::Invalid);
    EXPECT_EQ(budget->held(), first.heldBytes());
    first.discard();
    EXPECT_EQ(budget->held(), 0u);
}

} // namespace
