#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace bootloader_sim {

// One frame as the robot receives it: the header of three little-endian
// 16-bit values (payload length, source, type), then the payload.
struct frame
{
    std::uint16_t source = 0;
    std::uint16_t type = 0;
    std::vector<std::uint8_t> payload;
};

// Raw bytes that follow a frame outside any framing (a flash page).
struct raw_block
{
    std::vector<std::uint8_t> bytes;
};

// Cuts the received byte stream into frames and raw blocks, whatever the
// sizes of the reads that delivered it. Written apart from the product's
// codec on purpose, so that a fault there cannot hide itself here; only the
// layout's numbers are the codec's.
class frame_parser
{
public:
    using item = std::variant<frame, raw_block>;

    void feed(const std::uint8_t* data, std::size_t size);
    // The next complete item, if the bytes received so far hold one.
    std::optional<item> pop();
    // The next `size` bytes form one raw block instead of frames.
    void expect_raw(std::size_t size) { raw_expected_ = size; }
    // Drops everything received but not yet popped (the line went away).
    void reset();
    std::size_t pending() const { return buffer_.size() - read_; }
    // How many more bytes complete the next item (0 when one is complete).
    std::size_t missing() const;

private:
    std::vector<std::uint8_t> buffer_;
    std::size_t read_ = 0;
    std::size_t raw_expected_ = 0;
};

} // namespace bootloader_sim
