// What one received message may decode to: values whose elements share one
// piece are refused within the budget of their frame, the rest of the message
// is still read, and values written without sharing always fit.
#include "AmplifiedValues.h"
#include "MessageCapture.h"
#include "NamedValues.h"
#include "PeerMessages.h"
#include "QFlexBuffers.h"
#include "fb_message_ptr.h"

#include <gtest/gtest.h>

using namespace tovra;

namespace {

// The raw encoded bytes of one value whose elements share a piece, with a name for output.
struct AmplifiedCase
{
    const char* name;
    std::vector<uint8_t> bytes;
};

// gtest prints the case by its name instead of its byte vector.
std::ostream& operator<<(std::ostream& os, const AmplifiedCase& c)
{
    return os << c.name;
}

class AmplifiedValue : public ::testing::TestWithParam<AmplifiedCase>
{};

// The budget is sized from the value's own bytes. The decode must fail and mark the budget as
// having refused, and log exactly one message naming the value's label.
TEST_P(AmplifiedValue, IsRefusedWithinTheBudgetOfItsFrame)
{
    const std::vector<uint8_t>& bytes = GetParam().bytes;
    MessageCapture log;
    qfb::DecodeBudget budget = qfb::DecodeBudget::forFrame(bytes.size());
    // The amount left before decoding is recorded so it can be shown to be unchanged afterwards.
    const size_t allowed = budget.left();
    EXPECT_FALSE(qfb::decode(bytes.data(), bytes.size(), budget, "bomb").isValid());
    EXPECT_TRUE(budget.refusedAny());
    // Nothing refused stays counted as held, and nothing past the budget was
    // ever taken.
    EXPECT_EQ(budget.spent(), 0u);
    EXPECT_EQ(budget.left(), allowed);
    ASSERT_EQ(log.messages().size(), 1) << log.messages().join('\n').toStdString();
    EXPECT_TRUE(log.messages().front().contains("\"bomb\""));
}

// Each decodes naively to gigabytes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, AmplifiedValue,
    ::testing::Values(AmplifiedCase{"shared_text", test::peer::sharedTextVector(20000, 100000)},
                      AmplifiedCase{"shared_vector", test::peer::sharedNestedVector(2000, 2, 20000)}),
    [](const auto& info) { return std::string(info.param.name); });

// A 1000-byte frame gets 1000 times kBytesPerFrameByte. A 64 MiB frame, 67108864 bytes, is capped
// at kCeilingBytes.
TEST(DecodeBudget, GrowsWithTheFrameUpToItsCeiling)
{
    EXPECT_EQ(qfb::DecodeBudget::forFrame(1000).left(), 1000 * qfb::DecodeBudget::kBytesPerFrameByte);
    EXPECT_EQ(qfb::DecodeBudget::forFrame(size_t(64) << 20).left(), qfb::DecodeBudget::kCeilingBytes);
}

// Two amplified events sit beside two ordinary ones in one message, all under one budget for the
// whole frame. Both amplified events are refused, the other two still decode, and the two refusals
// produce one warning.
TEST(DecodeBudget, TheRestOfTheMessageIsStillReadAndOneWarningIsLogged)
{
    const QByteArray payload = test::peer::eventsEmittedRaw(
        QUuid::createUuid(), {{"bomb", test::peer::sharedTextVector(20000, 50000)},
                              {"bomb2", test::peer::sharedTextVector(20000, 50000)},
                              {"pair_run", qfb::encode(QVariantList{3})},
                              {"text", qfb::encode(QString(2000, QChar('t')))}});
    // The test stops here if the payload is not accepted as a message.
    const auto msg = fb_message_ptr::accept(std::vector<uint8_t>(payload.constBegin(), payload.constEnd()));
    ASSERT_TRUE(msg);
    MessageCapture log;
    qfb::DecodeBudget budget = qfb::DecodeBudget::forFrame(msg.bytes().size());
    // All four values draw on the same budget, in message order.
    const EventMap events = readEvents(msg->message_as_EventsEmitted()->values(), budget);
    EXPECT_FALSE(events.value("bomb").isValid());
    EXPECT_FALSE(events.value("bomb2").isValid());
    EXPECT_EQ(events.value("pair_run"), QVariant(QVariantList{qlonglong(3)}));
    EXPECT_EQ(events.value("text"), QVariant(QString(2000, QChar('t'))));
    EXPECT_EQ(log.messages().size(), 1) << log.messages().join('\n').toStdString();
}

// Values as the library and a device manager write them, without sharing:
// each decodes whole within the budget of its own bytes, the smallest frame
// it could arrive in.
struct WellFormedCase
{
    const char* name;
    QVariant value;
};

std::ostream& operator<<(std::ostream& os, const WellFormedCase& c)
{
    return os << c.name;
}

class WellFormedValue : public ::testing::TestWithParam<WellFormedCase>
{};

// Returns count copies of element; a count of zero or less gives an empty list.
QVariantList repeated(const QVariant& element, int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(element);
    return list;
}

// Each value is encoded, given a budget sized from its own bytes, and decoded with nothing
// refused. Re-encoding must reproduce the same bytes. An invalid value decodes to an invalid one,
// which is why validity is required only for valid inputs.
TEST_P(WellFormedValue, DecodesWholeWithinItsOwnBudget)
{
    const std::vector<uint8_t> bytes = qfb::encode(GetParam().value);
    qfb::DecodeBudget budget = qfb::DecodeBudget::forFrame(bytes.size());
    const QVariant decoded = qfb::decode(bytes.data(), bytes.size(), budget);
    EXPECT_FALSE(budget.refusedAny());
    EXPECT_TRUE(decoded.isValid() || !GetParam().value.isValid());
    EXPECT_EQ(qfb::encode(decoded), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WellFormedValue,
    ::testing::Values(WellFormedCase{"null", QVariant()}, WellFormedCase{"int", QVariant(7)},
                      WellFormedCase{"small_ints", repeated(1, 5000)},
                      WellFormedCase{"bools", repeated(true, 5000)},
                      WellFormedCase{"nulls", repeated(QVariant(), 5000)},
                      WellFormedCase{"empty_texts", repeated(QString(), 5000)},
                      WellFormedCase{"long_text", QString(200000, QChar(0x263A))},
                      WellFormedCase{"empty_lists", repeated(QVariantList(), 3000)},
                      WellFormedCase{"nested", QVariantList{QVariantList{QVariantList{1, "a"}, 2.5}, "b"}},
                      WellFormedCase{"robot_variables", repeated(repeated(-32768, 16), 256)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
