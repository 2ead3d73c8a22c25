/*
 * Checks the text helpers join, split and is_utf8_alpha_num, and the XModem CRC update over 16-bit
 * words and over wide texts. Wide texts are hashed through their UTF-8 bytes, so the word form and
 * the text form agree whenever the bytes line up.
 */
#include "utils/utils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

using namespace Velkor;

TEST(TextUtils, JoinPutsTheSeparatorBetweenNeighboursOnly)
{
    EXPECT_EQ(join(std::vector<std::string>{}, ", "), "");
    EXPECT_EQ(join(std::vector<std::string>{"a"}, ", "), "a");
    // An empty part still gets a separator on each side.
    EXPECT_EQ(join(std::vector<std::string>{"a", "", "c"}, ", "), "a, , c");
    EXPECT_EQ(join(std::vector<std::wstring>{L"x", L"y"}, L"--"), L"x--y");
}

TEST(TextUtils, SplitMergesInnerRunsAndDropsTrailingDelimiters)
{
    struct Case
    {
        std::string text;
        std::string delimiters;
        std::vector<std::string> parts;
    };
    // Worked example " a  b ": the leading space yields an empty first part, the double space
    // counts as one break and the trailing space adds nothing, giving "", "a", "b". A text made
    // only of delimiters gives one empty part.
    const std::vector<Case> cases = {
        {"", "\t ", {}},
        {"abc", "", {"abc"}},
        {"abc", "\t ", {"abc"}},
        {" a  b ", "\t ", {"", "a", "b"}},
        {"\t \ta", "\t ", {"", "a"}},
        {"a\tb c", "\t ", {"a", "b", "c"}},
        {"a,,b;c;", ",;", {"a", "b", "c"}},
        {"   ", "\t ", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.text + "]");
        EXPECT_EQ(split(c.text, c.delimiters), c.parts);
        if (c.delimiters == "\t ") {
            // Without delimiters, split uses tab and space, so it must agree with every case that
            // passes "\t " explicitly.
            EXPECT_EQ(split(c.text), c.parts);
        }
    }
    EXPECT_EQ(split(std::wstring(L" a  b ")), (std::vector<std::wstring>{L"", L"a", L"b"}));
    EXPECT_EQ(split(std::wstring(L"a/b"), L"/"), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(TextUtils, AlphaNumFollowsTheUtf8LocaleOrReportsItMissing)
{
    bool haveLocale = true;
    try {
        // std::locale throws runtime_error when the named locale is not installed, and that
        // decides which expectations apply.
        std::locale probe("en_US.UTF-8");
    } catch (const std::runtime_error&) {
        haveLocale = false;
    }
    if (haveLocale) {
        EXPECT_TRUE(is_utf8_alpha_num(L'a'));
        EXPECT_TRUE(is_utf8_alpha_num(L'7'));
        EXPECT_TRUE(is_utf8_alpha_num(wchar_t(0xE9)));
        EXPECT_FALSE(is_utf8_alpha_num(L'_'));
        EXPECT_FALSE(is_utf8_alpha_num(L' '));
    } else {
        // every call tries again and fails the same way
        EXPECT_THROW(is_utf8_alpha_num(L'a'), std::runtime_error);
        EXPECT_THROW(is_utf8_alpha_num(L'a'), std::runtime_error);
    }
}

TEST(Crc, XModemOverWordsAndTexts)
{
    // "123456789" and the padding zero byte, fed as five little-endian words
    uint16_t crc = 0;
    // Each word is two bytes with the low byte first: 0x3231 stands for "1" then "2", and the last
    // word pads the odd ninth byte with zero.
    for (const uint16_t word : {0x3231, 0x3433, 0x3635, 0x3837, 0x0039})
        crc = crcXModem(crc, static_cast<uint16_t>(word));
    EXPECT_EQ(crc, 0xE572);
    EXPECT_EQ(crcXModem(0, std::wstring(L"123456789")), 0xE572);
    // the update continues from the given value
    EXPECT_EQ(crcXModem(crcXModem(0, std::wstring(L"1234")), std::wstring(L"56789")), 0xE572);
    // An empty text leaves the running value as it was given.
    EXPECT_EQ(crcXModem(0x1D0F, std::wstring()), 0x1D0F);
    // texts are hashed as UTF-8: U+00E9 is the two bytes C3 A9, no padding
    EXPECT_EQ(crcXModem(0, std::wstring(1, 0xE9)), crcXModem(0, static_cast<uint16_t>(0xA9C3)));
}
