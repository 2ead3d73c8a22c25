#pragma once

#include "Frame.h"
#include "fb_message_ptr.h"

#include <QtGlobal>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace tovra {

class UnfinishedFrameBudget;

// Cuts the byte stream of a connection into frames, one frame per call, so
// a burst of messages is handled across several passes of the event loop.
// The device is read in large blocks into a buffer of the reader's own, so
// one call usually costs a copy of its frame and no call on the device.
// A frame's buffer grows with the bytes that arrive, not with the length
// its header announces, and each growth is taken from a budget that the
// reader may share with others.
class FrameReader
{
public:
    enum class Status
    {
        NeedMore,  // no complete frame buffered yet
        Message,   // one accepted message
        Invalid,   // one frame that is not an acceptable message, dropped
        Oversized, // the announced length exceeds the limit; the stream is unusable
        Refused,   // the budget has no room for more of the frame; the stream is unusable
    };

    // The most read from the device at a time.
    static constexpr qint64 kBlockBytes = 64 * 1024;
    // The least a frame's buffer grows by: a frame that trickles in is not
    // copied again for every few bytes.
    static constexpr size_t kMinGrowthBytes = 4 * 1024;

    // Without a budget, only the frame limit bounds what a frame holds.
    explicit FrameReader(QIODevice* device, std::shared_ptr<UnfinishedFrameBudget> budget = nullptr);
    ~FrameReader();
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;

    // Takes what the unfinished frame holds from this budget from now on.
    void setBudget(std::shared_ptr<UnfinishedFrameBudget> budget);
    // Whether the peer runs on this computer, which the budget tells apart.
    void setPeerOnThisComputer(bool thisComputer) { m_thisComputer = thisComputer; }
    // The most the budget lets all its readers hold with this one's part.
    size_t budgetBound() const;
    // Lets go of the unfinished frame and of what was read ahead: the
    // stream is over.
    void discard();

    Status readNext(fb_message_ptr& message);
    // The length announced by the last header while its payload is awaited.
    std::optional<uint32_t> pendingLength() const { return m_pendingLength; }
    // Some bytes of a frame have been read, not yet all of them.
    bool isMidFrame() const { return m_headerFilled > 0 || m_pendingLength.has_value(); }
    // Bytes held for the frame that is not whole yet.
    size_t heldBytes() const { return m_held; }

private:
    // Completes the header from the block and then from the device; false
    // while the stream has no more.
    bool fillHeader();
    bool readBlock();
    // Room in the payload for `more` bytes, taken from the budget.
    bool makeRoom(size_t more);
    // Takes what a payload of `capacity` needs beyond what is held.
    bool take(size_t capacity);
    void releasePayload();

    QIODevice* m_device;
    std::shared_ptr<UnfinishedFrameBudget> m_budget;
    bool m_thisComputer = false;
    bool m_refused = false;
    std::vector<uint8_t> m_block;
    size_t m_blockBegin = 0;
    size_t m_blockEnd = 0;
    std::array<uint8_t, frame::kHeaderSize> m_header{};
    size_t m_headerFilled = 0;
    std::optional<uint32_t> m_pendingLength;
    std::vector<uint8_t> m_payload;
    // What the payload took from the budget.
    size_t m_held = 0;
};

} // namespace tovra
