// What the client's message builders put on the wire, down to which fields
// are present.
#include "ClientMessages.h"
#include "Frame.h"
#include "QFlexBuffers.h"

#include <gtest/gtest.h>

using namespace tovra;

namespace {

// A fixed id, so uuidFromNodeId's result can be compared exactly.
const QUuid kNode("{6f1d2c3b-4a59-4e68-9f70-8192a3b4c5d6}");

// Accepts the finished buffer as a received message would be, and checks
// that the tag recorded with it is the one inside.
template <typename Table> const Table* member(const tagged_detached_flatbuffer& msg)
{
    // Runs the same verification a received frame would go through. EXPECT rather than ASSERT lets
    // the remaining checks still report.
    EXPECT_TRUE(frame::verifyMessage(msg.buffer.data(), msg.buffer.size()));
    const fb::Message* root = fb::GetMessage(msg.buffer.data());
    EXPECT_EQ(root->message_type(), msg.message_type);
    // The recorded tag, the union tag in the buffer, and the enum FlatBuffers assigns to Table
    // must all agree.
    EXPECT_EQ(root->message_type(), fb::AnyMessage(fb::AnyMessageTraits<Table>::enum_value));
    return static_cast<const Table*>(root->message());
}

// Counts the fields actually written. FlatBuffers leaves out a scalar equal to its schema default,
// so this count shows which values the builder chose to store.
int fieldCount(const flatbuffers::Table* table)
{
    // vtable: its own size, the table size, then one slot per field.
    const uint8_t* vtable = table->GetVTable();
    // The first entry is the vtable's size in bytes. Field slots start at offset 4 and are 2 bytes
    // each: an 8-byte vtable gives slots 4 and 6, so at most two fields.
    const auto size = flatbuffers::ReadScalar<flatbuffers::voffset_t>(vtable);
    int present = 0;
    for (flatbuffers::voffset_t slot = 4; slot < size; slot += 2)
        present += table->CheckField(slot) ? 1 : 0;
    return present;
}

const flatbuffers::Table* asTable(const void* p)
{
    // Generated tables inherit flatbuffers::Table privately, so a reinterpret_cast is what reaches
    // CheckField and GetVTable.
    return reinterpret_cast<const flatbuffers::Table*>(p);
}

TEST(ClientMessages, ExecutionStateLeavesOutTheDefaultCommand)
{
    const auto stop = messages::setVMExecutionState(5, kNode, fb::VMExecutionStateCommand_Stop);
    const auto* s = member<fb::SetVMExecutionState>(stop);
    // Stop reads back from an absent field, so it is the schema default. Run differs from it and
    // has to be written.
    EXPECT_FALSE(asTable(s)->CheckField(fb::SetVMExecutionState::VT_COMMAND));
    EXPECT_EQ(s->command(), fb::VMExecutionStateCommand_Stop);
    EXPECT_EQ(s->request_id(), 5u);
    EXPECT_EQ(uuidFromNodeId(s->node_id()), kNode);

    const auto run = messages::setVMExecutionState(5, kNode, fb::VMExecutionStateCommand_Run);
    const auto* r = member<fb::SetVMExecutionState>(run);
    EXPECT_TRUE(asTable(r)->CheckField(fb::SetVMExecutionState::VT_COMMAND));
    EXPECT_EQ(r->command(), fb::VMExecutionStateCommand_Run);
}

TEST(ClientMessages, RequestIdZeroIsNotWritten)
{
    const auto msg = messages::lockNode(0, kNode);
    const auto* t = member<fb::LockNode>(msg);
    EXPECT_FALSE(asTable(t)->CheckField(fb::LockNode::VT_REQUEST_ID));
    // With the request id 0 omitted, only the node id remains.
    EXPECT_EQ(fieldCount(asTable(t)), 1);
}

TEST(ClientMessages, CompileWritesLanguageAndOptionsOnlyWhenNotDefault)
{
    struct Case
    {
        fb::ProgrammingLanguage language;
        fb::CompilationOptions options;
        bool languageWritten;
        bool optionsWritten;
    };
    // Velkor and NoOption read back as defaults and are left out. Each other value is written.
    const Case cases[] = {
        {fb::ProgrammingLanguage_Velkor, fb::CompilationOptions_NoOption, false, false},
        {fb::ProgrammingLanguage_Velkor, fb::CompilationOptions_LoadOnTarget, false, true},
        {fb::ProgrammingLanguage_Kesh, fb::CompilationOptions_LoadOnTarget, true, true},
    };
    // The explicit length keeps the bytes after the embedded zero byte.
    const QByteArray program("onevent button.center\n\tcall leds.top(32,0,0)\n\0tail", 49);
    for (const Case& c : cases) {
        // Labels a failure with one number combining both enum values.
        SCOPED_TRACE(int(c.language) * 10 + int(c.options));
        // Each case is checked through both builders. The save variant only checks presence and
        // the program bytes.
        for (int save = 0; save < 2; ++save) {
            if (save) {
                const auto msg = messages::compileAndSave(11, kNode, program, c.language, c.options);
                const auto* t = member<fb::CompileAndSave>(msg);
                EXPECT_EQ(asTable(t)->CheckField(fb::CompileAndSave::VT_LANGUAGE), c.languageWritten);
                EXPECT_EQ(asTable(t)->CheckField(fb::CompileAndSave::VT_OPTIONS), c.optionsWritten);
                EXPECT_EQ(QByteArray(t->program()->c_str(), int(t->program()->size())), program);
                continue;
            }
            const auto msg = messages::compileAndLoadCodeOnVM(11, kNode, program, c.language, c.options);
            const auto* t = member<fb::CompileAndLoadCodeOnVM>(msg);
            EXPECT_EQ(asTable(t)->CheckField(fb::CompileAndLoadCodeOnVM::VT_LANGUAGE), c.languageWritten);
            EXPECT_EQ(asTable(t)->CheckField(fb::CompileAndLoadCodeOnVM::VT_OPTIONS), c.optionsWritten);
            EXPECT_EQ(t->language(), c.language);
            EXPECT_EQ(t->options(), c.options);
            // Program bytes go through untouched, zero byte included.
            EXPECT_EQ(QByteArray(t->program()->c_str(), int(t->program()->size())), program);
        }
    }
}

TEST(ClientMessages, PairingModeOnIsAnEmptyTable)
{
    const auto on = messages::enableRovix2PairingMode(true);
    const auto* t = member<fb::EnableRovix2PairingMode>(on);
    // enable true is the default, so nothing is written. false, below, has to be stored.
    EXPECT_EQ(fieldCount(asTable(t)), 0);
    EXPECT_TRUE(t->enable());

    const auto off = messages::enableRovix2PairingMode(false);
    const auto* f = member<fb::EnableRovix2PairingMode>(off);
    EXPECT_TRUE(asTable(f)->CheckField(fb::EnableRovix2PairingMode::VT_ENABLE));
    EXPECT_FALSE(f->enable());
}

TEST(ClientMessages, BreakpointOnLineZeroIsAnEmptyTable)
{
    const auto msg = messages::setBreakpoints(3, kNode, {0, 7});
    const auto* t = member<fb::SetBreakpoints>(msg);
    ASSERT_EQ(t->breakpoints()->size(), 2u);
    EXPECT_EQ(fieldCount(asTable(t->breakpoints()->Get(0))), 0);
    EXPECT_EQ(t->breakpoints()->Get(1)->line(), 7u);

    const auto none = messages::setBreakpoints(3, kNode, {});
    const auto* n = member<fb::SetBreakpoints>(none);
    // An empty list still writes an empty vector, not a missing one.
    ASSERT_NE(n->breakpoints(), nullptr);
    EXPECT_EQ(n->breakpoints()->size(), 0u);
}

TEST(ClientMessages, EventsTableKeepsOrderAndCountsIndexFromZero)
{
    // The index comes from the position. Position 0 and fixed size 0 are defaults and are left
    // out.
    const auto msg = messages::registerEvents(4, kNode, {{"pair_run", 1}, {"debug_log", 14}, {"alpha", 0}});
    const auto* t = member<fb::RegisterEvents>(msg);
    ASSERT_EQ(t->events()->size(), 3u);
    const auto* first = t->events()->Get(0);
    EXPECT_EQ(first->name()->str(), "pair_run");
    EXPECT_FALSE(asTable(first)->CheckField(fb::EventDescription::VT_INDEX));
    EXPECT_EQ(first->fixed_size(), 1u);
    EXPECT_EQ(t->events()->Get(1)->name()->str(), "debug_log");
    EXPECT_EQ(t->events()->Get(1)->index(), 1u);
    EXPECT_EQ(t->events()->Get(1)->fixed_size(), 14u);
    EXPECT_FALSE(asTable(t->events()->Get(2))->CheckField(fb::EventDescription::VT_FIXED_SIZE));
    EXPECT_EQ(t->events()->Get(2)->index(), 2u);
}

TEST(ClientMessages, HandshakeCarriesOnlyThePassword)
{
    const auto open = messages::connectionHandshake(QByteArray());
    // An empty password writes no field.
    EXPECT_EQ(fieldCount(asTable(member<fb::ConnectionHandshake>(open))), 0);

    const auto secret = messages::connectionHandshake(QByteArray("s3cr\xc3\xa9t\0tail", 11));
    const auto* t = member<fb::ConnectionHandshake>(secret);
    // Only the password is present, so the protocol version and maximum message size below are
    // read back from schema defaults.
    EXPECT_EQ(fieldCount(asTable(t)), 1);
    // The password read back ends at the zero byte; the bytes after it do not appear.
    EXPECT_EQ(toQString(t->password()), QString::fromUtf8("s3cr\xc3\xa9t"));
    EXPECT_EQ(t->protocol_version(), 1u);
    EXPECT_EQ(t->max_message_size(), 102400u);
}

TEST(ClientMessages, ScratchpadTextStopsAtZeroAndIdNamesBoth)
{
    const auto msg =
        messages::scratchpadUpdate(8, kNode, QByteArray("abc\0ef", 6), fb::ProgrammingLanguage_Velkor);
    const auto* t = member<fb::ScratchpadUpdate>(msg);
    // The text read back ends at the zero byte.
    EXPECT_EQ(t->text()->str(), "abc");
    EXPECT_EQ(t->scratchpad_id(), t->node_id());
    EXPECT_EQ(uuidFromNodeId(t->scratchpad_id()), kNode);
    // Velkor is the default language, and the optional descriptive fields are left out.
    EXPECT_FALSE(asTable(t)->CheckField(fb::ScratchpadUpdate::VT_LANGUAGE));
    EXPECT_FALSE(asTable(t)->CheckField(fb::ScratchpadUpdate::VT_GROUP_ID));
    EXPECT_FALSE(asTable(t)->CheckField(fb::ScratchpadUpdate::VT_NAME));
    EXPECT_FALSE(asTable(t)->CheckField(fb::ScratchpadUpdate::VT_DELETED));
}

TEST(ClientMessages, WatchFlagsZeroIsNotWritten)
{
    const auto none = messages::watchNode(2, kNode, 0);
    // Zero flags is the default and is not written. Two flags combined read back as the bits of
    // both.
    EXPECT_FALSE(asTable(member<fb::WatchNode>(none))->CheckField(fb::WatchNode::VT_FLAGS));
    const auto some = messages::watchNode(2, kNode, fb::WatchFlags_Events | fb::WatchFlags_Scratchpads);
    EXPECT_EQ(uint32_t(member<fb::WatchNode>(some)->flags()), 0x22u);
}

TEST(ClientMessages, PairingRequestWritesNetworkAndChannelWhenSet)
{
    const QUuid dongle = QUuid::createUuid();
    const auto zero = messages::rovix2WirelessDonglePairingRequest(6, dongle, kNode, 0, 0);
    const auto* z = member<fb::Rovix2WirelessDonglePairingRequest>(zero);
    // With network and channel both 0, three fields remain: request id, dongle and node.
    EXPECT_EQ(fieldCount(asTable(z)), 3);
    EXPECT_EQ(uuidFromNodeId(z->dongle_id()), dongle);
    EXPECT_EQ(uuidFromNodeId(z->node_id()), kNode);

    const auto set = messages::rovix2WirelessDonglePairingRequest(6, dongle, kNode, 0xbeef, 0x0f);
    const auto* s = member<fb::Rovix2WirelessDonglePairingRequest>(set);
    // Nonzero values are written and read back unchanged.
    EXPECT_EQ(s->network_id(), 0xbeef);
    EXPECT_EQ(s->channel(), 0x0f);
}

TEST(ClientMessages, NamedValuesAreSortedByUtf8Bytes)
{
    // U+FF21 sorts after U+1F600 in UTF-16 (the map's order) but before it
    // in UTF-8, which is the order a peer's key lookup expects.
    const QString fullwidthA = QString::fromUtf8("\xef\xbc\xa1");
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    // The map's own order does not matter. The vector comes out ordered by the UTF-8 bytes of each
    // name.
    VariableMap variables{{"b", QVariant(2)},
                          {"a", QVariant(1)},
                          {"ab", QVariant(3)},
                          {fullwidthA, QVariant(4)},
                          {emoji, QVariant(5)}};
    const auto msg = messages::setVariables(1, kNode, variables);
    const auto* t = member<fb::SetVariables>(msg);
    QStringList names;
    for (const auto* entry : *t->values())
        names << toQString(entry->name());
    EXPECT_EQ(names, (QStringList{"a", "ab", "b", fullwidthA, emoji}));
    // Key order is what lets a reader search the vector.
    ASSERT_NE(t->values()->LookupByKey("ab"), nullptr);
    // The value is stored as a FlexBuffer, and the integer 3 decodes as a qlonglong.
    EXPECT_EQ(qfb::decode(t->values()->LookupByKey("ab")->value()->data(),
                          t->values()->LookupByKey("ab")->value()->size()),
              QVariant(qlonglong(3)));
}

TEST(ClientMessages, EmptyValueMapsGiveEmptyVectors)
{
    const auto vars = messages::setVariables(1, kNode, {});
    // An empty map still gives an empty vector, for both variables and events.
    ASSERT_NE(member<fb::SetVariables>(vars)->values(), nullptr);
    EXPECT_EQ(member<fb::SetVariables>(vars)->values()->size(), 0u);
    const auto events = messages::sendEvents(1, kNode, {});
    EXPECT_EQ(member<fb::SendEvents>(events)->values()->size(), 0u);
}

TEST(ClientMessages, RequestOnlyMessages)
{
    const auto shutdown = messages::deviceManagerShutdownRequest(77);
    const auto* s = member<fb::DeviceManagerShutdownRequest>(shutdown);
    // A shutdown request carries only its request id.
    EXPECT_EQ(fieldCount(asTable(s)), 1);
    EXPECT_EQ(s->request_id(), 77u);

    // A non-ASCII name passes through to new_name unchanged.
    const auto rename = messages::renameNode(78, kNode, QString::fromUtf8("Rovix \xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(toQString(member<fb::RenameNode>(rename)->new_name()),
              QString::fromUtf8("Rovix \xc3\xa9t\xc3\xa9"));
}

} // namespace
