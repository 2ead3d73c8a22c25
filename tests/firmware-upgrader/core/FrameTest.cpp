/*
 * Checks the exact bytes that Message::serialize appends to a SerializationBuffer, and how it
 * handles payloads or names that do not fit. Each frame is a 6-byte header followed by the
 * payload, and the header's first two bytes hold the payload length, low byte first. Each table
 * case builds a fresh message through a small factory, serializes it into an empty buffer and
 * compares the raw bytes. The refusal cases expect std::runtime_error and a buffer left exactly as
 * it was before the call; the oversized-payload case also expects a message on stderr.
 */
#include "msg/msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Velkor;

namespace {

// Serializing into an empty buffer makes the returned bytes exactly one frame.
std::vector<uint8_t> frameOf(const Message& message)
{
    Message::SerializationBuffer buffer;
    message.serialize(buffer);
    return buffer.rawData;
}

// One table row holds a label for SCOPED_TRACE, a factory that builds a new message for each
// check, and the exact frame expected.
struct FrameCase
{
    const char* what;
    std::function<std::unique_ptr<Message>()> make;
    std::vector<uint8_t> bytes;
};

// Only dest is set, and its two payload bytes are written low byte first, so node 0x1234 ends the
// frame with 34 12.
std::unique_ptr<Message> reboot(uint16_t node)
{
    auto m = std::make_unique<Reboot>();
    m->dest = node;
    return m;
}

// dest is fixed to 1 and the page number follows it, giving a 4-byte payload; page 0x0102 ends the
// frame with 02 01.
std::unique_ptr<Message> writePage(uint16_t page)
{
    auto m = std::make_unique<BootloaderWritePage>();
    m->dest = 1;
    m->pageNumber = page;
    return m;
}

// The address is set in every ack case, but the expected frames carry it only for error code 2 (a
// 4-byte payload); codes 0 and 3 give a 2-byte payload holding the code alone.
std::unique_ptr<Message> ack(uint16_t source, uint16_t code, uint16_t address)
{
    auto m = std::make_unique<BootloaderAck>();
    m->source = source;
    m->errorCode = code;
    m->errorAddress = address;
    return m;
}

} // namespace

TEST(MessageFrame, UpgraderFramesAreByteExact)
{
    // A message with no payload has length 0, as Disconnected shows: its frame is just the six
    // header bytes.
    const std::vector<FrameCase> cases = {
        {"get description",
         [] { return std::make_unique<GetDescription>(); },
         {0x02, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x09, 0x00}},
        {"list nodes",
         [] { return std::make_unique<ListNodes>(); },
         {0x02, 0x00, 0x00, 0x00, 0x11, 0xA0, 0x09, 0x00}},
        {"reboot node 5", [] { return reboot(5); }, {0x02, 0x00, 0x00, 0x00, 0x0E, 0xA0, 0x05, 0x00}},
        {"reboot node 0x1234",
         [] { return reboot(0x1234); },
         {0x02, 0x00, 0x00, 0x00, 0x0E, 0xA0, 0x34, 0x12}},
        {"write page 0x1F",
         [] { return writePage(0x1F); },
         {0x04, 0x00, 0x00, 0x00, 0x02, 0x80, 0x01, 0x00, 0x1F, 0x00}},
        {"write page 0x0102",
         [] { return writePage(0x0102); },
         {0x04, 0x00, 0x00, 0x00, 0x02, 0x80, 0x01, 0x00, 0x02, 0x01}},
        {"bootloader reset",
         [] { return std::make_unique<BootloaderReset>(); },
         {0x02, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF}},
        {"ack success", [] { return ack(1, 0, 0x1A00); }, {0x02, 0x00, 0x01, 0x00, 0x06, 0x80, 0x00, 0x00}},
        {"ack programming failed",
         [] { return ack(1, 2, 0x1A00); },
         {0x04, 0x00, 0x01, 0x00, 0x06, 0x80, 0x02, 0x00, 0x00, 0x1A}},
        {"ack not programming",
         [] { return ack(1, 3, 0x1A00); },
         {0x02, 0x00, 0x01, 0x00, 0x06, 0x80, 0x03, 0x00}},
        {"disconnected",
         [] { return std::make_unique<Disconnected>(); },
         {0x00, 0x00, 0x00, 0x00, 0x04, 0x90}},
    };
    for (const auto& c : cases) {
        // All rows share one EXPECT_EQ, so the trace names the failing case.
        SCOPED_TRACE(c.what);
        // make() runs once per case, so each frame comes from a new message.
        EXPECT_EQ(frameOf(*c.make()), c.bytes);
    }
}

// serialize only appends: the marker byte 0xEE already in the buffer stays in front of the frame.
TEST(MessageFrame, FrameIsAppendedAfterExistingBytes)
{
    Message::SerializationBuffer buffer;
    buffer.add(uint8_t(0xEE));
    ListNodes().serialize(buffer);
    const std::vector<uint8_t> expected = {0xEE, 0x02, 0x00, 0x00, 0x00, 0x11, 0xA0, 0x09, 0x00};
    EXPECT_EQ(buffer.rawData, expected);
}

TEST(MessageFrame, PayloadBeyondLengthFieldIsRefused)
{
    // The payload is 4 bytes plus two per bytecode entry, so 0x8000 entries give 65540 bytes, more
    // than the 16-bit length can hold.
    SetBytecode big;
    big.bytecode.assign(0x8000, 0x1111); // 4 + 65536 payload bytes
    Message::SerializationBuffer buffer;
    buffer.add(uint8_t(0xEE));
    // stderr is captured so the refusal text can be searched for.
    testing::internal::CaptureStderr();
    EXPECT_THROW(big.serialize(buffer), std::runtime_error);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("payload length exceeds 65535 bytes"), std::string::npos) << err;
    // Only the marker byte remains, so nothing of the refused frame was appended.
    EXPECT_EQ(buffer.rawData, std::vector<uint8_t>{0xEE});

    big.bytecode.resize(0x7FFD); // exactly 65534 payload bytes
    Message::SerializationBuffer fits;
    big.serialize(fits);
    // Worked example: 4 + 2 × 0x7FFD = 65534 payload bytes plus the 6-byte header, and 65534 =
    // 0xFFFE shows up in the first two bytes as FE FF.
    ASSERT_EQ(fits.rawData.size(), 6u + 65534u);
    EXPECT_EQ(fits.rawData[0], 0xFE);
    EXPECT_EQ(fits.rawData[1], 0xFF);
}

// Names are limited by their UTF-8 byte count, not their character count: 85 characters U+20AC at
// 3 bytes each make 255 and fit, while 86 make 258 and are refused.
TEST(MessageFrame, TextLimitCountsUtf8Bytes)
{
    struct Case
    {
        std::wstring name;
        bool fits;
    };
    // U+0800 also takes 3 bytes, so 128 of them make 384 bytes. U+1F600 is written as one "?" byte
    // each, so 300 of them make 300 bytes. Both are over 255.
    const std::vector<Case> cases = {
        {std::wstring(255, L'a'), true},    {std::wstring(256, L'a'), false},
        {std::wstring(85, 0x20AC), true},                                        // 255 bytes
        {std::wstring(86, 0x20AC), false},                                       // 258 bytes
        {std::wstring(128, 0x0800), false}, {std::wstring(300, 0x1F600), false}, // 300 times "?"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        LocalEventDescription event;
        event.name = c.name;
        Message::SerializationBuffer buffer;
        testing::internal::CaptureStderr();
        if (c.fits) {
            event.serialize(buffer);
            // Byte 6 is the first byte after the header, and both fitting names expect 255 there,
            // their UTF-8 byte count.
            EXPECT_EQ(buffer.rawData[6], 255);
        } else {
            EXPECT_THROW(event.serialize(buffer), std::runtime_error);
            EXPECT_TRUE(buffer.rawData.empty()); // no half frame left behind
        }
        // Ends this iteration's capture so the next iteration can start its own; the captured text
        // is not checked.
        testing::internal::GetCapturedStderr();
    }
}
