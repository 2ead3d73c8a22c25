/*
 * Tests of SerializationBuffer. Values are appended little-endian, and each string is written as a
 * one-byte length followed by its bytes. get<T>() reads forward from readPos and leaves rawData
 * intact. A failed add or get throws std::runtime_error and first writes a diagnostic to standard
 * error. That diagnostic ends with a dump of the buffer, in the same form dump() produces.
 */
#include "msg/Message.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>

using Buffer = Velkor::Message::SerializationBuffer;

namespace {

// readPos keeps its default; a test that needs another start sets it afterwards.
Buffer bufferOf(std::vector<uint8_t> bytes)
{
    Buffer b;
    b.rawData = std::move(bytes);
    return b;
}

// Runs f, expecting it to throw std::runtime_error with the given text, and
// returns what it wrote to the standard error streams.
template <typename F> std::string expectRuntimeError(F f, const char* what)
{
    testing::internal::CaptureStderr();
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), what);
    }
    // The diagnostic's byte dump goes through the wide stream, so it is flushed before the capture
    // is read.
    std::wcerr.flush();
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(SerializationBuffer, WritesLittleEndianValuesAndPrefixedStrings)
{
    Buffer b;
    b.add(uint8_t(0xAB));
    b.add(uint16_t(0x1234));
    b.add(int16_t(-2));
    b.add(std::string(""));
    b.add(std::string("hi"));
    // Traced: 0xAB; 0x1234 as 34 12; -2 as FE FF; "" as its length 00; "hi" as 02 'h' 'i'; nine
    // bytes in all.
    const std::vector<uint8_t> expected = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0x00, 0x02, 'h', 'i'};
    EXPECT_EQ(b.rawData, expected);

    EXPECT_EQ(b.get<uint8_t>(), 0xAB);
    EXPECT_EQ(b.get<uint16_t>(), 0x1234);
    EXPECT_EQ(b.get<int16_t>(), -2);
    EXPECT_EQ(b.get<std::string>(), "");
    EXPECT_EQ(b.get<std::string>(), "hi");
    // After the five reads, readPos stands at 9, the end.
    EXPECT_EQ(b.readPos, b.rawData.size());
    EXPECT_EQ(b.rawData, expected); // reading removes nothing
}

TEST(SerializationBuffer, SameBytesReadSignedOrUnsigned)
{
    // FF FF reads as -1 when signed and 65535 when unsigned; 00 80 is 0x8000, which is -32768 as
    // int16_t.
    Buffer b = bufferOf({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x80});
    EXPECT_EQ(b.get<int16_t>(), -1);
    EXPECT_EQ(b.get<uint16_t>(), 65535);
    EXPECT_EQ(b.get<int16_t>(), -32768);
}

TEST(SerializationBuffer, StringsUpTo255BytesFit)
{
    Buffer b;
    const std::string longest(255, 'x');
    b.add(longest);
    // 255 bytes of text plus the one-byte length make 256.
    ASSERT_EQ(b.rawData.size(), 256u);
    EXPECT_EQ(b.rawData[0], 0xFF);
    EXPECT_EQ(b.get<std::string>(), longest);
}

TEST(SerializationBuffer, LongerStringsAreRefusedWithNothingWritten)
{
    Buffer b = bufferOf({7, 200});
    const std::string err = expectRuntimeError([&] { b.add(std::string(256, 'x')); }, "serialization error");
    // The message names the refused size and then dumps the bytes already held, each as "n (n), ".
    EXPECT_EQ(err, "Message::SerializationBuffer::add<string>() : fatal error, string length exceeds 255 "
                   "characters.\nstring size: 256\n7 (7), 200 (200), \n");
    // The refused string leaves the earlier bytes untouched.
    EXPECT_EQ(b.rawData, (std::vector<uint8_t>{7, 200}));
}

TEST(SerializationBuffer, OverreadIsDiagnosedAndLeavesThePosition)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        size_t readPos;
        std::function<void(Buffer&)> read;
        std::string diagnostic;
        size_t readPosAfter;
    };
    // The type in each message is spelled as the diagnostic prints it: h for uint8_t, t for
    // uint16_t, s for int16_t.
    const std::vector<Case> cases = {
        {{},
         0,
         [](Buffer& b) { b.get<uint8_t>(); },
         "Message::SerializationBuffer::get<h>() : fatal error: attempt to overread.\n"
         "readPos: 0, rawData size: 0, element size: 1\n\n",
         0},
        {{5},
         0,
         [](Buffer& b) { b.get<uint16_t>(); },
         "Message::SerializationBuffer::get<t>() : fatal error: attempt to overread.\n"
         "readPos: 0, rawData size: 1, element size: 2\n5 (5), \n",
         0},
        {{1, 2, 3},
         2,
         [](Buffer& b) { b.get<int16_t>(); },
         "Message::SerializationBuffer::get<s>() : fatal error: attempt to overread.\n"
         "readPos: 2, rawData size: 3, element size: 2\n1 (1), 2 (2), 3 (3), \n",
         2},
        // a string running past the end fails at its first missing byte
        {{3, 'a', 'b'},
         0,
         [](Buffer& b) { b.get<std::string>(); },
         "Message::SerializationBuffer::get<h>() : fatal error: attempt to overread.\n"
         "readPos: 3, rawData size: 3, element size: 1\n3 (3), 97 (97), 98 (98), \n",
         3},
    };
    // The string case shows strings are read byte by byte. The length 3 and 'a', 'b' are consumed,
    // so readPos ends at 3 where the missing third byte fails. That position is not rolled back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diagnostic);
        Buffer b = bufferOf(c.bytes);
        b.readPos = c.readPos;
        EXPECT_EQ(expectRuntimeError([&] { c.read(b); }, "deserialization error"), c.diagnostic);
        // A failed read of a single value leaves readPos where that value would have started.
        EXPECT_EQ(b.readPos, c.readPosAfter);
    }
}

TEST(SerializationBuffer, DumpListsEveryByteTwice)
{
    std::wostringstream out;
    bufferOf({7, 200}).dump(out);
    // Each byte is written as "n (n), " and the dump ends with a newline, so an empty buffer gives
    // only "\n".
    EXPECT_EQ(out.str(), L"7 (7), 200 (200), \n");
    std::wostringstream empty;
    bufferOf({}).dump(empty);
    EXPECT_EQ(empty.str(), L"\n");
}
