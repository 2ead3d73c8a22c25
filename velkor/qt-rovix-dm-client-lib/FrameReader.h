#pragma once

#include "Frame.h"
#include "UnfinishedFrameBudget.h"
#include "fb_message_ptr.h"

#include <QtGlobal>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace tovra {

// Cuts the byte stream of a connection into frames, one frame per call, so
// a burst of messages is handled across several passes of the event loop.
// The device is read in large blocks into a buffer of the reader's own, so
// one call usually costs a copy of its frame and no call on the device.
// A frame's buffer grows with the bytes that arrive, not with the length
// its header announces, and each growth is taken from a budget that the
// reader may share with others; at that budget's bound, the reader holding
// the most gives way.
class FrameReader final : public UnfinishedFrameBudget::Holder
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

    // Takes what the unfinished frame holds from this budget from now on;
    // without room for it there, the frame is let go and the stream refused.
    void setBudget(std::shared_ptr<UnfinishedFrameBudget> budget);
    // Whether the peer runs on this computer, which the budget tells apart.
    void setPeerOnThisComputer(bool thisComputer);
    // Called once, from inside another reader's read, when this one gave
    // way to it: with what it held and the bound that the frames of all
    // would have gone past. Its stream is refused from then on.
    void setOnGaveWay(std::function<void(size_t held, size_t bound)> onGaveWay)
    {
        m_onGaveWay = std::move(onGaveWay);
    }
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
    size_t heldBytes() const override { return m_held; }
    bool isOnThisComputer() const override { return m_thisComputer; }

private:
    void giveWay(size_t bound) override;
    // Moves what is held to this budget and kind of peer.
    void rejoin(std::shared_ptr<UnfinishedFrameBudget> budget, bool thisComputer);
    void refuse();
    // Completes the header from the block and then from the device; false
    // while the stream has no more.
    bool fillHeader();
    bool readBlock();
    // Room in the payload for `more` bytes, taken from the budget.
    bool makeRoom(size_t more);
    void releasePayload();

    QIODevice* m_device;
    std::shared_ptr<UnfinishedFrameBudget> m_budget;
    std::function<void(size_t, size_t)> m_onGaveWay;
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
