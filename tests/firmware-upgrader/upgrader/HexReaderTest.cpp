/*
 * Checks the Intel HEX reader at two levels: read_hex_file turns text into segments of bytes keyed
 * by start address, and extract_pages_from_hex cuts the same text into numbered pages of
 * flash_page_size bytes. A parameterised suite feeds each bad text to both functions and expects
 * the same error code from each. The plain tests cover checksums, extended address records,
 * records that cross page or 64 KiB boundaries, and records out of order or overlapping. The
 * hostile tests build large inputs with the hex_text helpers, and one runs page extraction in a
 * child process under an address-space limit.
 */
#include "hex_reader.h"
#include "hex_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <random>
#include <sys/resource.h>

using namespace tovra::details;

namespace {

std::vector<std::uint8_t> filled(std::size_t size, std::uint8_t value)
{
    return std::vector<std::uint8_t>(size, value);
}

// Byte i is first + i, wrapped to eight bits by the cast, so counting(3, 0xFF) gives FF 00 01.
std::vector<std::uint8_t> counting(std::size_t size, std::uint8_t first = 0)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(first + i);
    return bytes;
}

// On failure this records the error and the text without stopping the test, then returns an empty
// page map so the caller's own checks still run.
hex_pages pages_of(const std::string& text)
{
    auto pages = extract_pages_from_hex(text);
    EXPECT_TRUE(pages.has_value()) << "error " << pages.error() << " for\n" << text;
    return pages ? pages.value() : hex_pages{};
}

// The 2048 bytes of one page, all zero but `bytes` at `offset`.
std::vector<std::uint8_t> page_with(std::size_t offset, const std::vector<std::uint8_t>& bytes)
{
    auto page = filled(flash_page_size, 0);
    // The copy has no bound of its own, so callers keep offset plus bytes.size() within
    // flash_page_size.
    std::copy(bytes.begin(), bytes.end(), page.begin() + offset);
    return page;
}

// why names the case in test output, text is fed to both reader functions, and code is the error
// that both must return.
struct ErrorCase
{
    const char* why;
    std::string text;
    int code;
};

// gtest finds this overload by argument-dependent lookup, so a failing parameter is shown by its
// why instead of a dump of its bytes.
void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.why;
}

class HexErrors : public ::testing::TestWithParam<ErrorCase>
{};

// Both levels must refuse each text with the same code, so page extraction passes on the reader's
// error unchanged.
TEST_P(HexErrors, ReportTheirCode)
{
    const auto& c = GetParam();
    auto segments = read_hex_file(c.text);
    ASSERT_FALSE(segments.has_value()) << c.why;
    EXPECT_EQ(segments.error(), c.code) << c.why;
    auto pages = extract_pages_from_hex(c.text);
    ASSERT_FALSE(pages.has_value()) << c.why;
    EXPECT_EQ(pages.error(), c.code) << c.why;
}

std::string with_checksum_off(std::string record)
{
    // The last digit before the line feed belongs to the checksum.
    char& digit = record[record.size() - 2];
    // A '0' becomes '1' and any other digit becomes '0', so the checksum always changes and the
    // text stays valid hex.
    digit = digit == '0' ? '1' : '0';
    return record;
}

// The cases draw the lines between codes. Text that stops before an end-of-file record ends early.
// A wrong-length address record is malformed, and so is an extended segment address with a bad
// checksum. A bad checksum on data, extended linear or start linear records is a mismatch. Types
// 03, 06 and FF are unsupported. In the last case the base is 0xFFFF0000 and the record starts at
// 0xFFFFFFF8, so its 16 bytes would reach 0x100000008.
INSTANTIATE_TEST_SUITE_P(
    AllCodes, HexErrors,
    ::testing::Values(
        ErrorCase{"empty text", "", hex_text_ends_early},
        ErrorCase{"only blanks", " \t\r\n\n", hex_text_ends_early},
        ErrorCase{"no end-of-file record", hex_text::data(0, {1, 2}), hex_text_ends_early},
        ErrorCase{"text ends inside a record", ":0400000001", hex_text_ends_early},
        ErrorCase{"text ends inside the checksum", ":0100000001F", hex_text_ends_early},
        ErrorCase{"garbage where a record begins", "x" + hex_text::end_of_file(), hex_malformed_record},
        ErrorCase{"second record without colon", hex_text::data(0, {1}) + "00000001FF\n",
                  hex_malformed_record},
        ErrorCase{"non-digit in the count", ":0G00000001FF\n", hex_malformed_record},
        ErrorCase{"blank inside a record", ":02 000000FF01FE\n" + hex_text::end_of_file(),
                  hex_malformed_record},
        ErrorCase{"extended segment address of 3 bytes",
                  hex_text::record(2, 0, {1, 2, 3}) + hex_text::end_of_file(), hex_malformed_record},
        ErrorCase{"extended linear address of 1 byte", hex_text::record(4, 0, {1}) + hex_text::end_of_file(),
                  hex_malformed_record},
        ErrorCase{"extended segment address with a bad checksum",
                  with_checksum_off(hex_text::record(2, 0, {0x10, 0})) + hex_text::end_of_file(),
                  hex_malformed_record},
        ErrorCase{"data with a bad checksum", with_checksum_off(hex_text::data(0x100, {1, 2, 3})),
                  hex_checksum_mismatch},
        ErrorCase{"extended linear address with a bad checksum",
                  with_checksum_off(hex_text::linear_base(1)) + hex_text::end_of_file(),
                  hex_checksum_mismatch},
        ErrorCase{"start linear address with a bad checksum",
                  with_checksum_off(hex_text::record(5, 0, {0, 0, 1, 0})) + hex_text::end_of_file(),
                  hex_checksum_mismatch},
        ErrorCase{"start segment address", hex_text::record(3, 0, {0, 0, 1, 0}) + hex_text::end_of_file(),
                  hex_unsupported_record},
        ErrorCase{"record type 06", hex_text::record(6, 0, {}) + hex_text::end_of_file(),
                  hex_unsupported_record},
        ErrorCase{"record type FF", hex_text::record(0xFF, 0, {}) + hex_text::end_of_file(),
                  hex_unsupported_record},
        ErrorCase{"record running past the 32-bit address space",
                  hex_text::linear_base(0xFFFF) + hex_text::data(0xFFF8, filled(16, 1)) +
                      hex_text::end_of_file(),
                  hex_malformed_record}));

// Page number is address / 2048: 0x07FFFFFF is page 0xFFFF at offset 0x7FF, the last byte that
// fits a 16-bit page number.
TEST(HexReader, PagesBeyondSixteenBitPageNumbersAreRefusedWhole)
{
    // Page 0xFFFF ends at 0x08000000.
    auto last =
        pages_of(hex_text::linear_base(0x07FF) + hex_text::data(0xFFFF, {7}) + hex_text::end_of_file());
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last.at(0xFFFF), page_with(0x7FF, {7}));

    // The first text puts a byte at 0x08000000, which is page 0x10000. In the second, the second
    // byte spills to that address. In the third, a valid byte in page 0 does not save the text:
    // the whole extraction fails.
    for (const auto& text : {
             hex_text::linear_base(0x0800) + hex_text::data(0, {1}) + hex_text::end_of_file(),
             hex_text::linear_base(0x07FF) + hex_text::data(0xFFFF, {1, 2}) + hex_text::end_of_file(),
             hex_text::data(0, {1}) + hex_text::linear_base(0xFFFF) + hex_text::data(0xFFF0, {2}) +
                 hex_text::end_of_file(),
         }) {
        EXPECT_EQ(extract_pages_from_hex(text).error(), hex_beyond_page_numbers) << text;
        // The address limit belongs only to page extraction: the segment reader takes these texts.
        EXPECT_TRUE(read_hex_file(text).has_value()) << "well-formed, only too far for a bootloader";
    }
}

TEST(HexReader, ChecksumIsTheTwosComplementOfTheEightBitSum)
{
    // 02+00+00+00+FF+01 = 0x102: only the low byte counts, so FE closes it.
    EXPECT_TRUE(read_hex_file(":02000000FF01FE\n:00000001FF\n").has_value());
    // A checksum one below or one above the correct FE is refused.
    EXPECT_EQ(read_hex_file(":02000000FF01FD\n:00000001FF\n").error(), hex_checksum_mismatch);
    EXPECT_EQ(read_hex_file(":02000000FF01FF\n:00000001FF\n").error(), hex_checksum_mismatch);
    // The start linear address always carries four bytes and is checked over them.
    EXPECT_TRUE(read_hex_file(hex_text::record(5, 0, {0x12, 0x34, 0x56, 0x78}) + hex_text::end_of_file()));
}

TEST(HexReader, EndOfFileAloneGivesNoPages)
{
    auto segments = read_hex_file(hex_text::end_of_file());
    ASSERT_TRUE(segments.has_value());
    EXPECT_TRUE(segments.value().empty());
    EXPECT_TRUE(pages_of(hex_text::end_of_file()).empty());
}

// Both cases of hex digit are read. Six digits fill one 16-bit and one 8-bit value, so a further
// 4-bit read finds the text at its end.
TEST(HexReader, DigitsAreReadWithoutSkippingInEitherCase)
{
    hex_cursor in{"0a1BfF"};
    auto value = get_uint16(in);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value.value(), 0x0A1B);
    EXPECT_EQ(get_uint8(in).value(), 0xFF);
    EXPECT_EQ(get_uint4(in).error(), hex_text_ends_early);

    hex_cursor blank{"1 "};
    // A blank where a digit is due makes the record malformed; it is not skipped.
    EXPECT_EQ(get_uint8(blank).error(), hex_malformed_record);
}

TEST(HexReader, AcceptsCrLfLowerCaseBlankLinesAndIgnoresWhatFollowsTheEnd)
{
    std::string upper = hex_text::data(0x0A10, {0xAB, 0xCD, 0xEF}) + hex_text::end_of_file();
    std::string text = "\r\n";
    for (char c : upper)
        text += c == '\n' ? std::string("\r\n\r\n") : std::string(1, char(std::tolower(c)));
    // This comes after the end-of-file record, so it must not cause an error.
    text += "this is not a record:::\n";

    auto pages = pages_of(text);
    ASSERT_EQ(pages.size(), 1u);
    // 0x0A10 is page 1 (0x0A10 / 0x800), offset 0x210.
    EXPECT_EQ(pages.at(1), page_with(0x210, {0xAB, 0xCD, 0xEF}));
}

TEST(HexReader, ExtendedAddressesSetTheBaseOfFollowingRecords)
{
    // Linear 0x0001 and segment 0x1000 both put address 0x0010 at 0x10010,
    // page 0x20, offset 0x10; the later base record wins.
    const std::vector<std::string> bases = {
        hex_text::linear_base(1),
        hex_text::record(2, 0, {0x10, 0x00}),
        hex_text::linear_base(7) + hex_text::record(2, 0, {0x10, 0x00}),
        hex_text::record(2, 0, {0x70, 0x00}) + hex_text::linear_base(1),
    };
    // In the last two bases two base records of different kinds come in turn, and the later one
    // alone decides where the data goes.
    for (const auto& base : bases) {
        auto pages = pages_of(base + hex_text::data(0x10, {1, 2}) + hex_text::data(0x20, {3}) +
                              hex_text::end_of_file());
        ASSERT_EQ(pages.size(), 1u) << base;
        auto expected = page_with(0x10, {1, 2});
        expected[0x20] = 3;
        EXPECT_EQ(pages.at(0x20), expected) << base;
    }
}

TEST(HexReader, RecordsCrossPageAnd64KiBBoundaries)
{
    // A record at 0x7F8 spills into page 1.
    auto pages = pages_of(hex_text::data(0x7F8, counting(16, 1)) + hex_text::end_of_file());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages.at(0), page_with(0x7F8, counting(8, 1)));
    EXPECT_EQ(pages.at(1), page_with(0, counting(8, 9)));

    // One record is never wrapped at its base's 64 KiB boundary: it runs on
    // into the next 64 KiB.
    pages = pages_of(hex_text::linear_base(2) + hex_text::data(0xFFF8, counting(16, 1)) +
                     hex_text::end_of_file());
    // Base 0x20000 plus 0xFFF8 is 0x2FFF8, which is page 0x5F (0x2F800) at offset 0x7F8. The spill
    // goes to page 0x60 at 0x30000, not back to 0x20000.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages.at(0x5F), page_with(0x7F8, counting(8, 1)));
    EXPECT_EQ(pages.at(0x60), page_with(0, counting(8, 9)));
}

TEST(HexReader, RecordsOutOfOrderFormOneSegment)
{
    for (bool ascending : {true, false}) {
        // The two records are adjacent: 0x100..0x10F and 0x110..0x11F.
        std::string low = hex_text::data(0x100, counting(16, 0));
        std::string high = hex_text::data(0x110, counting(16, 16));
        auto segments = read_hex_file((ascending ? low + high : high + low) + hex_text::end_of_file());
        ASSERT_TRUE(segments.has_value());
        ASSERT_EQ(segments.value().size(), 1u);
        // With no base record, data addresses are taken as they stand, so the joined segment
        // starts at 0x100.
        EXPECT_EQ(segments.value().begin()->first, 0x100u);
        EXPECT_EQ(segments.value().begin()->second, counting(32, 0));
    }
}

TEST(HexReader, OverlappingRecordsLastOneWinsByteByByte)
{
    struct Case
    {
        const char* why;
        std::string records;
        std::uint32_t start;
        std::vector<std::uint8_t> bytes;
    };
    // Builds a zero-filled vector of size bytes and pastes each part at its offset, later parts
    // over earlier ones.
    auto expect = [](std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> parts, std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        for (auto& [at, part] : parts)
            std::copy(part.begin(), part.end(), bytes.begin() + at);
        return bytes;
    };
    // Each case must end as a single segment. In the fourth, BB covers 0x0F0..0x117: it hides all
    // of CC and the first 8 bytes of AA, and the last 8 bytes of AA remain at 0x28.
    const std::vector<Case> cases = {
        {"a shorter record at a segment's start keeps the segment's tail",
         hex_text::data(0x100, filled(32, 0xAA)) + hex_text::data(0x100, filled(16, 0xBB)), 0x100,
         expect({{0, filled(16, 0xBB)}, {16, filled(16, 0xAA)}}, 32)},
        {"a record inside a segment",
         hex_text::data(0x100, filled(32, 0xAA)) + hex_text::data(0x108, filled(4, 0xBB)), 0x100,
         expect({{0, filled(32, 0xAA)}, {8, filled(4, 0xBB)}}, 32)},
        {"a record bridging two segments",
         hex_text::data(0x100, filled(16, 0xAA)) + hex_text::data(0x120, filled(16, 0xCC)) +
             hex_text::data(0x108, filled(32, 0xBB)),
         0x100, expect({{0, filled(8, 0xAA)}, {8, filled(32, 0xBB)}, {40, filled(8, 0xCC)}}, 48)},
        {"a record growing a segment at its front over another segment's start",
         hex_text::data(0x110, filled(16, 0xAA)) + hex_text::data(0x0F8, filled(8, 0xCC)) +
             hex_text::data(0x0F0, filled(0x28, 0xBB)),
         0x0F0, expect({{0, filled(0x28, 0xBB)}, {0x28, filled(8, 0xAA)}}, 0x30)},
        {"a record filling the gap between two segments",
         hex_text::data(0x100, filled(16, 0xAA)) + hex_text::data(0x120, filled(16, 0xCC)) +
             hex_text::data(0x110, filled(16, 0xBB)),
         0x100, expect({{0, filled(16, 0xAA)}, {16, filled(16, 0xBB)}, {32, filled(16, 0xCC)}}, 48)},
    };
    for (const auto& c : cases) {
        auto segments = read_hex_file(c.records + hex_text::end_of_file());
        ASSERT_TRUE(segments.has_value()) << c.why;
        ASSERT_EQ(segments.value().size(), 1u) << c.why;
        EXPECT_EQ(segments.value().begin()->first, c.start) << c.why;
        EXPECT_EQ(segments.value().begin()->second, c.bytes) << c.why;
    }
}

TEST(HexReader, EmptyDataRecordDefinesNothing)
{
    // A zero-length record creates no segment, not even an empty one.
    auto segments = read_hex_file(hex_text::data(0x800, {}) + hex_text::end_of_file());
    ASSERT_TRUE(segments.has_value());
    EXPECT_TRUE(segments.value().empty());
    EXPECT_TRUE(pages_of(hex_text::data(0x800, {}) + hex_text::end_of_file()).empty());
}

TEST(HexReader, WholeImageComesBackPageByPage)
{
    // 0x10300 bytes are 32 full pages and 0x300 more, hence 33 pages. Starting at 0x8000 makes the
    // first page 0x10.
    const auto image = hex_text::every_byte_value(0x10000 + 0x300);
    auto pages = pages_of(hex_text::image(0x8000, image));
    ASSERT_EQ(pages.size(), 33u);
    std::uint32_t expected_number = 0x10;
    std::vector<std::uint8_t> joined;
    for (const auto& [number, page] : pages) {
        EXPECT_EQ(number, expected_number++);
        ASSERT_EQ(page.size(), flash_page_size);
        joined.insert(joined.end(), page.begin(), page.end());
    }
    EXPECT_TRUE(std::equal(image.begin(), image.end(), joined.begin()));
    // The part of the last page past the image is padded with zeros.
    EXPECT_TRUE(std::all_of(joined.begin() + image.size(), joined.end(), [](auto b) { return b == 0; }));
}

} // namespace

namespace {

// One-byte records, one behind each of the 65,536 extended linear
// addresses: 4 GiB apart from first to last, 2 MB of text.
std::string scattered_over_4_gib()
{
    std::string text;
    // Each byte sits at offset 0x1234 of its own 64 KiB, so no two records touch. From base 0x0800
    // on, every byte lies beyond page 0xFFFF.
    for (std::uint32_t upper = 0; upper <= 0xFFFF; ++upper)
        text += hex_text::linear_base(std::uint16_t(upper)) + hex_text::data(0x1234, {std::uint8_t(upper)});
    return text + hex_text::end_of_file();
}

std::size_t address_space_in_use()
{
    // The first field of /proc/self/statm is the total program size in pages. If the file cannot
    // be read, pages stays 0 and so does the result.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * std::size_t(::sysconf(_SC_PAGESIZE));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, and Clang reports the sanitizer through __has_feature;
// otherwise it is taken as off.
constexpr bool address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif
#else
constexpr bool address_sanitizer = false;
#endif

// Lets the process grow by `bytes` more. Without effect under the address
// sanitizer, whose shadow memory is reserved up front.
void limit_address_space_growth(rlim_t bytes)
{
    if (address_sanitizer)
        return;
    // Setting the hard limit equal to the soft one means the process cannot raise it again.
    const rlim_t limit = address_space_in_use() + bytes;
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
}

// Every address once in the image, as one-byte records in the given order,
// each behind an extended linear address when its 64 KiB differs from the
// previous record's.
std::string one_byte_records(const std::vector<std::uint8_t>& image, const std::vector<std::size_t>& order)
{
    std::string text;
    // Starting at 0 means addresses in the first 64 KiB need no base record until another base has
    // been emitted, since text without one reads at base 0.
    std::size_t upper = 0;
    for (auto i : order) {
        if (i >> 16 != upper) {
            upper = i >> 16;
            text += hex_text::linear_base(std::uint16_t(upper));
        }
        // The cast keeps the low 16 bits; the upper bits come from the base record above.
        text += hex_text::data(std::uint16_t(i), {image[i]});
    }
    return text + hex_text::end_of_file();
}

TEST(HexReaderHostile, ScatteredRecordsAreRefusedWithinMemoryOfTheirOwnSize)
{
    const std::string text = scattered_over_4_gib();
    auto segments = read_hex_file(text);
    ASSERT_TRUE(segments.has_value());
    // One segment per record, because each byte is at least 64 KiB from the next.
    EXPECT_EQ(segments.value().size(), 0x10000u) << "one byte per record, no more";

    // Building the 65,536 pages first would take 128 MiB: the child has 64
    // MiB more than it started with. (Under the address sanitizer the limit
    // cannot be set; the refusal is still checked.)
    EXPECT_EXIT(
        {
            limit_address_space_growth(rlim_t(64) << 20);
            std::exit(extract_pages_from_hex(text).error());
        },
        ::testing::ExitedWithCode(hex_beyond_page_numbers), "");
}

TEST(HexReaderHostile, RecordOrderNeverChangesTheImage)
{
    // 256 KiB in one-byte records: 262,144 records, each joining a
    // neighbour. Descending order used to move the whole segment for each
    // record (quadratic).
    constexpr std::size_t size = 0x40000;
    const auto image = hex_text::every_byte_value(size);
    std::vector<std::size_t> ascending(size);
    std::iota(ascending.begin(), ascending.end(), 0);
    std::vector<std::size_t> descending(ascending.rbegin(), ascending.rend());
    std::vector<std::size_t> odd_then_even;
    for (std::size_t first : {1, 0})
        for (std::size_t i = first; i < size; i += 2)
            odd_then_even.push_back(i);
    std::vector<std::size_t> shuffled = ascending;
    // A fixed seed makes the shuffled order the same on every run.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(25));

    const std::vector<std::pair<const char*, std::vector<std::size_t>>> orders = {
        {"ascending", ascending},
        {"descending", descending},
        {"odd addresses, then even ones", odd_then_even},
        {"shuffled", shuffled},
    };
    for (const auto& [why, order] : orders) {
        auto segments = read_hex_file(one_byte_records(image, order));
        ASSERT_TRUE(segments.has_value()) << why;
        ASSERT_EQ(segments.value().size(), 1u) << why;
        EXPECT_EQ(segments.value().begin()->first, 0u) << why;
        // EXPECT_TRUE over == keeps a failure from printing both 256 KiB vectors, which EXPECT_EQ
        // would print.
        EXPECT_TRUE(segments.value().begin()->second == image) << why;
    }
}

TEST(HexReaderHostile, DescendingOverlapsKeepTheLaterRecord)
{
    // 16-byte records every 8 bytes from the top down: each overlaps the
    // previous one's first half, which it overwrites.
    std::string text;
    for (int i = 0x3F8; i >= 0; i -= 8)
        text += hex_text::data(std::uint16_t(i), filled(16, std::uint8_t(i / 8)));
    auto segments = read_hex_file(text + hex_text::end_of_file());
    ASSERT_TRUE(segments.has_value());
    ASSERT_EQ(segments.value().size(), 1u);
    const auto& bytes = segments.value().begin()->second;
    ASSERT_EQ(bytes.size(), 0x408u);
    // Byte at is covered by the records at floor(at/8)*8 and eight below it, and the lower, later
    // one wins, giving at/8 - 1. Bytes 0..7 lie only under record 0. The top record 0x3F8 sets the
    // size to 0x408.
    for (std::size_t at = 0; at < bytes.size(); ++at)
        ASSERT_EQ(bytes[at], std::uint8_t(at < 8 ? 0 : at / 8 - 1)) << at;
}

} // namespace
