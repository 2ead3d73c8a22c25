// Cutting a received byte stream into frames, however the bytes arrive.
#include "FrameReader.h"
#include "ClientMessages.h"
#include "DeviceManagerPeer.h"
#include "Frame.h"
#include "PeerMessages.h"
#include "TrickleDevice.h"
#include "UnfinishedFrameBudget.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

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

// When frames not yet whole would go past their bound, the reader holding
// the most of them gives way (lets go of its frame, and its stream is
// over); the one that asked for room then gets it. Only readers whose part
// makes room count: past the share of peers elsewhere, those elsewhere.
struct Sender
{
    bool thisComputer;
    int length; // announced by the header
    int sent;   // bytes of the payload that arrived
};

struct GiveWay
{
    const char* name;
    std::vector<Sender> holders; // fill the budget first, in order
    Sender asker;
    std::vector<size_t> ending; // indices of the holders, then the asker
};

constexpr size_t kLimit = 256 * 1024;
constexpr size_t kKept = 64 * 1024;
constexpr int kElsewhere = int(kLimit - kKept);
constexpr int K = 1024;
constexpr int kLargest = int(frame::kMaxPayloadSize);

const GiveWay kGiveWays[] = {
    {"a_whole_ping_beside_a_frame_holding_the_share_elsewhere",
     {{false, kElsewhere, kElsewhere - 1}},
     {false, 32, 32},
     {0}},
    {"the_one_holding_most_of_several",
     {{false, kLargest, 100 * K}, {false, kLargest, 40 * K}},
     {false, kLargest, 50 * K},
     {0}},
    {"the_asker_when_it_would_hold_the_most", {{false, 64 * K, 64 * K - 1}}, {false, kLargest, 160 * K}, {1}},
    {"none_for_this_computer_within_its_kept_room",
     {{false, kElsewhere, kElsewhere - 1}},
     {true, 32 * K, 32 * K},
     {}},
    {"past_the_total_the_most_of_any_computer",
     {{false, kElsewhere, kElsewhere - 1}, {true, kLargest, 60 * K}},
     {true, kLargest, 10 * K},
     {0}},
    {"past_the_share_elsewhere_only_one_elsewhere",
     {{true, kLargest, 60 * K},
      {false, kLargest, 58 * K},
      {false, kLargest, 56 * K},
      {false, kLargest, 54 * K}},
     {false, kLargest, 30 * K},
     {1}},
};

class FrameBudgetBound : public ::testing::TestWithParam<GiveWay>
{};

TEST_P(FrameBudgetBound, TheReaderHoldingTheMostGivesWay)
{
    const GiveWay& c = GetParam();
    const auto budget = std::make_shared<UnfinishedFrameBudget>(kLimit, kKept);
    std::vector<Sender> senders = c.holders;
    senders.push_back(c.asker);
    std::vector<std::unique_ptr<TrickleDevice>> devices;
    std::vector<std::unique_ptr<FrameReader>> readers;
    std::vector<Status> last;
    for (const Sender& s : senders) {
        devices.push_back(std::make_unique<TrickleDevice>(1 << 30));
        readers.push_back(std::make_unique<FrameReader>(devices.back().get(), budget));
        readers.back()->setPeerOnThisComputer(s.thisComputer);
        devices.back()->append(frame::header(uint32_t(s.length)) + QByteArray(s.sent, 'x'));
        fb_message_ptr msg;
        last.push_back(readers.back()->readNext(msg));
        if (readers.size() < senders.size()) {
            ASSERT_EQ(last.back(), Status::NeedMore) << readers.size() - 1;
        }
    }

    size_t held = 0;
    for (size_t i = 0; i < readers.size(); ++i) {
        SCOPED_TRACE(i);
        fb_message_ptr msg;
        const bool ends = std::count(c.ending.cbegin(), c.ending.cend(), i) > 0;
        const Status now = readers[i]->readNext(msg);
        EXPECT_EQ(now == Status::Refused, ends) << int(now);
        if (ends) {
            EXPECT_EQ(readers[i]->heldBytes(), 0u);
        } else if (senders[i].sent < senders[i].length) {
            EXPECT_GE(readers[i]->heldBytes(), size_t(senders[i].sent));
        }
        held += readers[i]->heldBytes();
    }
    // The asker's frame was whole, or got the room it asked for.
    if (c.ending.empty() || c.ending.back() != readers.size() - 1) {
        EXPECT_NE(last.back(), Status::Refused);
    }
    EXPECT_EQ(budget->held(), held);
    EXPECT_LE(budget->held(), kLimit);
    readers.clear();
    EXPECT_EQ(budget->held(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameBudgetBound, ::testing::ValuesIn(kGiveWays),
                         [](const auto& info) { return std::string(info.param.name); });

// Near the bound a frame that trickles in does not cost a copy of its
// buffer per arrival: the buffer grows into the room that is left at once.
TEST(FrameReader, GrowsNearTheBoundInFewSteps)
{
    const auto budget = std::make_shared<UnfinishedFrameBudget>(kLimit, kKept);
    TrickleDevice device(1 << 30);
    FrameReader reader(&device, budget);
    fb_message_ptr msg;
    device.append(frame::header(frame::kMaxPayloadSize) + QByteArray(150 * K, 'x'));
    ASSERT_EQ(reader.readNext(msg), Status::NeedMore);
    int steps = 0;
    size_t capacity = reader.heldBytes();
    for (int i = 0; i < 2000; ++i) {
        device.append(QByteArray(1, 'x'));
        ASSERT_EQ(reader.readNext(msg), Status::NeedMore) << i;
        steps += reader.heldBytes() != capacity ? 1 : 0;
        capacity = reader.heldBytes();
    }
    EXPECT_LE(steps, 1);
    EXPECT_LE(reader.heldBytes(), size_t(kElsewhere));
    EXPECT_EQ(budget->held(), reader.heldBytes());
}

// A reader moved to a budget without room for what it holds is refused
// and gives back exactly what it took: nothing to the budget it left,
// nothing it never took to the new one.
TEST(FrameReader, MovedToAFullBudgetGivesBackWhatItTook)
{
    const auto full = std::make_shared<UnfinishedFrameBudget>(kLimit, kKept);
    TrickleDevice holding(1 << 30);
    FrameReader holder(&holding, full);
    fb_message_ptr msg;
    holding.append(frame::header(frame::kMaxPayloadSize) + QByteArray(60 * K, 'x'));
    ASSERT_EQ(holder.readNext(msg), Status::NeedMore);
    const size_t holderPart = holder.heldBytes();

    const auto own = std::make_shared<UnfinishedFrameBudget>();
    {
        TrickleDevice moving(1 << 30);
        FrameReader reader(&moving, own);
        moving.append(frame::header(frame::kMaxPayloadSize) + QByteArray(150 * K, 'x'));
        ASSERT_EQ(reader.readNext(msg), Status::NeedMore);
        ASSERT_GT(reader.heldBytes() + holderPart, size_t(kElsewhere));
        reader.setBudget(full);
        EXPECT_EQ(reader.readNext(msg), Status::Refused);
        EXPECT_EQ(reader.heldBytes(), 0u);
        EXPECT_EQ(own->held(), 0u);
        EXPECT_EQ(full->held(), holderPart);
    }
    EXPECT_EQ(full->held(), holderPart);
    EXPECT_EQ(holder.readNext(msg), Status::NeedMore);
}

} // namespace
