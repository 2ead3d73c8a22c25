#pragma once

#include "Frame.h"
#include "fb_message_ptr.h"

#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

class QIODevice;

namespace tovra {

// Cuts the byte stream of a connection into frames, one frame per call, so
// a burst of messages is handled across several passes of the event loop.
// The device is read in large blocks into a buffer of the reader's own, so
// one call usually costs a copy of its frame and no call on the device.
class FrameReader
{
public:
    enum class Status
    {
        NeedMore,  // no complete frame buffered yet
        Message,   // one accepted message
        Invalid,   // one frame that is not an acceptable message, dropped
        Oversized, // the announced length exceeds the limit; the stream is unusable
    };

    // The most read from the device at a time.
    static constexpr qint64 kBlockBytes = 64 * 1024;

    explicit FrameReader(QIODevice* device);

    Status readNext(fb_message_ptr& message);
    // The length announced by the last header while its payload is awaited.
    std::optional<uint32_t> pendingLength() const { return m_pendingLength; }

private:
    // Completes `size` bytes at `target`, of which `filled` are there
    // already, from the block and then from the device; false while the
    // stream has no more.
    bool fill(uint8_t* target, size_t size, size_t& filled);
    bool readBlock();

    QIODevice* m_device;
    std::vector<uint8_t> m_block;
    size_t m_blockBegin = 0;
    size_t m_blockEnd = 0;
    std::array<uint8_t, frame::kHeaderSize> m_header{};
    size_t m_headerFilled = 0;
    std::optional<uint32_t> m_pendingLength;
    std::vector<uint8_t> m_payload;
    size_t m_payloadFilled = 0;
};

} // namespace tovra
