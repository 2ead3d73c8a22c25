// Which received payloads are accepted as messages.
#include "Frame.h"
#include "Protocol.h"
#include "fb_message_ptr.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tovra;

namespace {

using Bytes = std::vector<uint8_t>;

// FlatBufferBuilder writes from the back, so after Finish the whole message is the GetSize bytes
// at GetBufferPointer, beginning with the 4-byte root offset; the copy outlives the builder.
Bytes finish(flatbuffers::FlatBufferBuilder& b, flatbuffers::Offset<fb::Message> root)
{
    b.Finish(root);
    return Bytes(b.GetBufferPointer(), b.GetBufferPointer() + b.GetSize());
}

// A root with the given tag and, when `member` is given, the table it builds.
Bytes message(uint8_t tag, std::function<flatbuffers::uoffset_t(flatbuffers::FlatBufferBuilder&)> member = {})
{
    flatbuffers::FlatBufferBuilder b;
    // The member table is built before the root builder starts, because a builder cannot have two
    // tables open at once; 0 stands for no member, so that root's message field is left unset.
    flatbuffers::uoffset_t table = member ? member(b) : 0;
    fb::MessageBuilder root(b);
    if (table)
        root.add_message(flatbuffers::Offset<void>(table));
    // The tag is cast to fb::AnyMessage without a range check, so tags such as 36 and 255 reach
    // the verifier exactly as given.
    root.add_message_type(fb::AnyMessage(tag));
    return finish(b, root.Finish());
}

// Member tables written field by field, so required fields can be left out.
enum : flatbuffers::voffset_t
{
    // These are vtable offsets: field n sits at 4 + 2n, so kSlot4 is the first field, kSlot10 the
    // fourth and kSlot14 the sixth.
    kSlot4 = 4,
    kSlot6 = 6,
    kSlot8 = 8,
    kSlot10 = 10,
    kSlot12 = 12,
    kSlot14 = 14
};

flatbuffers::uoffset_t nodeId(flatbuffers::FlatBufferBuilder& b)
{
    // A new random UUID on each call; only its raw offset is returned, which the tables store with
    // AddOffset.
    return serializeUuid(b, QUuid::createUuid()).o;
}

flatbuffers::uoffset_t compileTable(flatbuffers::FlatBufferBuilder& b, bool withProgram)
{
    // The string is created before StartTable even when it goes unused, since nothing may be
    // created inside an open table; tag 8 is accepted only with slot 10 present.
    const auto program = b.CreateString("var a = 1");
    const auto start = b.StartTable();
    // 7 differs from the default 0, so the field is actually written rather than omitted.
    b.AddElement<uint32_t>(kSlot4, 7, 0);
    if (withProgram)
        b.AddOffset(kSlot10, program);
    return b.EndTable(start);
}

// `values` sits in slot 8 of SetVariables and in slot 6 of EventsEmitted.
flatbuffers::uoffset_t namedValuesTable(flatbuffers::FlatBufferBuilder& b, bool withName,
                                        flatbuffers::voffset_t valuesSlot)
{
    const auto name = b.CreateString("x");
    const auto value = b.CreateVector(std::vector<uint8_t>{1, 4, 1});
    auto start = b.StartTable();
    b.AddOffset(kSlot6, value);
    if (withName)
        b.AddOffset(kSlot4, name);
    // The NamedValue entry must be closed before the vector and the outer table are made; the
    // entry keeps its value in slot 6 and its name, when present, in slot 4.
    const flatbuffers::Offset<fb::NamedValue> entry(b.EndTable(start));
    const auto values = b.CreateVector(&entry, 1);
    start = b.StartTable();
    b.AddOffset(valuesSlot, values);
    return b.EndTable(start);
}

flatbuffers::uoffset_t failureTable(flatbuffers::FlatBufferBuilder& b, bool withMessage)
{
    const auto text = b.CreateString("unexpected token");
    const auto start = b.StartTable();
    b.AddElement<uint32_t>(kSlot4, 7, 0);
    if (withMessage)
        b.AddOffset(kSlot6, text);
    // The field in slot 10 is written in both variants, so only the text in slot 6 separates the
    // accepted case from the rejected one.
    b.AddElement<uint32_t>(kSlot10, 3, 0);
    return b.EndTable(start);
}

flatbuffers::uoffset_t scratchpadTable(flatbuffers::FlatBufferBuilder& b, bool withId, bool withText)
{
    // The UUID is built up front so that both withId variants produce the same table layout apart
    // from the slot.
    const auto id = nodeId(b);
    const auto text = b.CreateString("emit pair_run [0]");
    const auto start = b.StartTable();
    if (withId)
        b.AddOffset(kSlot6, flatbuffers::Offset<void>(id));
    if (withText)
        b.AddOffset(kSlot14, text);
    return b.EndTable(start);
}

flatbuffers::uoffset_t saveBytecodeTable(flatbuffers::FlatBufferBuilder& b)
{
    const auto node = nodeId(b);
    const auto bytecode = b.CreateString("0102");
    const auto start = b.StartTable();
    // All three fields are written, which makes this the complete table behind the accepted tag 35
    // case.
    b.AddElement<uint32_t>(kSlot4, 9, 0);
    b.AddOffset(kSlot6, flatbuffers::Offset<void>(node));
    b.AddOffset(kSlot8, bytecode);
    return b.EndTable(start);
}

Bytes truncated(Bytes bytes, size_t drop)
{
    // drop must not exceed the size; the tail is cut, so table data near the end goes missing.
    bytes.resize(bytes.size() - drop);
    return bytes;
}

struct AcceptanceCase
{
    const char* name;
    std::function<Bytes()> payload;
    bool accepted;
};

// Lets gtest print a failing case by its name instead of dumping the struct.
std::ostream& operator<<(std::ostream& os, const AcceptanceCase& c)
{
    return os << c.name;
}

const AcceptanceCase kCases[] = {
    {"tag0_without_table", [] { return message(0); }, true},
    {"tag9_without_table", [] { return message(9); }, true},
    {"tag35_with_table", [] { return message(35, saveBytecodeTable); }, true},
    {"tag36", [] { return message(36); }, false},
    {"tag36_with_table", [] { return message(36, saveBytecodeTable); }, false},
    {"tag255", [] { return message(255); }, false},
    {"empty_payload", [] { return Bytes(); }, false},
    {"four_bytes",
     [] {
         // A root offset of 4 in a 4-byte buffer points exactly at the end, so there is no table
         // to read.
         return Bytes{4, 0, 0, 0};
     },
     false},
    {"root_offset_zero", [] { return Bytes{0, 0, 0, 0, 0, 0, 0, 0}; }, false},
    {"root_offset_outside", [] { return Bytes{64, 0, 0, 0, 0, 0, 0, 0}; }, false},
    {"truncated_by_one", [] { return truncated(message(35, saveBytecodeTable), 1); }, false},
    {"truncated_half",
     [] {
         auto m = message(35, saveBytecodeTable);
         // Half of the message, for example 40 bytes of an 80-byte one, so the root offset itself
         // may still be present.
         return truncated(m, m.size() / 2);
     },
     false},
    {"compile_and_load_with_program",
     [] { return message(8, [](auto& b) { return compileTable(b, true); }); }, true},
    {"compile_and_load_without_program",
     [] { return message(8, [](auto& b) { return compileTable(b, false); }); }, false},
    {"compile_and_save_without_program",
     [] { return message(34, [](auto& b) { return compileTable(b, false); }); }, false},
    {"named_value_with_name",
     [] { return message(17, [](auto& b) { return namedValuesTable(b, true, kSlot8); }); }, true},
    {"named_value_without_name",
     [] { return message(17, [](auto& b) { return namedValuesTable(b, false, kSlot8); }); }, false},
    {"events_emitted_value_with_name",
     [] { return message(21, [](auto& b) { return namedValuesTable(b, true, kSlot6); }); }, true},
    {"events_emitted_value_without_name",
     [] { return message(21, [](auto& b) { return namedValuesTable(b, false, kSlot6); }); }, false},
    {"compilation_failure_with_message",
     [] { return message(13, [](auto& b) { return failureTable(b, true); }); }, true},
    {"compilation_failure_without_message",
     [] { return message(13, [](auto& b) { return failureTable(b, false); }); }, false},
    {"scratchpad_complete",
     [] { return message(26, [](auto& b) { return scratchpadTable(b, true, true); }); }, true},
    {"scratchpad_without_id",
     [] { return message(26, [](auto& b) { return scratchpadTable(b, false, true); }); }, false},
    {"scratchpad_without_text",
     [] { return message(26, [](auto& b) { return scratchpadTable(b, true, false); }); }, false},
};

class FrameAcceptance : public ::testing::TestWithParam<AcceptanceCase>
{};

TEST_P(FrameAcceptance, AcceptsOnlyWellFormedMessages)
{
    const AcceptanceCase& c = GetParam();
    const Bytes payload = c.payload();
    // The plain verifier and fb_message_ptr::accept must agree on every case.
    EXPECT_EQ(frame::verifyMessage(payload.data(), payload.size()), c.accepted);
    const fb_message_ptr msg = fb_message_ptr::accept(payload);
    EXPECT_EQ(bool(msg), c.accepted);
    if (c.accepted) {
        // An accepted message keeps the payload unchanged, byte for byte.
        EXPECT_EQ(msg.bytes(), payload);
    }
}

INSTANTIATE_TEST_SUITE_P(Payloads, FrameAcceptance, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameAcceptance, MisalignedTableIsRejected)
{
    // The same message shifted by one byte keeps its offsets but loses the
    // 4-byte alignment of its tables.
    Bytes good = message(35, saveBytecodeTable);
    Bytes shifted(good.size() + 1, 0);
    std::copy(good.begin(), good.end(), shifted.begin() + 1);
    // The root offset goes up by one so that it still lands on the moved table; an offset of 12,
    // for example, becomes 13, which is no longer a multiple of 4.
    const uint32_t root = flatbuffers::ReadScalar<uint32_t>(good.data()) + 1;
    flatbuffers::WriteScalar(shifted.data(), root);
    EXPECT_FALSE(frame::verifyMessage(shifted.data(), shifted.size()));
}

TEST(FrameHeader, IsLittleEndianLength)
{
    const QByteArray header = frame::header(0x01020304);
    ASSERT_EQ(header.size(), frame::kHeaderSize);
    // 0x01020304 comes out lowest byte first: 04 03 02 01.
    EXPECT_EQ(header, QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(frame::readLength(header.constData()), 0x01020304u);
}

} // namespace
