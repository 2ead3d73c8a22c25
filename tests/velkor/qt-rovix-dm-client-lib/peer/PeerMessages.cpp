/*
 * Builds peer messages from parts a well-behaved device manager would not produce. withoutTable
 * sets the union type with no member table, and the Raw builders write NamedValue entries whose
 * value bytes are copied as given, neither checked nor encoded. Each result is one payload, ready
 * for DeviceManagerPeer::frame.
 */
#include "PeerMessages.h"

#include "NamedValues.h"

namespace tovra::test::peer {

namespace {

flatbuffers::Offset<fb::NodeId> optionalId(flatbuffers::FlatBufferBuilder& b, const QUuid& id)
{
    // A null id yields an empty offset, so the node_id field is left out of the table.
    return id.isNull() ? flatbuffers::Offset<fb::NodeId>() : serializeUuid(b, id);
}

flatbuffers::Offset<flatbuffers::Vector<flatbuffers::Offset<fb::NamedValue>>>
rawValues(flatbuffers::FlatBufferBuilder& b, const QVector<RawValue>& values)
{
    std::vector<flatbuffers::Offset<fb::NamedValue>> entries;
    for (const RawValue& value : values) {
        // A FlatBuffers table's children must be finished before the table that refers to them, so
        // bytes and name come first.
        const auto bytes = b.CreateVector(value.bytes);
        const auto name = createString(b, value.name);
        entries.push_back(fb::CreateNamedValue(b, name, bytes));
    }
    // The entries are sorted by the NamedValue key, so the order given in `values` is not kept.
    return b.CreateVectorOfSortedTables(&entries);
}

} // namespace

QByteArray payload(const tagged_detached_flatbuffer& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.buffer.data()), int(message.buffer.size()));
}

QByteArray withoutTable(fb::AnyMessage type)
{
    auto b = makeMessageBuilder();
    fb::MessageBuilder root(b);
    // Only the type is set; no message offset is added, so the union's value is absent.
    root.add_message_type(type);
    b.Finish(root.Finish());
    // The bytes are copied out before the builder that owns them goes away.
    return QByteArray(reinterpret_cast<const char*>(b.GetBufferPointer()), int(b.GetSize()));
}

QByteArray variablesChangedRaw(const QUuid& id, const QVector<RawValue>& values)
{
    auto b = makeMessageBuilder();
    // The id and the entries are built before the table that refers to them.
    const auto node = optionalId(b, id);
    const auto entries = rawValues(b, values);
    return payload(wrap_fb(b, fb::CreateVariablesChanged(b, node, entries)));
}

QByteArray eventsEmittedRaw(const QUuid& id, const QVector<RawValue>& values)
{
    auto b = makeMessageBuilder();
    const auto node = optionalId(b, id);
    const auto entries = rawValues(b, values);
    return payload(wrap_fb(b, fb::CreateEventsEmitted(b, node, entries)));
}

} // namespace tovra::test::peer
