#pragma once

#include "hex_result.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tovra::details {

constexpr std::size_t flash_page_size = 2048;
// A page write frame carries 16 bits of page number.
constexpr std::uint32_t last_addressable_page = 0xFFFF;

// Runs of bytes at consecutive addresses, by start address. Segments never
// overlap: records that overlap or touch form one segment, and where they
// overlap the record that comes later in the file wins.
using hex_segments = std::map<std::uint32_t, std::vector<std::uint8_t>>;
// Flash pages by page number (address / 2048), each 2048 bytes, zero where
// no record defines a byte.
using hex_pages = std::map<std::uint32_t, std::vector<std::uint8_t>>;

// Reading position in a HEX text. The digit helpers read without skipping
// anything and fail with hex_text_ends_early at the end of the text and with
// hex_malformed_record on a character that is not a hexadecimal digit.
struct hex_cursor
{
    std::string_view text;
    std::size_t pos = 0;

    bool at_end() const { return pos >= text.size(); }
};

hex_result<std::uint8_t> get_uint4(hex_cursor& in);
hex_result<std::uint8_t> get_uint8(hex_cursor& in);
hex_result<std::uint16_t> get_uint16(hex_cursor& in);

// Reads records up to the end-of-file record; what follows it is ignored.
// Memory follows the bytes the records define, and time is n log n in the
// number of records whatever their order.
hex_result<hex_segments> read_hex_file(std::string text);
// Reads the text and cuts its bytes into flash pages. An image with a byte
// beyond the last addressable page is refused (hex_beyond_page_numbers)
// before any page is made, so that scattered records cannot make it build
// pages by the million.
hex_result<hex_pages> extract_pages_from_hex(std::string text);

} // namespace tovra::details
