/*
 * Checks the message registry against a fixed table of 41 type ids, names and default payloads. It
 * then frames, rereads and clones one configured instance of each comparable message class, and
 * probes field-by-field equality. In the first test, the table's ids must equal the registry keys
 * as a set. Each created message must also give the table's name through its const char*
 * conversion, carry that type and a zero source, and, where a payload is listed, write exactly
 * those bytes from a default instance. Round trips read source and type back out of the frame
 * header before calling Message::create, so the header layout and the factory are tested together.
 */
#include "msg/msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

using namespace Velkor;

namespace {

// One registry row: the id the factory is keyed by, the text the created message yields when
// converted to const char*, and optionally the bytes a default instance serializes; nullopt skips
// the payload check for that row.
struct Entry
{
    uint16_t id;
    // Used both for EXPECT_STREQ and as the SCOPED_TRACE label, so a failing row is named in the
    // output.
    const char* name;
    // payload written by the class's creator, where the catalogue fixes the defaults
    std::optional<std::vector<uint8_t>> defaultPayload;
};

using Bytes = std::vector<uint8_t>;
// Two-byte default payload shared by the command rows; read little-endian it is 65535, the dest
// value DumpTest shows those classes printing when left at their defaults.
const Bytes broadcast = {0xFF, 0xFF};

// The 0x8000 block has 7 ids, the 0x9000 block 15 and the 0xA000 block 19, which adds up to the 41
// checked below. 0xA012 and 0xA013 are absent, and the next test expects them to be unregistered.
const std::vector<Entry> catalogue = {
    {0x8000, "bootloader reset", broadcast},
    {0x8001, "bootloader read page", std::nullopt},
    {0x8002, "bootloader write page", std::nullopt},
    {0x8003, "bootloader page data write", std::nullopt},
    {0x8004, "bootloader description", std::nullopt},
    {0x8005, "bootloader page data read", std::nullopt},
    {0x8006, "bootloader ack", std::nullopt},
    {0x9000, "description", Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {0x9001, "named variable", Bytes{0, 0, 0}},
    {0x9002, "local event", Bytes{0, 0}},
    {0x9003, "native function description", Bytes{0, 0, 0, 0}},
    {0x9004, "disconnected", Bytes{}},
    {0x9005, "variables", std::nullopt},
    {0x9006, "array access out of bounds", std::nullopt},
    {0x9007, "division by zero", std::nullopt},
    {0x9008, "event execution killed", std::nullopt},
    {0x9009, "node specific error", std::nullopt},
    {0x900A, "execution state", std::nullopt},
    {0x900B, "breakpoint set result", std::nullopt},
    {0x900C, "node present", Bytes{9, 0}},
    {0x900D, "DeviceInfo", std::nullopt},
    {0x900E, "changed variables", Bytes{}},
    {0xA000, "presence", Bytes{9, 0}},
    {0xA001, "set bytecode", Bytes{0xFF, 0xFF, 0, 0}},
    {0xA002, "reset", broadcast},
    {0xA003, "run", broadcast},
    {0xA004, "pause", broadcast},
    {0xA005, "step", broadcast},
    {0xA006, "stop", broadcast},
    {0xA007, "get execution state", broadcast},
    {0xA008, "breakpoint set", std::nullopt},
    {0xA009, "breakpoint clear", std::nullopt},
    {0xA00A, "breakpoint clear all", broadcast},
    {0xA00B, "get variables", std::nullopt},
    {0xA00C, "set variables", std::nullopt},
    {0xA00D, "save bytecode", broadcast},
    {0xA00E, "reboot", broadcast},
    {0xA00F, "sleep", broadcast},
    {0xA010, "get node description", Bytes{0xFF, 0xFF, 9, 0}},
    {0xA011, "list nodes", Bytes{9, 0}},
    {0xA014, "get changed variables", broadcast},
};

} // namespace

TEST(MessageCatalogue, RegistryHoldsExactlyTheCatalogue)
{
    // Both sides become sets, so order does not matter. The separate count of 41 catches an entry
    // that is missing from the table and the registry at the same time.
    std::set<uint16_t> expected;
    for (const auto& e : catalogue)
        expected.insert(e.id);
    std::set<uint16_t> registered;
    // creators iterates as id and creator pairs, so it is keyed by type id; only the keys are
    // compared.
    for (const auto& [id, creator] : messageTypesInitializer.creators)
        registered.insert(id);
    EXPECT_EQ(registered, expected);
    EXPECT_EQ(registered.size(), 41u);

    for (const auto& e : catalogue) {
        SCOPED_TRACE(e.name);
        // The pointer from createMessage is put in a unique_ptr so each message is freed even when
        // a later check fails.
        const std::unique_ptr<Message> m(messageTypesInitializer.createMessage(e.id));
        // A null result ends the whole test, because ASSERT returns from the test body, not from
        // this loop iteration.
        ASSERT_TRUE(m);
        // The cast selects Message's conversion to const char*, which yields the class's
        // human-readable name.
        EXPECT_STREQ(static_cast<const char*>(*m), e.name);
        EXPECT_EQ(m->type, e.id);
        // For each listed id, a factory-made message starts with source 0.
        EXPECT_EQ(m->source, 0);
        if (e.defaultPayload) {
            Message::SerializationBuffer b;
            // serializeSpecific writes only the class payload, without the six-byte header that
            // serialize prepends, so the bytes compare directly with the table row.
            m->serializeSpecific(b);
            EXPECT_EQ(b.rawData, *e.defaultPayload);
        }
    }
}

TEST(MessageCatalogue, LookupOfAnUnknownIdAddsNothing)
{
    const size_t before = messageTypesInitializer.creators.size();
    // The ids sit just past or between the registered blocks (0x8007 after the bootloader ids,
    // 0xA012 and 0xA013 in the gap before 0xA014), plus both 16-bit extremes.
    for (const uint16_t id : {0x0000, 0x8007, 0xA012, 0xA013, 0xFFFF}) {
        const std::unique_ptr<Message> m(messageTypesInitializer.createMessage(id));
        // For each of these ids the factory still returns an object, a UserMessage, rather than
        // null.
        ASSERT_NE(dynamic_cast<UserMessage*>(m.get()), nullptr);
        // The fallback carries type 0xFFFF whatever id was asked for, so this path does not keep
        // the requested type.
        EXPECT_EQ(m->type, 0xFFFF);
        EXPECT_EQ(m->source, 0);
    }
    // Lookup must not insert an entry for a missing id, the way a std::map operator[] would; an
    // unchanged size shows that.
    EXPECT_EQ(messageTypesInitializer.creators.size(), before);
}

namespace {

// A named, deferred check, so every case can be built into one list and then run under a
// SCOPED_TRACE carrying its name.
struct RoundTrip
{
    const char* what;
    std::function<void()> check;
};

// Frames the message, reads the frame back through the factory and copies
// it; both must equal the original under the class's own ==.
template <typename T> RoundTrip roundTrip(const char* what, std::function<void(T&)> fill)
{
    // fill is captured by value, so the returned check stays valid after roundTrip has returned.
    return {what, [fill] {
                T original;
                // The two bytes of 0x0102 differ, so swapped header bytes would show up; the low
                // bit is flipped at the end to test ==.
                original.source = 0x0102;
                fill(original);
                Message::SerializationBuffer frame;
                original.serialize(frame);
                // The header is six bytes: length, source and type, each a little-endian 16-bit
                // word, as decoded below.
                ASSERT_GE(frame.rawData.size(), 6u);
                const uint16_t length = frame.rawData[0] | (frame.rawData[1] << 8);
                // With source 0x0102, bytes 2 and 3 are 0x02 and 0x01, and 0x02 | (0x01 << 8)
                // gives back 0x0102.
                const uint16_t source = frame.rawData[2] | (frame.rawData[3] << 8);
                const uint16_t type = frame.rawData[4] | (frame.rawData[5] << 8);
                // The length word counts payload bytes only, not the six header bytes.
                EXPECT_EQ(length, frame.rawData.size() - 6);
                Message::SerializationBuffer payload;
                payload.rawData.assign(frame.rawData.begin() + 6, frame.rawData.end());
                // Decoding uses the type taken from the frame, so a class that writes the wrong
                // type id is caught by the dynamic_cast below.
                const std::unique_ptr<Message> read(Message::create(source, type, payload));
                const T* typed = dynamic_cast<const T*>(read.get());
                ASSERT_NE(typed, nullptr);
                EXPECT_TRUE(*typed == original);
                // clone must return the same dynamic class, which the cast checks, not a plain
                // Message.
                const std::unique_ptr<Message> copy(original.clone());
                const T* copied = dynamic_cast<const T*>(copy.get());
                ASSERT_NE(copied, nullptr);
                EXPECT_TRUE(*copied == original);
                // and equality does look at the fields
                T other = original;
                // Only the source changes, from 0x0102 to 0x0103, so a failure here means ==
                // ignores the base-class source.
                other.source ^= 1;
                EXPECT_FALSE(other == original);
            }};
}

} // namespace

TEST(MessageCatalogue, EveryComparableClassSurvivesFramingAndCopying)
{
    // Values cover edge ranges: all-ones and sign-bit words, non-ASCII wide text, empty and
    // non-empty lists, and BootloaderAck codes both with and without an error address.
    const std::vector<RoundTrip> cases = {
        roundTrip<BootloaderReset>("BootloaderReset", [](auto& m) { m.dest = 3; }),
        roundTrip<BootloaderReadPage>("BootloaderReadPage",
                                      [](auto& m) { m.dest = 3, m.pageNumber = 0xBEEF; }),
        roundTrip<BootloaderWritePage>("BootloaderWritePage",
                                       [](auto& m) { m.dest = 1, m.pageNumber = 0x1F; }),
        roundTrip<BootloaderPageDataWrite>("BootloaderPageDataWrite",
                                           [](auto& m) {
                                               // Includes a zero byte, so the data is handled by
                                               // length and not cut off at a terminator.
                                               m.dest = 2, m.data = {0xDE, 0xAD, 0x00, 0x7F};
                                           }),
        roundTrip<BootloaderDescription>(
            "BootloaderDescription", [](auto& m) { m.pageSize = 2048, m.pagesStart = 4, m.pagesCount = 60; }),
        roundTrip<BootloaderDataRead>("BootloaderDataRead",
                                      [](auto& m) {
                                          m.data = {1, 2, 0xFE, 0xFF};
                                      }),
        roundTrip<BootloaderAck>("BootloaderAck 0", [](auto& m) { m.errorCode = 0; }),
        roundTrip<BootloaderAck>("BootloaderAck 2",
                                 [](auto& m) { m.errorCode = 2, m.errorAddress = 0x1A00; }),
        roundTrip<BootloaderAck>("BootloaderAck 7", [](auto& m) { m.errorCode = 7; }),
        roundTrip<Description>("Description",
                               [](auto& m) {
                                   // Non-ASCII characters check that the wide name survives the
                                   // multi-byte encoding on the wire and comes back unchanged.
                                   m.name = L"th\u00efmio \u20ac";
                                   m.protocolVersion = 9;
                                   m.bytecodeSize = 1534;
                                   m.variablesSize = 620;
                                   m.stackSize = 32;
                                   // Only the list sizes are set, because only the counts travel
                                   // (see FactoryTest), so default elements keep the reread copy
                                   // equal.
                                   m.namedVariables.resize(3);
                                   m.localEvents.resize(2);
                                   m.nativeFunctions.resize(70);
                               }),
        roundTrip<NamedVariableDescription>("NamedVariableDescription",
                                            [](auto& m) { m.name = L"acc", m.size = 3; }),
        roundTrip<LocalEventDescription>("LocalEventDescription",
                                         [](auto& m) { m.name = L"button", m.description = L"pressed"; }),
        roundTrip<NativeFunctionDescription>(
            "NativeFunctionDescription",
            [](auto& m) {
                m.name = L"math.fill";
                m.description = L"fill an array";
                // Parameter sizes cover -1, a small value and 0x7FFF, the largest positive signed
                // 16-bit value.
                m.parameters = {{L"dest", -1}, {L"value", 1}, {L"n", 0x7FFF}};
            }),
        roundTrip<Disconnected>("Disconnected", [](auto&) {}),
        roundTrip<Variables>("Variables",
                             [](auto& m) {
                                 // Words at both signed 16-bit limits check sign handling in the
                                 // vector that takes the rest of the payload.
                                 m.start = 7, m.variables = {1, -1, 32767, -32768};
                             }),
        roundTrip<ArrayAccessOutOfBounds>("ArrayAccessOutOfBounds",
                                          [](auto& m) { m.pc = 1, m.size = 2, m.index = 3; }),
        roundTrip<DivisionByZero>("DivisionByZero", [](auto& m) { m.pc = 44; }),
        roundTrip<EventExecutionKilled>("EventExecutionKilled", [](auto& m) { m.pc = 45; }),
        roundTrip<NodeSpecificError>("NodeSpecificError",
                                     [](auto& m) { m.pc = 46, m.message = L"d\u00e9j\u00e0"; }),
        roundTrip<ExecutionStateChanged>("ExecutionStateChanged",
                                         [](auto& m) { m.pc = 12, m.flags = 0x1234; }),
        roundTrip<BreakpointSetResult>("BreakpointSetResult", [](auto& m) { m.pc = 12, m.success = 1; }),
        roundTrip<NodePresent>("NodePresent", [](auto& m) { m.version = 5; }),
        roundTrip<GetDescription>("GetDescription", [](auto& m) { m.version = 8; }),
        roundTrip<SetBytecode>("SetBytecode",
                               [](auto& m) {
                                   // 0xFFFF in the bytecode checks that unsigned words pass
                                   // through unchanged.
                                   m.dest = 2, m.start = 256, m.bytecode = {0xFFFF, 0, 1};
                               }),
        roundTrip<Reset>("Reset", [](auto& m) { m.dest = 1; }),
        roundTrip<Velkor::Run>("Run", [](auto& m) { m.dest = 1; }),
        roundTrip<Pause>("Pause", [](auto& m) { m.dest = 1; }),
        roundTrip<Step>("Step", [](auto& m) { m.dest = 1; }),
        roundTrip<Stop>("Stop", [](auto& m) { m.dest = 1; }),
        roundTrip<GetExecutionState>("GetExecutionState", [](auto& m) { m.dest = 1; }),
        roundTrip<BreakpointSet>("BreakpointSet", [](auto& m) { m.dest = 1, m.pc = 99; }),
        roundTrip<BreakpointClear>("BreakpointClear", [](auto& m) { m.dest = 1, m.pc = 98; }),
        roundTrip<BreakpointClearAll>("BreakpointClearAll", [](auto& m) { m.dest = 1; }),
        roundTrip<GetVariables>("GetVariables", [](auto& m) { m.dest = 1, m.start = 10, m.length = 20; }),
        roundTrip<SetVariables>("SetVariables",
                                [](auto& m) {
                                    m.dest = 3, m.start = 10, m.variables = {5, -5};
                                }),
        roundTrip<WriteBytecode>("WriteBytecode", [](auto& m) { m.dest = 1; }),
        roundTrip<Reboot>("Reboot", [](auto& m) { m.dest = 5; }),
        roundTrip<Sleep>("Sleep", [](auto& m) { m.dest = 1; }),
        roundTrip<GetNodeDescription>("GetNodeDescription", [](auto& m) { m.dest = 1, m.version = 4; }),
        roundTrip<ListNodes>("ListNodes", [](auto& m) { m.version = 10; }),
    };
    // Each case runs even if an earlier one fails, because an ASSERT inside check returns only
    // from that lambda.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
    }
}

TEST(MessageCatalogue, EqualityComparesEveryField)
{
    SetVariables a(3, 10, {5, -5});
    SetVariables b = a;
    EXPECT_TRUE(a == b);
    // Changing the last element from -5 to 5 leaves dest, start and size equal, so only an
    // element-wise comparison can tell the two apart.
    b.variables.back() = 5;
    EXPECT_FALSE(a == b);

    NativeFunctionDescription f;
    f.parameters = {{L"a", 2}};
    NativeFunctionDescription g = f;
    EXPECT_TRUE(f == g);
    // Only a nested parameter's size differs, so == must look inside the parameter list.
    g.parameters[0].size = 3;
    EXPECT_FALSE(f == g);

    Description d;
    d.namedVariables = {{L"x", 1}};
    Description e = d;
    // Only the name of the first named variable changes, so Description's == must compare list
    // elements, not just the count.
    e.namedVariables[0].name = L"y";
    EXPECT_FALSE(d == e);

    // The two objects differ only in the third constructor argument, 3 versus 4.
    GetVariables v1(1, 2, 3), v2(1, 2, 4);
    EXPECT_FALSE(v1 == v2);
    EXPECT_TRUE((GetChangedVariables(4) == GetChangedVariables(4)));
    // Built directly rather than through the factory, it still carries 0xA014, the id the table
    // lists for it.
    EXPECT_EQ(GetChangedVariables(4).type, 0xA014);
}
