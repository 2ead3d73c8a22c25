/*
 * Converts between Qt values and the FlatBuffers message tables: each outgoing message gets a
 * fresh builder, ids travel as NodeId tables of 16 RFC 4122 bytes, and strings travel as UTF-8.
 * Readers accept absent tables or strings and return the null id or an empty QString.
 */
#include "Protocol.h"

namespace tovra {

namespace {

// The 16 bytes of an id in RFC 4122 order; any other size is the null id.
QUuid uuidFromBytes(const uint8_t* bytes, size_t size)
{
    constexpr size_t kUuidSize = 16;
    // Guards fromRfc4122, which reads exactly 16 bytes: a 15-byte vector gives QUuid() instead of
    // a read past its end.
    if (size != kUuidSize)
        return QUuid();
    // fromRawData wraps the bytes without copying, so they need to stay alive only until
    // fromRfc4122 returns.
    return QUuid::fromRfc4122(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), int(kUuidSize)));
}

} // namespace

flatbuffers::FlatBufferBuilder makeMessageBuilder()
{
    flatbuffers::FlatBufferBuilder builder(kMessageBuilderInitialSize);
    builder.ForceDefaults(false);
    builder.DedupVtables(true);
    return builder;
}

flatbuffers::Offset<fb::NodeId> serializeUuid(flatbuffers::FlatBufferBuilder& builder, const QUuid& id)
{
    const QByteArray bytes = id.toRfc4122();
    const auto vector =
        builder.CreateVector(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    return fb::CreateNodeId(builder, vector);
}

QUuid uuidFromNodeId(const fb::NodeId* nodeId)
{
    if (!nodeId || !nodeId->id())
        return QUuid();
    return uuidFromBytes(nodeId->id()->data(), nodeId->id()->size());
}

QUuid uuidFromUnpackedNodeId(const fb::NodeIdT* nodeId)
{
    return nodeId ? uuidFromBytes(nodeId->id.data(), nodeId->id.size()) : QUuid();
}

flatbuffers::Offset<flatbuffers::String> createString(flatbuffers::FlatBufferBuilder& builder,
                                                      const QString& text)
{
    // The text is converted to UTF-8 once, and the QByteArray overload writes those bytes
    // unchanged.
    return createString(builder, text.toUtf8());
}

flatbuffers::Offset<flatbuffers::String> createString(flatbuffers::FlatBufferBuilder& builder,
                                                      const QByteArray& bytes)
{
    return builder.CreateString(bytes.constData(), size_t(bytes.size()));
}

QString toQString(const flatbuffers::String* text)
{
    if (!text)
        return QString();
    // The stored length is passed, so embedded nul bytes are kept.
    return QString::fromUtf8(text->c_str(), int(text->size()));
}

} // namespace tovra
