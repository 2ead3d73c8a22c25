/*
 * Parses Intel HEX text into byte segments, then cuts those segments into 2048-byte flash pages.
 * `read_hex_file` walks the records with the digit helpers and keeps each data record's bytes in
 * one shared pool. A data record's address is the record's own address plus a base set by extended
 * segment (type 2) or extended linear (type 4) records. At the end-of-file record,
 * `build_segments` merges the records into non-overlapping segments. `extract_pages_from_hex`
 * checks the highest byte against the last page number, then copies the segments into zero-filled
 * pages.
 */
#include "hex_reader.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace tovra::details {

namespace {

// This is one past the highest 32-bit address; a data record must end at or before it.
constexpr std::uint64_t address_space_end = std::uint64_t{1} << 32;

// One data record: where its bytes go, and where they wait in the pool of
// all records' bytes.
struct data_record
{
    std::uint32_t start;
    std::uint32_t size;
    // Offset of the record's first byte in the pool.
    std::size_t at;
};

// Gathers the records into segments. Sorting the spans first keeps this
// n log n for records in any order (records in descending order, merged one
// by one, would move a growing segment each time); replaying the records in
// file order then lets the later one win where records overlap.
hex_segments build_segments(const std::vector<data_record>& records, const std::vector<std::uint8_t>& pool)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
    spans.reserve(records.size());
    for (const auto& record : records)
        spans.emplace_back(record.start, std::uint64_t{record.start} + record.size);
    std::sort(spans.begin(), spans.end());

    hex_segments segments;
    for (std::size_t i = 0; i < spans.size();) {
        const std::uint64_t start = spans[i].first;
        std::uint64_t end = spans[i].second;
        // Spans that overlap or touch form one segment.
        for (++i; i < spans.size() && spans[i].first <= end; ++i)
            end = std::max(end, spans[i].second);
        // Starts ascend, so each segment is inserted at the end. For example, spans [0x100,0x110)
        // and [0x110,0x120) touch and give one 0x20-byte segment at 0x100.
        segments.emplace_hint(segments.end(), static_cast<std::uint32_t>(start),
                              std::vector<std::uint8_t>(end - start));
    }
    for (const auto& record : records) {
        // upper_bound finds the first segment starting after the record, so the one before it
        // holds the record; that segment exists because every record's start opened or joined a
        // segment.
        auto& [start, bytes] = *std::prev(segments.upper_bound(record.start));
        std::copy_n(pool.begin() + static_cast<std::ptrdiff_t>(record.at), record.size,
                    bytes.begin() + (record.start - start));
    }
    return segments;
}

void skip_blanks(hex_cursor& in)
{
    // The cast keeps isspace defined for bytes above 0x7F. Blanks between records include both
    // kinds of line break.
    while (!in.at_end() && std::isspace(static_cast<unsigned char>(in.text[in.pos])))
        ++in.pos;
}

// Reads one checksummed byte and adds it to the record's running sum.
bool read_summed(hex_cursor& in, std::uint8_t& sum, std::uint8_t& value, hex_error& error)
{
    auto byte = get_uint8(in);
    if (!byte) {
        error = static_cast<hex_error>(byte.error());
        return false;
    }
    value = byte.value();
    // The sum wraps modulo 256, as the record checksum requires.
    sum = static_cast<std::uint8_t>(sum + value);
    return true;
}

} // namespace

hex_result<std::uint8_t> get_uint4(hex_cursor& in)
{
    // On failure the position is not advanced.
    if (in.at_end())
        return hex_text_ends_early;
    const char c = in.text[in.pos];
    std::uint8_t value = 0;
    if (c >= '0' && c <= '9')
        value = static_cast<std::uint8_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
        value = static_cast<std::uint8_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
        value = static_cast<std::uint8_t>(c - 'a' + 10);
    else
        return hex_malformed_record;
    ++in.pos;
    return value;
}

hex_result<std::uint8_t> get_uint8(hex_cursor& in)
{
    auto high = get_uint4(in);
    if (!high)
        return static_cast<hex_error>(high.error());
    auto low = get_uint4(in);
    if (!low)
        return static_cast<hex_error>(low.error());
    // For example, "A7" reads high 10 and low 7, giving 0xA7.
    return static_cast<std::uint8_t>(high.value() << 4 | low.value());
}

hex_result<std::uint16_t> get_uint16(hex_cursor& in)
{
    auto high = get_uint8(in);
    if (!high)
        return static_cast<hex_error>(high.error());
    auto low = get_uint8(in);
    if (!low)
        return static_cast<hex_error>(low.error());
    // Big-endian: the first two digits are the high byte.
    return static_cast<std::uint16_t>(high.value() << 8 | low.value());
}

hex_result<hex_segments> read_hex_file(std::string text)
{
    std::vector<data_record> records;
    std::vector<std::uint8_t> pool;
    std::uint32_t base = 0;
    hex_cursor in{text};
    hex_error error = hex_text_ends_early;
    std::vector<std::uint8_t> data;

    for (;;) {
        skip_blanks(in);
        // Text that runs out before an end-of-file record is refused, empty text included.
        if (in.at_end())
            return hex_text_ends_early;
        if (in.text[in.pos] != ':')
            return hex_malformed_record;
        ++in.pos;

        std::uint8_t sum = 0;
        std::uint8_t count = 0, address_high = 0, address_low = 0, type = 0;
        if (!read_summed(in, sum, count, error) || !read_summed(in, sum, address_high, error) ||
            !read_summed(in, sum, address_low, error) || !read_summed(in, sum, type, error))
            return error;
        const std::uint16_t address = static_cast<std::uint16_t>(address_high << 8 | address_low);
        // Only types 0, 1, 2, 4 and 5 get past here.
        if (type == 3 || type > 5)
            return hex_unsupported_record;
        // The end-of-file record returns at once; its checksum is not read.
        if (type == 1)
            return build_segments(records, pool);
        // Base records need exactly two data bytes, which 714 and 716 read.
        if ((type == 2 || type == 4) && count != 2)
            return hex_malformed_record;

        // A start linear address always carries 4 bytes, whatever its count.
        const std::size_t length = type == 5 ? 4 : count;
        data.resize(length);
        for (auto& byte : data) {
            if (!read_summed(in, sum, byte, error))
                return error;
        }
        std::uint8_t checksum = 0;
        if (!read_summed(in, sum, checksum, error))
            return error;
        // All bytes of the record, checksum included, must add to 0 modulo 256; for example,
        // ":0100000041BE" gives 0x01 + 0x41 + 0xBE = 0x100.
        if (sum != 0)
            return type == 2 ? hex_malformed_record : hex_checksum_mismatch;

        // Empty data records are dropped, and type 5 data is read only for the checksum.
        if (type == 0 && !data.empty()) {
            // For example, after a type 4 record holding 0001, address 0x0200 gives 0x10200.
            const std::uint32_t start = base + address;
            if (start + std::uint64_t{data.size()} > address_space_end)
                return hex_malformed_record;
            records.push_back({start, static_cast<std::uint32_t>(data.size()), pool.size()});
            pool.insert(pool.end(), data.begin(), data.end());
        } else if (type == 2) {
            // The segment base is the value times 16; for example, 0x1000 gives 0x10000.
            base = static_cast<std::uint32_t>(data[0] << 8 | data[1]) << 4;
        } else if (type == 4) {
            // The linear base gives the upper 16 bits; for example, 0x0001 gives 0x10000.
            base = static_cast<std::uint32_t>(data[0] << 8 | data[1]) << 16;
        }
    }
}

hex_result<hex_pages> extract_pages_from_hex(std::string text)
{
    auto segments = read_hex_file(std::move(text));
    if (!segments)
        return static_cast<hex_error>(segments.error());

    // Segments neither overlap nor touch, so the last one ends highest. The
    // check comes before any page is made.
    if (!segments.value().empty()) {
        const auto& [start, bytes] = *segments.value().rbegin();
        // The last byte's page must be at most 0xFFFF, so any byte at 0x8000000 or above is
        // refused.
        if ((start + std::uint64_t{bytes.size()} - 1) / flash_page_size > last_addressable_page)
            return hex_beyond_page_numbers;
    }

    hex_pages pages;
    for (const auto& [start, bytes] : segments.value()) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const std::uint32_t address = start + static_cast<std::uint32_t>(i);
            // address >> 11 equals address / 2048. A page is created on first use.
            auto& page = pages[address >> 11];
            // A page that a previous segment already created keeps its bytes; a new page gets 2048
            // zeros.
            page.resize(flash_page_size);
            const std::size_t offset = address & (flash_page_size - 1);
            // A run stops at the end of the segment or of the page. For example, 0x20 bytes at
            // 0x7F0 put 0x10 bytes at the end of page 0 and 0x10 at the start of page 1.
            const std::size_t run = std::min(bytes.size() - i, flash_page_size - offset);
            std::copy_n(bytes.begin() + i, run, page.begin() + offset);
            i += run;
        }
    }
    return pages;
}

} // namespace tovra::details
