/*
 * Feeds raw payloads to Message::create and checks what comes back: the class built, its decoded
 * fields, its dump text and anything written to stderr. createFrom wraps one create call in stderr
 * capture, so each result carries both the message and its diagnostics; as<T> downcasts the
 * message or throws. The tests cover the UserMessage fallback, rejected payloads that yield null,
 * fields that take all remaining words, ChangedVariables areas and Description counts. They also
 * cover DeviceInfo blocks and how sendBytecode splits bytecode into 256-word pieces.
 */
#include "msg/msg.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>

using namespace Velkor;

namespace {

// The result of one factory call. message is null when the payload was rejected, and diagnostics
// then holds the reason.
struct Created
{
    std::unique_ptr<Message> message;
    std::string diagnostics;
};

Created createFrom(uint16_t source, uint16_t type, std::vector<uint8_t> payload)
{
    Message::SerializationBuffer buffer;
    buffer.rawData = std::move(payload);
    // Capture starts before create, so everything written while decoding ends up in diagnostics.
    testing::internal::CaptureStderr();
    Created result{std::unique_ptr<Message>(Message::create(source, type, buffer)), {}};
    // Flushing wcerr before reading the capture makes any buffered wide-stream text reach the
    // captured stderr.
    std::wcerr.flush();
    result.diagnostics = testing::internal::GetCapturedStderr();
    return result;
}

// Throws instead of asserting, because gtest ASSERT cannot be used in a function that returns a
// reference; the exception fails the calling test.
template <typename T> const T& as(const Created& c)
{
    const T* typed = dynamic_cast<const T*>(c.message.get());
    if (!typed)
        throw std::logic_error("wrong class");
    return *typed;
}

std::wstring dumpOf(const Message& m)
{
    std::wostringstream out;
    m.dump(out);
    return out.str();
}

} // namespace

TEST(MessageFactory, UnregisteredIdsBecomeUserMessages)
{
    // Four bytes decode as two little-endian signed words: 0x0001 is 1 and 0xFFFF is -1.
    const Created c = createFrom(7, 0x1234, {0x01, 0x00, 0xFF, 0xFF});
    ASSERT_TRUE(c.message);
    const auto& user = as<UserMessage>(c);
    EXPECT_EQ(user.source, 7);
    EXPECT_EQ(user.type, 0x1234);
    EXPECT_EQ(user.data, (std::vector<int16_t>{1, -1}));
    // Each word prints right-aligned in a field of four, followed by a space.
    EXPECT_EQ(dumpOf(user), L"1234 user message from 7 : user message of size 2 :    1   -1 ");
    EXPECT_EQ(c.diagnostics, "");

    // An empty payload has even size, so it is accepted and gives a UserMessage with no data.
    const Created empty = createFrom(0, 0x0001, {});
    ASSERT_TRUE(empty.message);
    EXPECT_TRUE(as<UserMessage>(empty).data.empty());

    const int16_t words[] = {4, -4};
    // The two sides differ only in the last constructor argument, 2 versus 1, and that alone
    // breaks equality.
    EXPECT_TRUE((UserMessage(0x1234, words, 2) == UserMessage(0x1234, words, 2)));
    EXPECT_FALSE((UserMessage(0x1234, words, 2) == UserMessage(0x1234, words, 1)));
}

TEST(MessageFactory, RejectionsGiveNullWithTheirDiagnostics)
{
    struct Case
    {
        const char* what;
        uint16_t type;
        std::vector<uint8_t> payload;
        std::string diagnostics;
    };
    // Diagnostics give the type in decimal (0xA011 is 40977) and every payload byte as "n (n), ".
    // A read past the end reports readPos, size and element size, while create rejects any payload
    // not consumed to the end. An ack with code 2 reads an address that is missing; with code 0
    // the address is not read, so the 4-byte payload stops at readPos 2 and is rejected.
    const std::vector<Case> cases = {
        {"user message of odd size",
         0x1234,
         {1, 0, 2},
         "UserMessage::deserializeSpecific(SerializationBuffer& buffer) : fatal error: odd size.\n"
         "message size: 3, message type: 4660\n"},
        {"byte left over",
         0xA011,
         {0x09, 0x00, 0x00},
         "Message::create() : fatal error: message not fully deserialized.\n"
         "type: 40977, readPos: 2, rawData size: 3\n9 (9), 0 (0), 0 (0), \n"},
        {"payload too short",
         0xA011,
         {},
         "Message::SerializationBuffer::get<t>() : fatal error: attempt to overread.\n"
         "readPos: 0, rawData size: 0, element size: 2\n\n"},
        {"ack with error 2 but no address",
         0x8006,
         {0x02, 0x00},
         "Message::SerializationBuffer::get<t>() : fatal error: attempt to overread.\n"
         "readPos: 2, rawData size: 2, element size: 2\n2 (2), 0 (0), \n"},
        {"ack with address but success",
         0x8006,
         {0x00, 0x00, 0x00, 0x1A},
         "Message::create() : fatal error: message not fully deserialized.\n"
         "type: 32774, readPos: 2, rawData size: 4\n0 (0), 0 (0), 0 (0), 26 (26), \n"},
        {"odd byte after variables",
         0x9005,
         {0x01, 0x00, 0x05, 0x00, 0x07},
         "Message::create() : fatal error: message not fully deserialized.\n"
         "type: 36869, readPos: 4, rawData size: 5\n1 (1), 0 (0), 5 (5), 0 (0), 7 (7), \n"},
        {"changed variables area runs short",
         0x900E,
         {0x0A, 0x00, 0x03, 0x00, 0x01, 0x00},
         "Message::create() : fatal error: message not fully deserialized.\n"
         "type: 36878, readPos: 4, rawData size: 6\n10 (10), 0 (0), 3 (3), 0 (0), 1 (1), 0 (0), \n"},
        {"changed variables with stray bytes",
         0x900E,
         {0x0A, 0x00, 0x00, 0x00, 0x01},
         "Message::create() : fatal error: message not fully deserialized.\n"
         "type: 36878, readPos: 4, rawData size: 5\n10 (10), 0 (0), 0 (0), 0 (0), 1 (1), \n"},
        {"string longer than the payload",
         0x9009,
         {0x01, 0x00, 0x05, 'a'},
         "Message::SerializationBuffer::get<h>() : fatal error: attempt to overread.\n"
         "readPos: 4, rawData size: 4, element size: 1\n1 (1), 0 (0), 5 (5), 97 (97), \n"},
        // a truncated UTF-8 sequence is rejected without a diagnostic of its own
        {"truncated UTF-8 in a text", 0x9009, {0x01, 0x00, 0x01, 0xC3}, ""},
        {"native function with missing parameters",
         0x9003,
         {0x01, 'f', 0x00, 0x02, 0x00, 0x02, 0x00},
         "Message::SerializationBuffer::get<h>() : fatal error: attempt to overread.\n"
         "readPos: 7, rawData size: 7, element size: 1\n1 (1), 102 (102), 0 (0), 2 (2), 0 (0), 2 (2), 0 (0), "
         "\n"},
    };
    // Each rejection must give null and exactly the expected stderr text, so extra or missing
    // diagnostics also fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Created created = createFrom(0, c.type, c.payload);
        EXPECT_FALSE(created.message);
        EXPECT_EQ(created.diagnostics, c.diagnostics);
    }
}

TEST(MessageFactory, RestFieldsTakeTheRemainingWords)
{
    // Start is 1, then 0x0005 and 0xFFFB become 5 and -5; every word after start goes into
    // variables.
    const Created variables = createFrom(3, 0x9005, {0x01, 0x00, 0x05, 0x00, 0xFB, 0xFF});
    ASSERT_TRUE(variables.message);
    EXPECT_EQ(as<Variables>(variables).start, 1);
    EXPECT_EQ(as<Variables>(variables).variables, (std::vector<int16_t>{5, -5}));

    // Only dest and start are present, so the bytecode, which takes the remaining words, is empty
    // and the dump shows 0 words.
    const Created bytecode = createFrom(0, 0xA001, {0xFF, 0xFF, 0x00, 0x00});
    ASSERT_TRUE(bytecode.message);
    EXPECT_TRUE(as<SetBytecode>(bytecode).bytecode.empty());
    EXPECT_EQ(dumpOf(*bytecode.message),
              L"a001 set bytecode from 0 : dest 65535 0 words of bytecode of starting at 0");

    // An empty payload decodes to Disconnected with nothing after the colon, and the source passed
    // to create appears in the dump.
    const Created disconnected = createFrom(2, 0x9004, {});
    ASSERT_TRUE(disconnected.message);
    EXPECT_EQ(dumpOf(*disconnected.message), L"9004 disconnected from 2 : ");
}

TEST(MessageFactory, ChangedVariablesReadAreasAndSkipEmptyOnes)
{
    // Areas are read as a start word, a count word, then that many words, until the payload ends.
    // Here that is start 10, count 2, words 1 and 2.
    const Created one = createFrom(0, 0x900E, {0x0A, 0x00, 0x02, 0x00, 0x01, 0x00, 0x02, 0x00});
    ASSERT_TRUE(one.message);
    const auto& changed = as<ChangedVariables>(one);
    ASSERT_EQ(changed.areas.size(), 1u);
    EXPECT_EQ(changed.areas[0].start, 10);
    EXPECT_EQ(changed.areas[0].variables, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(dumpOf(changed), L"900e changed variables from 0 : 10 : [ 1, 2,  ]");

    // A count of 0 uses the four bytes but adds no area.
    const Created none = createFrom(0, 0x900E, {0x0A, 0x00, 0x00, 0x00});
    ASSERT_TRUE(none.message);
    EXPECT_TRUE(as<ChangedVariables>(none).areas.empty());

    // Three groups: start 1 with word 7; start 9 with count 0, which is skipped; start 4 with word
    // 0xFFFF, read as -1. Two areas remain.
    const Created two = createFrom(0, 0x900E, {1, 0, 1, 0, 7, 0, 9, 0, 0, 0, 4, 0, 1, 0, 0xFF, 0xFF});
    ASSERT_TRUE(two.message);
    const auto& areas = as<ChangedVariables>(two).areas;
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1].start, 4);
    EXPECT_EQ(areas[1].variables, (std::vector<int16_t>{-1}));
    // Areas are dumped back to back with no separator, each word followed by ", ", and each list
    // closed with " ]".
    EXPECT_EQ(dumpOf(*two.message), L"900e changed variables from 0 : 1 : [ 7,  ]4 : [ -1,  ]");

    // a copy keeps the areas
    const std::unique_ptr<Message> copy(two.message->clone());
    // The reference cast throws std::bad_cast on a wrong class, which fails the test instead of
    // dereferencing null.
    const auto& copied = dynamic_cast<const ChangedVariables&>(*copy);
    ASSERT_EQ(copied.areas.size(), 2u);
    EXPECT_EQ(copied.areas[0].variables, areas[0].variables);
    EXPECT_EQ(copied.areas[1].start, 4);
}

TEST(MessageFactory, DescriptionCountsResizeTheLists)
{
    Description d;
    d.name = L"r\u00e9bot";
    d.protocolVersion = 9;
    // The filler has a non-empty name and size 3, so an empty name after decoding can only mean
    // the contents were dropped.
    d.namedVariables.resize(5, TargetDescription::NamedVariable(L"lost", 3));
    d.localEvents.resize(1);
    Message::SerializationBuffer frame;
    d.serialize(frame);
    Message::SerializationBuffer payload;
    // Drops the six-byte header that serialize adds, leaving the payload that create expects.
    payload.rawData.assign(frame.rawData.begin() + 6, frame.rawData.end());
    const std::unique_ptr<Message> read(Message::create(0, 0x9000, payload));
    ASSERT_TRUE(read);
    const auto& description = dynamic_cast<const Description&>(*read);
    EXPECT_EQ(description.name, L"r\u00e9bot");
    ASSERT_EQ(description.namedVariables.size(), 5u);
    EXPECT_EQ(description.namedVariables[0].name, L""); // only the counts travel
    EXPECT_EQ(description.localEvents.size(), 1u);
    // No native functions were added, so a zero count gives an empty list.
    EXPECT_TRUE(description.nativeFunctions.empty());
}

TEST(MessageFactory, DeviceInfoBlocksRoundTrip)
{
    DeviceInfo info;
    info.infoType = 0x1FF; // travels as its low byte
    info.data = {1, 2, 3};
    Message::SerializationBuffer buffer;
    // The block is the info type byte, one length byte, then the data: 0xFF, 3, 1, 2, 3.
    info.serializeSpecific(buffer);
    EXPECT_EQ(buffer.rawData, (std::vector<uint8_t>{0xFF, 3, 1, 2, 3}));
    const std::unique_ptr<Message> copy(info.clone());
    const auto& copied = dynamic_cast<const DeviceInfo&>(*copy);
    // The clone already holds the truncated 0xFF, not the 0x1FF set on the original.
    EXPECT_EQ(copied.infoType, 0xFF);
    EXPECT_EQ(copied.data, info.data);

    // 256 bytes do not fit the one-byte length, so serialization throws and writes the reason to
    // stderr.
    info.data.assign(256, 0);
    testing::internal::CaptureStderr();
    Message::SerializationBuffer refused;
    EXPECT_THROW(info.serializeSpecific(refused), std::runtime_error);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("data length exceeds 255 bytes"),
              std::string::npos);

    SetDeviceInfo set(0x1234);
    set.dest = 4;
    set.infoType = 2;
    set.data = {9};
    Message::SerializationBuffer setBuffer;
    set.serializeSpecific(setBuffer);
    // The block is preceded by the little-endian dest (4, 0), then type 2, length 1 and data 9.
    EXPECT_EQ(setBuffer.rawData, (std::vector<uint8_t>{4, 0, 2, 1, 9}));
    SetDeviceInfo back(0x1234);
    back.deserializeSpecific(setBuffer);
    EXPECT_EQ(back.data, set.data);
    // readPos at the end shows deserialization used exactly the bytes that were written.
    EXPECT_EQ(setBuffer.readPos, setBuffer.rawData.size());

    GetDeviceInfo get(0x1235);
    get.dest = 4;
    // 0x0102 needs both bytes and reads back whole, unlike DeviceInfo's one-byte info type.
    get.infoType = 0x0102;
    Message::SerializationBuffer getBuffer;
    get.serializeSpecific(getBuffer);
    GetDeviceInfo getBack(0x1235);
    getBack.deserializeSpecific(getBuffer);
    EXPECT_EQ(getBack.dest, 4);
    EXPECT_EQ(getBack.infoType, 0x0102);
    EXPECT_EQ(getBuffer.readPos, getBuffer.rawData.size());
}

TEST(MessageFactory, SendBytecodeCutsIntoPiecesOf256Words)
{
    struct Case
    {
        size_t words;
        std::vector<std::pair<uint16_t, size_t>> pieces; // start, word count
    };
    // Pieces hold at most 256 words, and each starts 256 words after the previous one. Empty
    // bytecode still gives one empty piece. For 513 words the starts are 0, 256 and 512, with 256,
    // 256 and 1 words.
    const std::vector<Case> cases = {
        {0, {{0, 0}}},
        {1, {{0, 1}}},
        {256, {{0, 256}}},
        {257, {{0, 256}, {256, 1}}},
        {513, {{0, 256}, {256, 256}, {512, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        std::vector<uint16_t> bytecode(c.words);
        for (size_t i = 0; i < c.words; ++i)
            bytecode[i] = static_cast<uint16_t>(i * 3);
        std::vector<std::unique_ptr<Message>> unique;
        std::vector<std::shared_ptr<Message>> shared;
        // The same bytecode fills both a unique_ptr vector and a shared_ptr vector, and the two
        // results must match piece by piece.
        sendBytecode(unique, 6, bytecode);
        sendBytecode(shared, 6, bytecode);
        ASSERT_EQ(unique.size(), c.pieces.size());
        ASSERT_EQ(shared.size(), c.pieces.size());
        std::vector<uint16_t> joined;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const auto& piece = dynamic_cast<const SetBytecode&>(*unique[i]);
            // Each piece carries source 0 and the destination 6 passed to sendBytecode.
            EXPECT_EQ(piece.source, 0);
            EXPECT_EQ(piece.dest, 6);
            EXPECT_EQ(piece.start, c.pieces[i].first);
            EXPECT_EQ(piece.bytecode.size(), c.pieces[i].second);
            EXPECT_TRUE(piece == dynamic_cast<const SetBytecode&>(*shared[i]));
            joined.insert(joined.end(), piece.bytecode.begin(), piece.bytecode.end());
        }
        // Joining the pieces in order must give back the whole bytecode.
        EXPECT_EQ(joined, bytecode);
    }
}
