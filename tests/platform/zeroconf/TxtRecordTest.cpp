/*
 * Checks TxtRecord::parse against a table of TXT entry lists, one parameterised case each, and
 * checks that turning a map into entries and parsing them back gives the same map.
 */
#include "TxtRecord.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char* what;
    QList<QByteArray> entries;
    TxtRecord::Map expected;
};

class TxtRecordSplit : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(TxtRecordSplit, SplitsAtTheFirstEquals)
{
    EXPECT_EQ(TxtRecord::parse(GetParam().entries), GetParam().expected) << GetParam().what;
}

// An entry splits at its first '=': later ones stay in the value, a bare key gets an empty value,
// an entry with an empty key or no text is dropped, a repeated key keeps its first value, and the
// bytes 0x00 and 0xff survive.
INSTANTIATE_TEST_SUITE_P(
    Entries, TxtRecordSplit,
    ::testing::Values(
        SplitCase{"plain pairs", {"uuid={1-2}", "ws-port=8597"}, {{"uuid", "{1-2}"}, {"ws-port", "8597"}}},
        SplitCase{"value holding '='", {"k=a=b==c"}, {{"k", "a=b==c"}}},
        SplitCase{"empty value", {"k="}, {{"k", ""}}}, SplitCase{"key without '='", {"flag"}, {{"flag", ""}}},
        SplitCase{"missing key ignored", {"=orphan", "k=v"}, {{"k", "v"}}},
        SplitCase{"first of a repeated key wins", {"k=1", "k=2"}, {{"k", "1"}}},
        SplitCase{"empty entry ignored", {"", "k=v"}, {{"k", "v"}}},
        SplitCase{"binary value kept", {QByteArray("b=\x00\xff", 4)}, {{"b", QByteArray("\x00\xff", 2)}}}));

TEST(TxtRecord, EntriesRoundTrip)
{
    const TxtRecord::Map map{{"uuid", "{x}"}, {"eq", "a=b"}, {"empty", ""}};
    // An '=' inside a value and an empty value must both come back unchanged.
    EXPECT_EQ(TxtRecord::parse(TxtRecord::entries(map)), map);
}

} // namespace
