// Feeds arbitrary text to the HEX reader and checks what it promises: every
// page is whole and addressable by a page write, segments neither overlap
// nor touch, and every failure is one of the known codes.
#include "hex_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    auto pages = tovra::details::extract_pages_from_hex(text);
    if (!pages) {
        if (pages.error() < tovra::details::hex_malformed_record ||
            pages.error() > tovra::details::hex_beyond_page_numbers)
            std::abort();
        return 0;
    }
    auto segments = tovra::details::read_hex_file(text);
    if (!segments)
        std::abort();
    std::uint64_t previous_end = 0;
    bool first = true;
    for (const auto& [start, bytes] : segments.value()) {
        // Segments are merged, so they neither overlap nor touch.
        if (bytes.empty() || (!first && start <= previous_end))
            std::abort();
        previous_end = start + std::uint64_t{bytes.size()};
        first = false;
    }
    for (const auto& [number, page] : pages.value()) {
        if (page.size() != tovra::details::flash_page_size || number > tovra::details::last_addressable_page)
            std::abort();
    }
    return 0;
}
