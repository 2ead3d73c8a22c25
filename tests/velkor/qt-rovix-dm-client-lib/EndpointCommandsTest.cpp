// Every command as the device manager receives it.
#include "EndpointFixture.h"
#include "QFlexBuffers.h"

using namespace tovra;

namespace {

// Fixed ids let each case state in advance the node id its frame must carry; kGroup and kDongle
// are used only by the cases that send them.
const QUuid kNode("{11111111-2222-4333-8444-555555555555}");
const QUuid kGroup("{aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee}");
const QUuid kDongle("{01020304-0506-4708-890a-0b0c0d0e0f10}");

// Turns an encoded value from a received table back into a QVariant so it can be compared with
// what was sent; the checks below expect integers back as qlonglong and doubles unchanged.
QVariant valueOf(const std::vector<uint8_t>& bytes)
{
    return qfb::decode(bytes.data(), bytes.size());
}

// One command under test: how to send it, the tag and node id its frame must carry, and checks on
// its own fields. ReachesThePeerAsAsked runs the cases one at a time, and
// EveryCommandIsFiledAndEndedByItsAnswer sends nearly all of them in one burst.
struct CommandCase
{
    // Also used as the test name suffix by INSTANTIATE_TEST_SUITE_P, so it must be unique and made
    // only of letters, digits and underscores.
    const char* name;
    // Sends the command; returns the request's id, or nothing when the
    // message carries none.
    std::function<std::optional<uint32_t>(RovixDeviceManagerClientEndpoint&)> send;
    // The AnyMessage tag the sent frame must carry.
    fb::AnyMessage type;
    // A null QUuid stands for commands that address no node.
    QUuid nodeId;
    // An empty lambda where the tag and ids are all there is to check.
    std::function<void(const test::ReceivedFrame&)> check;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const CommandCase& c)
{
    return os << c.name;
}

// Works for any request handle with id(), so every send lambda returns the same
// std::optional<uint32_t> whatever result type the command's method gives.
template <typename R> std::optional<uint32_t> idOf(const R& request)
{
    return request.id();
}

// Each entry pairs a sender method with the frame it must produce at the peer.
const CommandCase kCommands[] = {
    {"requestDeviceManagerShutdown", [](auto& e) { return idOf(e.requestDeviceManagerShutdown()); },
     fb::AnyMessage_DeviceManagerShutdownRequest, QUuid(), [](const auto&) {}},
    {"renameNode", [](auto& e) { return idOf(e.renameNode(kNode, QString::fromUtf8("R\xc3\xb6vix"))); },
     fb::AnyMessage_RenameNode, kNode,
     [](const auto& f) { EXPECT_EQ(f.template as<fb::RenameNodeT>()->new_name, "R\xc3\xb6vix"); }},
    {"setNodeExecutionState",
     [](auto& e) { return idOf(e.setNodeExecutionState(kNode, fb::VMExecutionStateCommand_StepToNextLine)); },
     fb::AnyMessage_SetVMExecutionState, kNode,
     [](const auto& f) {
         EXPECT_EQ(f.template as<fb::SetVMExecutionStateT>()->command,
                   fb::VMExecutionStateCommand_StepToNextLine);
     }},
    {"setNodeBreakPoints",
     [](auto& e) {
         return idOf(e.setNodeBreakPoints(kNode, {0, 7, 3}));
     },
     fb::AnyMessage_SetBreakpoints, kNode,
     [](const auto& f) {
         const auto& b = f.template as<fb::SetBreakpointsT>()->breakpoints;
         ASSERT_EQ(b.size(), 3u);
         EXPECT_EQ(b[0]->line, 0u);
         EXPECT_EQ(b[1]->line, 7u);
         EXPECT_EQ(b[2]->line, 3u);
     }},
    {"lock", [](auto& e) { return idOf(e.lock(kNode)); }, fb::AnyMessage_LockNode, kNode, [](const auto&) {}},
    {"unlock", [](auto& e) { return idOf(e.unlock(kNode)); }, fb::AnyMessage_UnlockNode, kNode,
     [](const auto&) {}},
    {"send_code",
     [](auto& e) {
         // Language and options are given explicitly here so the check can see that both arrive
         // unchanged.
         return idOf(e.send_code(kNode, "call leds.top(32,0,0)", fb::ProgrammingLanguage_Velkor,
                                 fb::CompilationOptions_LoadOnTarget));
     },
     fb::AnyMessage_CompileAndLoadCodeOnVM, kNode,
     [](const auto& f) {
         // as<T>() unpacks the frame's table into its object type, so fields can be compared
         // directly.
         const auto* t = f.template as<fb::CompileAndLoadCodeOnVMT>();
         EXPECT_EQ(t->program, "call leds.top(32,0,0)");
         EXPECT_EQ(t->language, fb::ProgrammingLanguage_Velkor);
         EXPECT_EQ(t->options, fb::CompilationOptions_LoadOnTarget);
     }},
    {"save_code",
     [](auto& e) {
         return idOf(e.save_code(kNode, "var a = 2", fb::ProgrammingLanguage_Velkor,
                                 fb::CompilationOptions_NoOption));
     },
     fb::AnyMessage_CompileAndSave, kNode,
     [](const auto& f) {
         // Saving travels under its own tag, CompileAndSave, and the NoOption value must pass
         // through.
         EXPECT_EQ(f.template as<fb::CompileAndSaveT>()->program, "var a = 2");
         EXPECT_EQ(f.template as<fb::CompileAndSaveT>()->options, fb::CompilationOptions_NoOption);
     }},
    {"send_kesh", [](auto& e) { return idOf(e.send_kesh(kGroup, "<network/>")); },
     fb::AnyMessage_CompileAndLoadCodeOnVM, kGroup,
     [](const auto& f) {
         // send_kesh takes no language or options, yet the frame must carry Kesh and NoOption, so
         // the endpoint fills them in; it shares the CompileAndLoadCodeOnVM tag with send_code.
         const auto* t = f.template as<fb::CompileAndLoadCodeOnVMT>();
         EXPECT_EQ(t->program, "<network/>");
         EXPECT_EQ(t->language, fb::ProgrammingLanguage_Kesh);
         EXPECT_EQ(t->options, fb::CompilationOptions_NoOption);
     }},
    {"set_watch_flags", [](auto& e) { return idOf(e.set_watch_flags(kGroup, 0x3f)); },
     fb::AnyMessage_WatchNode, kGroup,
     [](const auto& f) { EXPECT_EQ(uint32_t(f.template as<fb::WatchNodeT>()->flags), 0x3fu); }},
    {"fetchVelkorVMDescription", [](auto& e) { return idOf(e.fetchVelkorVMDescription(kNode)); },
     fb::AnyMessage_RequestNodeVelkorVMDescription, kNode, [](const auto&) {}},
    {"setVariables",
     [](auto& e) {
         // The int -5 sent here is expected back as qlonglong(-5), since integers decode as 64-bit
         // values.
         return idOf(e.setVariables(kNode, {{"x", RovixVariable(QVariant(-5))}}));
     },
     fb::AnyMessage_SetVariables, kNode,
     [](const auto& f) {
         const auto& v = f.template as<fb::SetVariablesT>()->values;
         ASSERT_EQ(v.size(), 1u);
         EXPECT_EQ(v[0]->name, "x");
         EXPECT_EQ(valueOf(v[0]->value), QVariant(qlonglong(-5)));
     }},
    {"setNodeVariables",
     [](auto& e) {
         // Given as b then a, but the check expects a first: the values arrive sorted by name, so
         // {b, a} becomes [a, b], and the list {1, 2} decodes as two qlonglongs.
         return idOf(e.setNodeVariables(
             kNode, {{"b", RovixVariable(QVariant(1))}, {"a", RovixVariable(QVariant(QVariantList{1, 2}))}}));
     },
     fb::AnyMessage_SetVariables, kNode,
     [](const auto& f) {
         const auto& v = f.template as<fb::SetVariablesT>()->values;
         ASSERT_EQ(v.size(), 2u);
         EXPECT_EQ(v[0]->name, "a");
         EXPECT_EQ(valueOf(v[0]->value), QVariant(QVariantList{qlonglong(1), qlonglong(2)}));
         EXPECT_EQ(v[1]->name, "b");
     }},
    {"setGroupVariables",
     [](auto& e) {
         // A double keeps its type: 2.5 comes back as QVariant(2.5), not widened as integers are.
         return idOf(e.setGroupVariables(kGroup, {{"shared", RovixVariable(QVariant(2.5))}}));
     },
     fb::AnyMessage_SetVariables, kGroup,
     [](const auto& f) {
         EXPECT_EQ(valueOf(f.template as<fb::SetVariablesT>()->values[0]->value), QVariant(2.5));
     }},
    {"setNodeEventsTable",
     [](auto& e) {
         // Only names and fixed sizes are given; the check expects each event's index to be its
         // position, so pair_run gets 0 and debug_log gets 1.
         return idOf(e.setNodeEventsTable(kGroup, {{"pair_run", 1}, {"debug_log", 14}}));
     },
     fb::AnyMessage_RegisterEvents, kGroup,
     [](const auto& f) {
         const auto& events = f.template as<fb::RegisterEventsT>()->events;
         ASSERT_EQ(events.size(), 2u);
         EXPECT_EQ(events[0]->name, "pair_run");
         EXPECT_EQ(events[0]->fixed_size, 1u);
         EXPECT_EQ(events[0]->index, 0u);
         EXPECT_EQ(events[1]->name, "debug_log");
         EXPECT_EQ(events[1]->fixed_size, 14u);
         EXPECT_EQ(events[1]->index, 1u);
     }},
    {"emitNodeEvents",
     [](auto& e) {
         // An event's value is a list: {4} is expected back as a list holding qlonglong(4).
         return idOf(e.emitNodeEvents(kNode, {{"pair_run", QVariantList{4}}}));
     },
     fb::AnyMessage_SendEvents, kNode,
     [](const auto& f) {
         const auto& v = f.template as<fb::SendEventsT>()->values;
         ASSERT_EQ(v.size(), 1u);
         EXPECT_EQ(v[0]->name, "pair_run");
         EXPECT_EQ(valueOf(v[0]->value), QVariant(QVariantList{qlonglong(4)}));
     }},
    {"setScratchPad",
     [](auto& e) {
         // Six bytes with a NUL at offset 3 are passed, yet the check expects the text "abc"
         // alone.
         return idOf(e.setScratchPad(kNode, QByteArray("abc\0ef", 6), fb::ProgrammingLanguage_Velkor));
     },
     fb::AnyMessage_ScratchpadUpdate, kNode,
     [](const auto& f) {
         const auto* t = f.template as<fb::ScratchpadUpdateT>();
         EXPECT_EQ(t->text, "abc");
         // The table's own scratchpad_id must also equal the node given, besides the frame's node
         // id.
         EXPECT_EQ(uuidFromNodeId(f.template table<fb::ScratchpadUpdate>()->scratchpad_id()), kNode);
     }},
    {"upgradeFirmware", [](auto& e) { return idOf(e.upgradeFirmware(kNode)); },
     fb::AnyMessage_FirmwareUpgradeRequest, kNode, [](const auto&) {}},
    {"enableWirelessPairingMode",
     [](auto& e) {
         // The pairing-mode senders return no id here, so the frame must carry request id 0 (see
         // value_or below) and a null node id.
         e.enableWirelessPairingMode();
         return std::optional<uint32_t>();
     },
     fb::AnyMessage_EnableRovix2PairingMode, QUuid(),
     [](const auto& f) { EXPECT_TRUE(f.template as<fb::EnableRovix2PairingModeT>()->enable); }},
    {"disableWirelessPairingMode",
     [](auto& e) {
         e.disableWirelessPairingMode();
         return std::optional<uint32_t>();
     },
     fb::AnyMessage_EnableRovix2PairingMode, QUuid(),
     [](const auto& f) { EXPECT_FALSE(f.template as<fb::EnableRovix2PairingModeT>()->enable); }},
    {"pairRovix2Wireless", [](auto& e) { return idOf(e.pairRovix2Wireless(kDongle, kNode, 0x4242, 11)); },
     fb::AnyMessage_Rovix2WirelessDonglePairingRequest, kNode,
     [](const auto& f) {
         // Read through the raw table accessors; the dongle id sits in the table, while the node
         // id travels as the frame's node id.
         const auto* t = f.template table<fb::Rovix2WirelessDonglePairingRequest>();
         EXPECT_EQ(uuidFromNodeId(t->dongle_id()), kDongle);
         EXPECT_EQ(t->network_id(), 0x4242);
         EXPECT_EQ(t->channel(), 11);
     }},
};

// Runs ReachesThePeerAsAsked once for each kCommands entry, on a fresh fixture each time.
class EndpointCommand : public EndpointFixture, public ::testing::WithParamInterface<CommandCase>
{};

TEST_P(EndpointCommand, ReachesThePeerAsAsked)
{
    const CommandCase& c = GetParam();
    connectEndpoint();
    // Drops the handshake frame so that the command's frame is the first one the peer holds.
    peer.clearFrames();
    const std::optional<uint32_t> id = c.send(*endpoint);
    ASSERT_TRUE(peer.waitForFrames(1));
    const test::ReceivedFrame& frame = peer.frames().first();
    ASSERT_TRUE(frame.valid);
    EXPECT_EQ(frame.type, c.type);
    // Commands that return no id are expected to send request id 0.
    EXPECT_EQ(frame.requestId, id.value_or(0));
    EXPECT_EQ(frame.nodeId, c.nodeId);
    // The case's own field checks run last, after the tag and ids have been compared.
    c.check(frame);
}

// Test names take the case name, e.g. Senders/EndpointCommand.ReachesThePeerAsAsked/renameNode.
INSTANTIATE_TEST_SUITE_P(Senders, EndpointCommand, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// The peer's standard answers must end every filed request, so the pending table drains to the
// single request whose message carries no id.
TEST_F(EndpointFixture, EveryCommandIsFiledAndEndedByItsAnswer)
{
    // Group programs are answered as a plain completion, robot programs with
    // a compilation result.
    peer.setReply(
        fb::AnyMessage_CompileAndLoadCodeOnVM, test::PeerReply::custom([](const auto& f) {
            // Only the Kesh program gets a bare RequestCompleted; every other program falls back
            // to the peer's standard answer.
            if (f.template as<fb::CompileAndLoadCodeOnVMT>()->language == fb::ProgrammingLanguage_Kesh)
                return QByteArrayList{test::peer::payload(test::peer::requestCompleted(f.requestId))};
            return test::standardAnswer(f);
        }));
    connectEndpoint();
    // Each closure copies its request handle, so the requests stay alive until their success is
    // checked.
    std::vector<std::function<bool()>> succeeded;
    auto keep = [&](const auto& request) { succeeded.push_back([request] { return request.success(); }); };
    for (const CommandCase& c : kCommands) {
        // These two kinds are left out of the burst; the wait below relies on exactly one request,
        // pairingMode, staying pending.
        if (c.type == fb::AnyMessage_CompileAndSave || c.type == fb::AnyMessage_EnableRovix2PairingMode)
            continue;
        // The burst's handles are dropped at once; the wait below still needs each of their
        // answers to clear its entry from the pending table.
        c.send(*endpoint);
    }
    // One of each sender kind is kept so its success can be checked once answered.
    keep(endpoint->lock(kNode));
    keep(endpoint->send_code(kNode, "x", fb::ProgrammingLanguage_Velkor, fb::CompilationOptions_NoOption));
    keep(endpoint->send_kesh(kGroup, "<network/>"));
    keep(endpoint->setNodeBreakPoints(kNode, {5}));
    keep(endpoint->fetchVelkorVMDescription(kNode));
    keep(endpoint->pairRovix2Wireless(kDongle, kNode, 1, 2));
    // Kept apart from the success list: no answer can end it, because its message carries no
    // request id.
    const Request pairingMode = endpoint->enableWirelessPairingMode();
    // The count of 1 is pairingMode; reaching it means every other request has been answered.
    ASSERT_TRUE(waitUntil([&] { return endpoint->pendingRequestCount() == 1; }));
    for (const auto& success : succeeded)
        EXPECT_TRUE(success());
    // Its message names no request, so only the connection's end ends it.
    EXPECT_FALSE(pairingMode.isFinished());
    // Closing from the peer's side is what finally ends pairingMode, as canceled rather than
    // successful.
    peer.close();
    ASSERT_TRUE(waitUntil([&] { return pairingMode.isFinished(); }));
    EXPECT_TRUE(pairingMode.isCanceled());
}

} // namespace
