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

// Runs of bytes at consecutive addresses, by start address. Segments never
// overlap: a record that overlaps or touches others is merged with them and
// its own bytes win where it overlaps.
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
hex_result<hex_segments> read_hex_file(std::string text);
// Reads the text and cuts its bytes into flash pages.
hex_result<hex_pages> extract_pages_from_hex(std::string text);

} // namespace tovra::details
