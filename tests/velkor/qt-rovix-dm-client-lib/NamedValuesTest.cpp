// Reading received named-value vectors and their timestamps.
#include "MessageCapture.h"
#include "NamedValues.h"
#include "Protocol.h"
#include "QFlexBuffers.h"

#include <gtest/gtest.h>

using namespace tovra;

namespace {

// As much as any test message may decode to.
qfb::DecodeBudget generous()
{
    // The budget is set to its ceiling, so a refusal never decides the outcome of the tests that
    // use it.
    return qfb::DecodeBudget(qfb::DecodeBudget::kCeilingBytes);
}

// One entry as a peer writes it. When withValue is false, the value field is left out of the table
// entirely, which is not the same as an encoded invalid QVariant.
struct Entry
{
    const char* name; // null: no name field
    QVariant value;
    bool withValue = true;
};

// Entries written in the given order, unsorted, as a peer may send them.
class ReceivedValues
{
public:
    // The value bytes and the name string are created before NamedValueBuilder starts, because a
    // FlatBufferBuilder cannot create vectors or strings while a table is under construction. The
    // vector of table offsets then becomes the root, which finishes the buffer that values()
    // reads.
    explicit ReceivedValues(std::initializer_list<Entry> entries)
    {
        std::vector<flatbuffers::Offset<fb::NamedValue>> offsets;
        for (const Entry& e : entries) {
            flatbuffers::Offset<flatbuffers::Vector<uint8_t>> value;
            // Without a value, the offset stays default and add_value is skipped, so the entry
            // carries a name only.
            if (e.withValue)
                value = m_builder.CreateVector(qfb::encode(e.value));
            const auto name = m_builder.CreateString(e.name);
            fb::NamedValueBuilder nv(m_builder);
            nv.add_name(name);
            if (e.withValue)
                nv.add_value(value);
            offsets.push_back(nv.Finish());
        }
        m_builder.Finish(m_builder.CreateVector(offsets));
    }
    // The pointer refers into m_builder's finished buffer, so it stays usable only while this
    // object lives.
    const NamedValueVector* values() const
    {
        return flatbuffers::GetRoot<NamedValueVector>(m_builder.GetBufferPointer());
    }

private:
    flatbuffers::FlatBufferBuilder m_builder;
};

// Trace: speed is written as 10 and then 20, and zeta as 1 and then 2. The later writes win, the
// empty name is dropped, and the keys come back as leds, speed, zeta.
TEST(NamedValueReading, SkipsEmptyNamesAndKeepsTheLaterDuplicate)
{
    qfb::DecodeBudget budget = generous();
    const ReceivedValues received{{"speed", 10}, {"", 99},    {"leds", QVariantList{1, 2}},
                                  {"speed", 20}, {"zeta", 1}, {"zeta", 2}};
    const VariableMap variables = readVariables(received.values(), budget);
    EXPECT_EQ(variables.keys(), (QStringList{"leds", "speed", "zeta"}));
    // Decoded integers come back as qlonglong, so each expected value is built from qlonglong.
    EXPECT_EQ(variables.value("zeta").value(), QVariant(qlonglong(2)));
    EXPECT_EQ(variables.value("speed").value(), QVariant(qlonglong(20)));
    EXPECT_EQ(variables.value("leds").value(), QVariant(QVariantList{qlonglong(1), qlonglong(2)}));

    // The same budget serves the second read; at the ceiling, both reads fit.
    const EventMap events = readEvents(received.values(), budget);
    EXPECT_EQ(events.value("speed"), QVariant(qlonglong(20)));
    EXPECT_FALSE(events.contains(""));
}

// A name with no value bytes keeps its key with an invalid QVariant, and the entry after it is
// still read.
TEST(NamedValueReading, EntryWithoutValueBytesIsInvalid)
{
    qfb::DecodeBudget budget = generous();
    MessageCapture log;
    const ReceivedValues received{{"pair_run", QVariant(), false}, {"ok", 3}};
    const EventMap events = readEvents(received.values(), budget);
    ASSERT_TRUE(events.contains("pair_run"));
    EXPECT_FALSE(events.value("pair_run").isValid());
    EXPECT_EQ(events.value("ok"), QVariant(qlonglong(3)));
}

// A missing vector yields empty maps rather than a failure.
TEST(NamedValueReading, AbsentVectorIsEmpty)
{
    qfb::DecodeBudget budget = generous();
    EXPECT_TRUE(readVariables(nullptr, budget).isEmpty());
    EXPECT_TRUE(readEvents(nullptr, budget).isEmpty());
}

// Robots repeat their names from message to message, and the maps built
// for one message may be reused for the next: each read must still give
// exactly its own message's values and leave the maps read before alone.
TEST(NamedValueReading, SuccessiveMessagesGiveTheirOwnMaps)
{
    // Each step owns its ReceivedValues, so every buffer lives until the second loop reads the
    // earlier maps again.
    struct Step
    {
        const char* what;
        ReceivedValues received;
        EventMap expected;
    };
    // Expected maps hold qlonglong values, matching what decoding produces.
    const qlonglong one = 1, two = 2, three = 3, four = 4;
    const Step steps[] = {
        {"first", ReceivedValues{{"a", 1}, {"b", 2}}, EventMap{{"a", one}, {"b", two}}},
        {"same names", ReceivedValues{{"a", 3}, {"b", 4}}, EventMap{{"a", three}, {"b", four}}},
        {"same again", ReceivedValues{{"a", 1}, {"b", 2}}, EventMap{{"a", one}, {"b", two}}},
        {"one name fewer", ReceivedValues{{"a", 4}}, EventMap{{"a", four}}},
        {"one name more", ReceivedValues{{"a", 1}, {"b", 2}, {"c", 3}},
         EventMap{{"a", one}, {"b", two}, {"c", three}}},
        {"another name", ReceivedValues{{"a", 2}, {"d", 3}, {"c", 4}},
         EventMap{{"a", two}, {"c", four}, {"d", three}}},
        {"out of order", ReceivedValues{{"d", 1}, {"a", 2}, {"c", 3}},
         EventMap{{"a", two}, {"c", three}, {"d", one}}},
        {"a name twice", ReceivedValues{{"a", 1}, {"a", 2}, {"c", 3}}, EventMap{{"a", two}, {"c", three}}},
        {"an empty name", ReceivedValues{{"a", 4}, {"", 9}, {"c", 1}}, EventMap{{"a", four}, {"c", one}}},
        {"a value list", ReceivedValues{{"a", QVariantList{1}}, {"c", 2}},
         EventMap{{"a", QVariantList{one}}, {"c", two}}},
        {"back to the first", ReceivedValues{{"a", 1}, {"b", 2}}, EventMap{{"a", one}, {"b", two}}},
    };
    // Every map is kept so the later pass can show that reading the next messages changed none of
    // them.
    std::vector<EventMap> events;
    std::vector<VariableMap> variables;
    for (const Step& step : steps) {
        // A fresh budget for each step stops one message's spending from reaching the next.
        qfb::DecodeBudget budget = generous();
        events.push_back(readEvents(step.received.values(), budget));
        variables.push_back(readVariables(step.received.values(), budget));
        EXPECT_EQ(events.back(), step.expected) << step.what;
    }
    // Variable maps wrap their values, so they are compared key by key through value(), not as
    // whole maps.
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i], steps[i].expected) << steps[i].what << ", read again later";
        EXPECT_EQ(variables[i].keys(), steps[i].expected.keys()) << steps[i].what;
        for (auto it = steps[i].expected.cbegin(); it != steps[i].expected.cend(); ++it)
            EXPECT_EQ(variables[i].value(it.key()).value(), it.value())
                << steps[i].what << " " << it.key().toStdString();
    }
}

// The map is given as b, a, ab, but the written vector must list the names as a, ab, b. Reading it
// back gives integers as qlonglong and text as QString.
TEST(NamedValueWriting, VariablesAndEventsRoundTrip)
{
    qfb::DecodeBudget budget = generous();
    const VariableMap variables{
        {"b", QVariant(2)}, {"a", QVariant(QVariantList{1, 2})}, {"ab", QVariant("t")}};
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(detail::serialize_variables(builder, variables));
    const auto* vector = flatbuffers::GetRoot<NamedValueVector>(builder.GetBufferPointer());
    ASSERT_EQ(vector->size(), 3u);
    EXPECT_EQ(vector->Get(0)->name()->str(), "a");
    EXPECT_EQ(vector->Get(1)->name()->str(), "ab");
    EXPECT_EQ(vector->Get(2)->name()->str(), "b");
    const VariableMap back = readVariables(vector, budget);
    EXPECT_EQ(back.value("a").value(), QVariant(QVariantList{qlonglong(1), qlonglong(2)}));
    EXPECT_EQ(back.value("ab").value(), QVariant(QString("t")));

    flatbuffers::FlatBufferBuilder eventsBuilder;
    // Events are serialized into their own builder, because each builder can be finished only
    // once.
    eventsBuilder.Finish(detail::serialize_events(eventsBuilder, EventMap{{"pair_run", QVariantList{3}}}));
    const EventMap events =
        readEvents(flatbuffers::GetRoot<NamedValueVector>(eventsBuilder.GetBufferPointer()), budget);
    EXPECT_EQ(events.value("pair_run"), QVariant(QVariantList{qlonglong(3)}));
}

// Zero is stamped with the current time, so the stamp must lie between two readings of the clock.
// Any other value is milliseconds since the epoch, so 1000 is one second.
TEST(NamedValueTimestamp, ZeroMeansNow)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime stamped = messageTimestamp(0);
    EXPECT_LE(before, stamped);
    EXPECT_LE(stamped, QDateTime::currentDateTime());
    EXPECT_EQ(messageTimestamp(1000).toMSecsSinceEpoch(), 1000);
    EXPECT_EQ(messageTimestamp(1000), QDateTime::fromSecsSinceEpoch(1));
}

// Stamps are local times, shown as the system's zone shows them, in winter
// and in summer.
TEST(NamedValueTimestamp, StampsAreLocalTimes)
{
    // Each stamp must match Qt's own local conversion of the same milliseconds in time spec, ISO
    // text with milliseconds, and UTC offset.
    for (const qint64 msecs : {qint64(1700000000000), qint64(1690000000000), qint64(1)}) {
        const QDateTime stamped = messageTimestamp(uint64_t(msecs));
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecs);
        EXPECT_EQ(stamped.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(stamped.toString(Qt::ISODateWithMs).toStdString(),
                  local.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(stamped.offsetFromUtc(), local.offsetFromUtc());
    }
}

} // namespace
