#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace tovra::frame {

// Every frame starts with the payload's length as 4 little-endian bytes.
constexpr int kHeaderSize = 4;
// The smallest payload that can hold a root offset and a table.
constexpr size_t kMinPayloadSize = 5;
// A peer that announces a longer payload is broken or hostile; the
// connection is dropped rather than buffering without limit.
constexpr uint32_t kMaxPayloadSize = 8u * 1024u * 1024u;
// A frame must have arrived whole this long after its first byte (a frame
// of the largest size then needs about 2.2 Mbit/s); a peer that takes
// longer is dropped: a header alone must not hold a connection for ever.
constexpr int kWholeFrameDeadlineMs = 30000;
// Bytes of frames not yet whole that one program may hold for all its
// connections together: room for a few frames of the largest size.
constexpr size_t kMaxUnfinishedBytes = 32u * 1024u * 1024u;
// Of those, room for one frame of the largest size is kept for peers on this
// computer; peers on other computers share the rest, so that however many
// of them hold frames, a whole frame from this computer still finds room.
constexpr size_t kUnfinishedBytesKeptForThisComputer = kMaxPayloadSize;
constexpr size_t kMaxUnfinishedBytesOfOtherComputers =
    kMaxUnfinishedBytes - kUnfinishedBytesKeptForThisComputer;

constexpr unsigned kVerifierMaxDepth = 64;
constexpr unsigned kVerifierMaxTables = 1000000;

QByteArray header(uint32_t payloadSize);
uint32_t readLength(const char* header);

// Acceptance of a received payload as a `Message`: the verifier's rules,
// the required fields, and no union tag beyond the last known message.
bool verifyMessage(const uint8_t* data, size_t size);

} // namespace tovra::frame
