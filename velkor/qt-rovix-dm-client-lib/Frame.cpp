/*
 * Writes and reads the fixed-size length prefix of a frame and verifies a received payload before
 * it is used as a Message.
 */
#include "Frame.h"

#include "Protocol.h"

namespace tovra::frame {

QByteArray header(uint32_t payloadSize)
{
    // The header is only the payload length, written with FlatBuffers' little-endian scalar
    // writer.
    QByteArray bytes(kHeaderSize, Qt::Uninitialized);
    flatbuffers::WriteScalar(bytes.data(), payloadSize);
    return bytes;
}

// The caller must supply at least kHeaderSize bytes.
uint32_t readLength(const char* header)
{
    return flatbuffers::ReadScalar<uint32_t>(header);
}

bool verifyMessage(const uint8_t* data, size_t size)
{
    // The size bounds are checked before the verifier, so payloads that are too large are never
    // walked.
    if (!data || size < kMinPayloadSize || size > kMaxPayloadSize)
        return false;
    // The last argument turns on alignment checking.
    flatbuffers::Verifier verifier(data, size, kVerifierMaxDepth, kVerifierMaxTables, true);
    if (!fb::VerifyMessageBuffer(verifier))
        return false;
    // The generated union verifier lets unknown tags through.
    return fb::GetMessage(data)->message_type() <= fb::AnyMessage_MAX;
}

} // namespace tovra::frame
