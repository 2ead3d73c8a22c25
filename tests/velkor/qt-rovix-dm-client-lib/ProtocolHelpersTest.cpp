// Node ids and strings as the protocol carries them.
#include "Protocol.h"

#include <gtest/gtest.h>

using namespace tovra;

namespace {

// The builder is finished with the id as its root and read back. The pointer lives in b's buffer,
// so b must outlive it, and b cannot be finished again.
const fb::NodeId* rootNodeId(flatbuffers::FlatBufferBuilder& b, flatbuffers::Offset<fb::NodeId> id)
{
    b.Finish(id);
    return flatbuffers::GetRoot<fb::NodeId>(b.GetBufferPointer());
}

// The id's bytes are 00, 11, through ff in string order, so byte i equals i times 0x11; for
// example, byte 10 is 0xaa. The id must also convert back unchanged.
TEST(NodeIdBytes, QUuidIsWrittenInRfc4122Order)
{
    const QUuid id("{00112233-4455-6677-8899-aabbccddeeff}");
    flatbuffers::FlatBufferBuilder b;
    const fb::NodeId* node = rootNodeId(b, serializeUuid(b, id));
    ASSERT_EQ(node->id()->size(), 16u);
    for (uint8_t i = 0; i < 16; ++i)
        EXPECT_EQ(node->id()->Get(i), uint8_t(i * 0x11)) << int(i);
    EXPECT_EQ(uuidFromNodeId(node), id);
}

// A null pointer, id vectors of 0, 15 or 17 bytes, and a NodeId with no id vector at all must each
// give the null QUuid.
TEST(NodeIdBytes, AnythingButSixteenBytesIsTheNullId)
{
    EXPECT_TRUE(uuidFromNodeId(nullptr).isNull());
    for (size_t size : {0u, 15u, 17u}) {
        flatbuffers::FlatBufferBuilder b;
        const auto bytes = b.CreateVector(std::vector<uint8_t>(size, 0xab));
        EXPECT_TRUE(uuidFromNodeId(rootNodeId(b, fb::CreateNodeId(b, bytes))).isNull()) << size;
    }
    flatbuffers::FlatBufferBuilder b;
    EXPECT_TRUE(uuidFromNodeId(rootNodeId(b, fb::CreateNodeId(b))).isNull());
}

TEST(ProtocolStrings, AbsentStringIsEmptyAndUtf8RoundTrips)
{
    EXPECT_TRUE(toQString(nullptr).isEmpty());
    const QString text = QString::fromUtf8("R\xc3\xb6vix \xe2\x9c\x93");
    flatbuffers::FlatBufferBuilder b;
    b.Finish(createString(b, text));
    EXPECT_EQ(toQString(flatbuffers::GetRoot<flatbuffers::String>(b.GetBufferPointer())), text);
}

// The handshake is created with every field at its default, and the builder from
// makeMessageBuilder must not store such fields, so CheckField finds neither field present.
TEST(MessageBuilder, DefaultsAreNotForced)
{
    auto b = makeMessageBuilder();
    b.Finish(fb::CreateConnectionHandshake(b));
    const auto* t = flatbuffers::GetRoot<flatbuffers::Table>(b.GetBufferPointer());
    EXPECT_FALSE(t->CheckField(fb::ConnectionHandshake::VT_PROTOCOL_VERSION));
    EXPECT_FALSE(t->CheckField(fb::ConnectionHandshake::VT_MAX_MESSAGE_SIZE));
}

} // namespace
