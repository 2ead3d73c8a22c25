/*
 * Checks the exact wide text each message class writes through dump, with one expected string per
 * configured instance. This includes classes outside the registry, which are built with an
 * explicit type id. Each case pairs a factory lambda with its text, and with<T> builds that lambda
 * from a default-constructed T plus a field setter. After each dump the test writes a padded
 * number and a plain number to the same stream, to show that dump restores the stream's formatting
 * state.
 */
#include "msg/msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>

using namespace Velkor;

namespace {

// make builds a fresh message each time, so cases share no state. text is the whole expected
// output, including the common prefix.
struct DumpCase
{
    std::function<std::unique_ptr<Message>()> make;
    std::wstring text;
};

// Turns a field setter into a case factory and upcasts the result, so dump is called through the
// Message base.
template <typename T> std::function<std::unique_ptr<Message>()> with(std::function<void(T&)> fill)
{
    return [fill] {
        auto m = std::make_unique<T>();
        fill(*m);
        return std::unique_ptr<Message>(std::move(m));
    };
}

} // namespace

TEST(MessageDump, EveryClassWritesItsOwnText)
{
    // Every string starts with the four-digit lowercase hex type, the name, and "from" with the
    // decimal source, then " : " and the class text. Command classes left at their defaults show
    // "dest 65535 " with a trailing space.
    const std::vector<DumpCase> cases = {
        {with<GetDescription>([](auto&) {}), L"a000 presence from 0 : protocol version 9"},
        {with<ListNodes>([](auto& m) { m.source = 12; }), L"a011 list nodes from 12 : protocol version 9"},
        {with<Reboot>([](auto& m) { m.dest = 5; }), L"a00e reboot from 0 : dest 5 "},
        {with<BootloaderReset>([](auto&) {}), L"8000 bootloader reset from 0 : dest 65535 "},
        {with<BootloaderWritePage>([](auto& m) { m.dest = 1, m.pageNumber = 31; }),
         L"8002 bootloader write page from 0 : dest 1 page 31"},
        {with<BootloaderReadPage>([](auto& m) { m.dest = 1, m.pageNumber = 2; }),
         L"8001 bootloader read page from 0 : dest 1 page 2"},
        {with<BootloaderPageDataWrite>([](auto& m) {
             // Each byte prints as two lowercase hex digits plus a space, so 0x0A appears as 0a
             // and 0 as 00.
             m.dest = 1, m.data = {0x0A, 0xFF, 0, 0x10};
         }),
         L"8003 bootloader page data write from 0 : dest 1 0a ff 00 10 "},
        {with<BootloaderDataRead>([](auto& m) {
             m.data = {1, 2, 3, 0xAB};
         }),
         L"8005 bootloader page data read from 0 : 01 02 03 ab "},
        {with<BootloaderDescription>([](auto& m) { m.pageSize = 2048, m.pagesStart = 4, m.pagesCount = 60; }),
         L"8004 bootloader description from 0 : 60 pages of size 2048 starting at page 4"},
        {with<BootloaderAck>([](auto& m) { m.source = 1; }), L"8006 bootloader ack from 1 : success"},
        {with<BootloaderAck>([](auto& m) { m.errorCode = 1; }),
         L"8006 bootloader ack from 0 : error, invalid frame size"},
        {with<BootloaderAck>([](auto& m) { m.errorCode = 2, m.errorAddress = 0x1A00; }),
         L"8006 bootloader ack from 0 : error, programming failed at low address 0x1a00"},
        {with<BootloaderAck>([](auto& m) { m.errorCode = 3; }),
         L"8006 bootloader ack from 0 : error, not programming"},
        {with<BootloaderAck>([](auto& m) { m.errorCode = 4; }),
         L"8006 bootloader ack from 0 : unknown error"},
        {with<Description>([](auto& m) {
             // The text comes from the list sizes, not from the elements. The expected string has
             // a blank line after the named-variable count.
             m.name = L"r";
             m.protocolVersion = 9;
             m.bytecodeSize = 100;
             m.stackSize = 32;
             m.variablesSize = 50;
             m.namedVariables.resize(2);
             m.localEvents.resize(3);
             m.nativeFunctions.resize(4);
         }),
         L"9000 description from 0 : Node r using protocol version 9\nbytecode: 100, stack: 32, variables: "
         L"50\n"
         L"named variables: 2\n\nlocal events: 3\nnative functions: 4"},
        {with<NamedVariableDescription>([](auto& m) { m.name = L"acc", m.size = 3; }),
         L"9001 named variable from 0 : acc of size 3"},
        {with<LocalEventDescription>([](auto& m) { m.name = L"tap", m.description = L"shock"; }),
         L"9002 local event from 0 : tap : shock"},
        {with<NativeFunctionDescription>([](auto& m) {
             // Parameters print as name<size> separated by ", ". The next case shows that an empty
             // list gives () and an empty description leaves a trailing " : ".
             m.name = L"f";
             m.description = L"d";
             m.parameters = {{L"a", 2}, {L"b", -1}};
         }),
         L"9003 native function description from 0 : f (a<2>, b<-1>) : d"},
        {with<NativeFunctionDescription>([](auto& m) { m.name = L"g"; }),
         L"9003 native function description from 0 : g () : "},
        {with<Disconnected>([](auto&) {}), L"9004 disconnected from 0 : "},
        {with<Variables>([](auto& m) {
             // Only start and the vector's size are printed, not the values.
             m.start = 3, m.variables = {1, 2};
         }),
         L"9005 variables from 0 : start 3, variables vector of size 2"},
        {with<ArrayAccessOutOfBounds>([](auto& m) { m.pc = 1, m.size = 2, m.index = 3; }),
         L"9006 array access out of bounds from 0 : pc 1, size 2, index 3"},
        {with<DivisionByZero>([](auto& m) { m.pc = 7; }), L"9007 division by zero from 0 : pc 7"},
        {with<EventExecutionKilled>([](auto& m) { m.pc = 8; }), L"9008 event execution killed from 0 : pc 8"},
        {with<NodeSpecificError>([](auto& m) { m.pc = 9, m.message = L"oops"; }),
         L"9009 node specific error from 0 : pc 9 oops"},
        {with<ExecutionStateChanged>([](auto& m) { m.pc = 12, m.flags = 1; }),
         L"900a execution state from 0 : pc 12, flags  0x1"},
        {with<ExecutionStateChanged>([](auto& m) { m.pc = 12, m.flags = 0x1234; }),
         L"900a execution state from 0 : pc 12, flags 0x1234"},
        {with<ExecutionStateChanged>([](auto& m) { m.pc = 12, m.flags = 0; }),
         L"900a execution state from 0 : pc 12, flags    0"},
        {with<BreakpointSetResult>([](auto& m) { m.pc = 4, m.success = 1; }),
         L"900b breakpoint set result from 0 : pc 4, success 1"},
        {with<NodePresent>([](auto&) {}), L"900c node present from 0 : protocol version 9"},
        {with<DeviceInfo>([](auto& m) {
             // Only the info type and the data length are printed, not the data bytes.
             m.infoType = 2, m.data = {1, 2, 3};
         }),
         L"900d DeviceInfo from 0 : info type: 2, size: 3"},
        {with<ChangedVariables>([](auto&) {}), L"900e changed variables from 0 : "},
        {with<SetBytecode>([](auto& m) {
             // Only the word count and the start are printed, not the words.
             m.dest = 2, m.start = 256, m.bytecode = {1, 2, 3};
         }),
         L"a001 set bytecode from 0 : dest 2 3 words of bytecode of starting at 256"},
        {with<Reset>([](auto&) {}), L"a002 reset from 0 : dest 65535 "},
        {with<Velkor::Run>([](auto&) {}), L"a003 run from 0 : dest 65535 "},
        {with<Pause>([](auto&) {}), L"a004 pause from 0 : dest 65535 "},
        {with<Step>([](auto&) {}), L"a005 step from 0 : dest 65535 "},
        {with<Stop>([](auto&) {}), L"a006 stop from 0 : dest 65535 "},
        {with<GetExecutionState>([](auto&) {}), L"a007 get execution state from 0 : dest 65535 "},
        {with<BreakpointSet>([](auto& m) { m.dest = 1, m.pc = 5; }),
         L"a008 breakpoint set from 0 : dest 1 pc 5"},
        {with<BreakpointClear>([](auto& m) { m.dest = 1, m.pc = 5; }),
         L"a009 breakpoint clear from 0 : dest 1 pc 5"},
        {with<BreakpointClearAll>([](auto&) {}), L"a00a breakpoint clear all from 0 : dest 65535 "},
        {with<GetVariables>([](auto& m) { m.dest = 1, m.start = 2, m.length = 3; }),
         L"a00b get variables from 0 : dest 1 start 2, length 3"},
        {with<SetVariables>([](auto& m) { m.dest = 1, m.start = 2, m.variables = {4}; }),
         L"a00c set variables from 0 : dest 1 start 2, variables vector of size 1"},
        {with<WriteBytecode>([](auto&) {}), L"a00d save bytecode from 0 : dest 65535 "},
        {with<Sleep>([](auto&) {}), L"a00f sleep from 0 : dest 65535 "},
        {with<GetNodeDescription>([](auto&) {}),
         L"a010 get node description from 0 : dest 65535 protocol version 9"},
        {with<GetChangedVariables>([](auto& m) { m.dest = 7; }),
         L"a014 get changed variables from 0 : dest 7 "},
        {[] { return std::unique_ptr<Message>(new CmdMessage(0x0042, 3)); },
         L"0042 command message super class from 0 : dest 3 "},
        {[] {
             // This class has no row in the registry, so it is given 0xA012 directly; the fragment
             // value set here does not appear in the text.
             auto m = std::make_unique<GetNodeDescriptionFragment>(0xA012);
             m->fragment = 5;
             return std::unique_ptr<Message>(std::move(m));
         },
         L"a012 get node description fragment from 0 : dest 65535 protocol version 9"},
        {[] {
             // The type comes from the constructor argument, and the text shows dest, then info
             // type and data size.
             auto m = std::make_unique<SetDeviceInfo>(0x0100);
             m->data = {1};
             return std::unique_ptr<Message>(std::move(m));
         },
         L"0100 SetDeviceInfo from 0 : dest 65535 info type: 0, size: 1"},
        {[] { return std::unique_ptr<Message>(new GetDeviceInfo(0x0101)); },
         L"0101 GetDeviceInfo from 0 : dest 65535 info type: 0"},
    };
    for (const auto& c : cases) {
        std::wostringstream out;
        // Each case gets a new stream, so a case can only disturb its own trailer.
        const auto m = c.make();
        m->dump(out);
        // whatever a class writes, the stream is left as the next writer expects
        out << L"|" << std::setw(3) << 7 << L"|" << 255;
        // The flags cases print hex in a field of four (" 0x1", "0x1234", "   0"). If dump left
        // width, base or fill changed, 7 and 255 would print differently here.
        EXPECT_EQ(out.str(), c.text + L"|  7|255");
    }
}
