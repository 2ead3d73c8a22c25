#pragma once

#include "fb_message_ptr.h"

#include <optional>

class QIODevice;

namespace tovra {

// Cuts the byte stream of a connection into frames, one frame per call, so
// a burst of messages is handled across several passes of the event loop.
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

    explicit FrameReader(QIODevice* device) : m_device(device) {}

    Status readNext(fb_message_ptr& message);
    // The length announced by the last header while its payload is awaited.
    std::optional<uint32_t> pendingLength() const { return m_pendingLength; }

private:
    QIODevice* m_device;
    std::optional<uint32_t> m_pendingLength;
};

} // namespace tovra
