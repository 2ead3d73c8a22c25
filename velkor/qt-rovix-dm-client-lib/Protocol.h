#pragma once

#include "rovix-device-manager_generated.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <flatbuffers/flatbuffers.h>

namespace tovra {

// A finished message together with the union tag of its member table.
// The detached buffer owns its bytes and cannot be copied, so this type is
// move-only and never travels through a queued signal.
struct tagged_detached_flatbuffer
{
    flatbuffers::DetachedBuffer buffer;
    fb::AnyMessage message_type = fb::AnyMessage_NONE;
};

// Every outgoing message gets its own builder: 1 KiB to start, shared
// vtables, scalars equal to their default left out.
constexpr size_t kMessageBuilderInitialSize = 1024;
flatbuffers::FlatBufferBuilder makeMessageBuilder();

// Writes one NodeId table holding the id's 16 bytes in RFC 4122 order.
flatbuffers::Offset<fb::NodeId> serializeUuid(flatbuffers::FlatBufferBuilder& builder, const QUuid& id);
// The inverse; a missing table or a vector of any other size than 16 bytes
// gives the null id.
QUuid uuidFromNodeId(const fb::NodeId* nodeId);
// The same for an unpacked NodeId table.
QUuid uuidFromUnpackedNodeId(const fb::NodeIdT* nodeId);

flatbuffers::Offset<flatbuffers::String> createString(flatbuffers::FlatBufferBuilder& builder,
                                                      const QString& text);
flatbuffers::Offset<flatbuffers::String> createString(flatbuffers::FlatBufferBuilder& builder,
                                                      const QByteArray& bytes);
// An absent string reads as an empty text.
QString toQString(const flatbuffers::String* text);

// Wraps a finished member table into the root `Message` and finishes the
// buffer (no identifier, no size prefix).
template <typename Member>
tagged_detached_flatbuffer wrap_fb(flatbuffers::FlatBufferBuilder& builder,
                                   flatbuffers::Offset<Member> member)
{
    constexpr fb::AnyMessage type = fb::AnyMessageTraits<Member>::enum_value;
    fb::MessageBuilder root(builder);
    root.add_message(member.Union());
    root.add_message_type(type);
    builder.Finish(root.Finish());
    return tagged_detached_flatbuffer{builder.Release(), type};
}

} // namespace tovra
