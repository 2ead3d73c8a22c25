/*
 * Collects bytes and splits them into frames, each a header holding little-endian source, type and
 * payload length followed by the payload, or into one raw block of raw_expected_ bytes while that
 * count is set. feed appends bytes, pop returns one complete item or nothing, and missing tells
 * how many more bytes the current item needs. read_ marks bytes already consumed; they are erased
 * on the next feed.
 */
#include "frame_parser.h"

#include "msg/Message.h"

namespace bootloader_sim {

namespace {

using Velkor::Message;

std::uint16_t le16(const std::uint8_t* p)
{
    // The first byte is the low one; bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

} // namespace

void frame_parser::feed(const std::uint8_t* data, std::size_t size)
{
    // Keep the buffer from growing without end: drop what was consumed.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(read_));
    read_ = 0;
    buffer_.insert(buffer_.end(), data, data + size);
}

std::optional<frame_parser::item> frame_parser::pop()
{
    const std::uint8_t* p = buffer_.data() + read_;
    const std::size_t available = pending();
    if (raw_expected_ > 0) {
        // A raw block has no header and is returned only once all its bytes are present.
        if (available < raw_expected_)
            return std::nullopt;
        raw_block block{{p, p + raw_expected_}};
        read_ += raw_expected_;
        // Clearing the count makes the next pop read a header again.
        raw_expected_ = 0;
        return block;
    }
    if (available < Message::headerSize)
        return std::nullopt;
    const std::size_t length = le16(p + Message::lengthOffset);
    // read_ is left unchanged, so the next call reads the same header again.
    if (available < Message::headerSize + length)
        return std::nullopt;
    const std::uint8_t* payload = p + Message::headerSize;
    // The payload is copied into the frame, so it outlives the erase in a later feed.
    frame f{le16(p + Message::sourceOffset), le16(p + Message::typeOffset), {payload, payload + length}};
    read_ += Message::headerSize + length;
    return f;
}

std::size_t frame_parser::missing() const
{
    const std::size_t available = pending();
    std::size_t wanted = raw_expected_;
    if (wanted == 0) {
        wanted = Message::headerSize;
        // The length is known only once the header is complete; with the header and 4 payload
        // bytes present and length 10, missing returns 6.
        if (available >= Message::headerSize)
            wanted += le16(buffer_.data() + read_ + Message::lengthOffset);
    }
    return available < wanted ? wanted - available : 0;
}

void frame_parser::reset()
{
    // A pending raw block count is dropped too, so the next pop expects a header.
    buffer_.clear();
    read_ = 0;
    raw_expected_ = 0;
}

} // namespace bootloader_sim
