#include "utils/Utf8.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Velkor::UTF8ToWString;
using Velkor::WStringToUTF8;

namespace {

struct EncodeCase
{
    std::wstring wide;
    std::string utf8;
};

} // namespace

TEST(Utf8, EncodesCodePointsUpToTheSurrogates)
{
    const std::vector<EncodeCase> cases = {
        {L"", ""},
        {L"A", "A"},
        {std::wstring(1, 0x7F), "\x7F"},
        {std::wstring(1, 0x80), "\xC2\x80"},
        {std::wstring(1, 0xE9), "\xC3\xA9"},
        {std::wstring(1, 0x7FF), "\xDF\xBF"},
        {std::wstring(1, 0x800), "\xE0\xA0\x80"},
        {std::wstring(1, 0x20AC), "\xE2\x82\xAC"},
        {std::wstring(1, 0xD7FF), "\xED\x9F\xBF"},
        // beyond: surrogates, the rest of the plane, other planes, no code point
        {std::wstring(1, 0xD800), "?"},
        {std::wstring(1, 0xFFFD), "?"},
        {std::wstring(1, 0x1F600), "?"},
        {std::wstring(1, 0x110000), "?"},
        {std::wstring(1, static_cast<wchar_t>(-1)), "?"},
        {std::wstring{L'a', 0xE9, 0x20AC, 0x1F600, L'z'}, "a\xC3\xA9\xE2\x82\xAC?z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(WStringToUTF8(c.wide), c.utf8);
    }
}

TEST(Utf8, DecodesByteByByte)
{
    const std::vector<EncodeCase> cases = {
        {L"", ""},
        {L"plain", "plain"},
        {std::wstring(1, 0xE9), "\xC3\xA9"},
        {std::wstring(1, 0x20AC), "\xE2\x82\xAC"},
        // a four-byte sequence is one "?"; its continuation bytes add nothing
        {L"?", "\xF0\x9F\x98\x80"},
        {L"a?b", "a\xF0\x9F\x98\x80"
                 "b"},
        // a stray continuation byte and bytes F8..FF add nothing
        {L"ab", "a\x80"
                "b"},
        {L"ab", "a\xF8\xFF"
                "b"},
        // a following byte that is no continuation lends its bits and is read again
        {std::wstring{0xC1, L'A'}, "\xC3\x41"},
        // overlong forms take their computed value
        {std::wstring(1, 0x2F), "\xC0\xAF"},
        // a truncated four-byte lead still gives "?"
        {L"?", "\xF0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(UTF8ToWString(c.utf8), c.wide);
    }
}

TEST(Utf8, TruncatedSequencesThrow)
{
    for (const std::string bytes : {"\xC3", "\xE2\x82", "\xE2", "\xC3\xA9\xC3", "ok\xE2\x82"}) {
        SCOPED_TRACE(bytes);
        try {
            UTF8ToWString(bytes);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid UTF8 string");
        }
    }
}

TEST(Utf8, BasicPlaneTextSurvivesARoundTrip)
{
    std::wstring all;
    for (wchar_t c = 1; c <= 0xD7FF; c += 7)
        all += c;
    EXPECT_EQ(UTF8ToWString(WStringToUTF8(all)), all);
}
