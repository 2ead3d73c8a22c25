// QVariant <-> FlexBuffers conversion of variable and event values.
#include "MessageCapture.h"
#include "QFlexBuffers.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <limits>

using namespace tovra;

namespace {

// The encoded bytes live until decode returns, so decode reads only memory that is still valid.
QVariant roundTrip(const QVariant& value)
{
    const std::vector<uint8_t> bytes = qfb::encode(value);
    return qfb::decode(bytes.data(), bytes.size());
}

// name also serves as the gtest parameter name, so it may hold only letters, digits and
// underscores.
struct RoundTripCase
{
    const char* name;
    QVariant in;
    QVariant out;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const RoundTripCase& c)
{
    return os << c.name;
}

// 2^40 = 1099511627776 does not fit in 32 bits, so it needs a 64-bit width.
const qlonglong k2pow40 = qlonglong(1) << 40;

// Integers of any width come back as qlonglong, and unsigned ones are read as signed: qulonglong
// max has all bits set and reads as -1. A map loses its keys and becomes the list of its values in
// key order, so {"b":2,"a":1} reads as [1, 2]; a QStringList comes back as a QVariantList of
// QString.
const RoundTripCase kRoundTrips[] = {
    {"invalid", QVariant(), QVariant()},
    {"bool_true", QVariant(true), QVariant(true)},
    {"bool_false", QVariant(false), QVariant(false)},
    {"int", QVariant(5), QVariant(qlonglong(5))},
    {"negative_int", QVariant(-32768), QVariant(qlonglong(-32768))},
    {"longlong_2pow40", QVariant(k2pow40), QVariant(k2pow40)},
    {"longlong_min", QVariant(std::numeric_limits<qlonglong>::min()),
     QVariant(std::numeric_limits<qlonglong>::min())},
    {"uint", QVariant(4000000000u), QVariant(qlonglong(4000000000ll))},
    {"ulonglong_max_reads_signed", QVariant(std::numeric_limits<qulonglong>::max()), QVariant(qlonglong(-1))},
    {"double_half", QVariant(0.5), QVariant(0.5)},
    {"double_tenth", QVariant(0.1), QVariant(0.1)},
    {"string", QVariant(QString::fromUtf8("h\xc3\xa9llo \xf0\x9f\x98\x80")),
     QVariant(QString::fromUtf8("h\xc3\xa9llo \xf0\x9f\x98\x80"))},
    {"string_with_zero", QVariant(QString::fromUtf8("a\0b", 3)), QVariant(QString::fromUtf8("a\0b", 3))},
    {"string_list", QVariant(QStringList{"a", "b"}), QVariant(QVariantList{QString("a"), QString("b")})},
    {"map_values_in_key_order", QVariant(QVariantMap{{"b", 2}, {"a", 1}}),
     QVariant(QVariantList{qlonglong(1), qlonglong(2)})},
    {"empty_map", QVariant(QVariantMap()), QVariant(QVariantList())},
    {"empty_list", QVariant(QVariantList()), QVariant(QVariantList())},
    {"nested", QVariant(QVariantList{1, QVariantList{true, QString("x")}, QVariantMap{{"k", 2.5}}}),
     QVariant(QVariantList{qlonglong(1), QVariantList{true, QString("x")}, QVariantList{2.5}})},
};

class ValueRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{};

// The type is compared on its own first, so a value of the wrong type that QVariant comparison
// still finds equal fails.
TEST_P(ValueRoundTrip, ComesBackAsTheReadingTableSays)
{
    const RoundTripCase& c = GetParam();
    const QVariant out = roundTrip(c.in);
    EXPECT_EQ(out.type(), c.out.type());
    EXPECT_EQ(out, c.out);
}

INSTANTIATE_TEST_SUITE_P(Types, ValueRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// The byte width of a scalar root is the buffer's last byte.
TEST(ValueEncoding, DoubleUsesThirtyTwoBitsOnlyWhenExact)
{
    // 0.5 is exact as a 32-bit float and is stored 4 bytes wide; 0.1 is not, so it takes 8.
    EXPECT_EQ(qfb::encode(0.5).back(), 4);
    EXPECT_EQ(qfb::encode(0.1).back(), 8);
}

TEST(ValueEncoding, UnsignedStaysUnsigned)
{
    // 2^63 is above the qlonglong maximum, so it must be stored as FBT_UINT with every bit kept.
    const auto bytes = qfb::encode(QVariant(qulonglong(1) << 63));
    EXPECT_EQ(flexbuffers::GetRoot(bytes).GetType(), flexbuffers::FBT_UINT);
    EXPECT_EQ(flexbuffers::GetRoot(bytes).AsUInt64(), qulonglong(1) << 63);
}

TEST(ValueEncoding, UnsupportedTypesWarnAndKeepTheBufferWellFormed)
{
    struct Case
    {
        const char* name;
        QVariant in;
        QVariant out;
        QString warnedType;
    };
    const Case cases[] = {
        // Inside a list the element is left out.
        {"list", QVariantList{1, QByteArray("raw"), 2}, QVariantList{qlonglong(1), qlonglong(2)},
         "QByteArray"},
        // A map key keeps its place with a null value.
        {"map", QVariantMap{{"a", 1}, {"b", QVariant::fromValue(1.5f)}},
         QVariantList{qlonglong(1), QVariant()}, "float"},
        // The root becomes null.
        {"root", QVariant(QChar('x')), QVariant(), "QChar"},
        {"hash_root", QVariant(QVariantHash{{"a", 1}}), QVariant(), "QVariantHash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case counts only that case's warnings.
        MessageCapture log;
        const std::vector<uint8_t> bytes = qfb::encode(c.in);
        // Skipping an unsupported value must still leave a buffer that flexbuffers accepts.
        EXPECT_TRUE(flexbuffers::VerifyBuffer(bytes.data(), bytes.size()));
        EXPECT_EQ(qfb::decode(bytes.data(), bytes.size()), c.out);
        EXPECT_EQ(log.messages(),
                  QStringList{QString("Cannot serialize %1 to flexbuffer").arg(c.warnedType)});
    }
}

TEST(ValueDecoding, MalformedBytesGiveInvalidValueAndOneWarning)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one_byte", {1}},
        {"two_bytes", {4, 1}},
        {"bad_byte_width", {5, 4, 3}},
        // A string root whose offset points far before the buffer.
        {"offset_outside", {0x7f, 0x14, 1}},
        // A vector whose length runs past the end.
        {"vector_too_long", {0xff, 1, 2, 3, 3, 0x28, 1}},
        // A string whose length runs past the end.
        {"string_too_long", {5, 'a', 'b', 2, 0x14, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture log;
        EXPECT_FALSE(qfb::decode(c.bytes.data(), c.bytes.size()).isValid());
        EXPECT_EQ(log.messages().size(), 1);
    }
    // A null pointer with size 0 is treated like malformed bytes: an invalid value and one
    // warning.
    MessageCapture log;
    EXPECT_FALSE(qfb::decode(nullptr, 0).isValid());
    EXPECT_EQ(log.messages().size(), 1);
}

TEST(ValueDecoding, BufferAtAnyAddressDecodes)
{
    // Received values sit wherever the message put them, often not 8-aligned.
    const QVariant value(QVariantList{k2pow40, 0.1, QString("text"), qlonglong(-7)});
    const std::vector<uint8_t> bytes = qfb::encode(value);
    std::vector<uint8_t> storage(bytes.size() + 8 + 300);
    // Shifts 0 to 7 cover each alignment of the start address modulo 8.
    for (size_t shift = 0; shift < 8; ++shift) {
        std::copy(bytes.begin(), bytes.end(), storage.begin() + shift);
        EXPECT_EQ(qfb::decode(storage.data() + shift, bytes.size()), value) << shift;
    }
    // Past the small local copy too.
    QVariantList big;
    for (int i = 0; i < 40; ++i)
        big << qlonglong(i) * k2pow40;
    const std::vector<uint8_t> large = qfb::encode(big);
    ASSERT_GT(large.size(), 256u);
    // An offset of 3 leaves the larger buffer misaligned as well.
    storage.assign(large.size() + 3, 0);
    std::copy(large.begin(), large.end(), storage.begin() + 3);
    EXPECT_EQ(qfb::decode(storage.data() + 3, large.size()), QVariant(big));
}

TEST(ValueDecoding, UnlistedTypesReadAsInvalidWithoutWarning)
{
    // A blob and a typed vector are well-formed but not among the types decode reads, so they come
    // back invalid and, unlike malformed bytes, without a warning.
    flexbuffers::Builder fbb;
    fbb.Blob(std::vector<uint8_t>{1, 2, 3});
    fbb.Finish();
    flexbuffers::Builder typed;
    typed.TypedVector([&] {
        typed.Int(1);
        typed.Int(2);
    });
    typed.Finish();
    MessageCapture log;
    EXPECT_FALSE(qfb::decode(fbb.GetBuffer().data(), fbb.GetSize()).isValid());
    EXPECT_FALSE(qfb::decode(typed.GetBuffer().data(), typed.GetSize()).isValid());
    EXPECT_TRUE(log.messages().isEmpty());
}

} // namespace
