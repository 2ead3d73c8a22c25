/*
 * Declares the control messages and the sendBytecode helper. Most are commands derived from
 * CmdMessage, and several have a second constructor that takes the destination. GetDescription and
 * ListNodes derive from Message and take no destination. Each default constructor fixes the type
 * id from MessageTypes.h, payload fields are public, and operator const char* returns a readable
 * name. The bodies are in ControlMessages.cpp.
 */
#pragma once

#include "msg/Message.h"
#include "msg/MessageTypes.h"

#include <memory>
#include <vector>

namespace Velkor {

// Messages from a controlling program to the nodes.

// Asks every node to describe itself.
class GetDescription : public Message
{
public:
    // Defaults to 9, and is written and read as one 16-bit value.
    uint16_t version{9};

    GetDescription() : Message(VELKOR_MESSAGE_GET_DESCRIPTION) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "presence"; }
};

// Asks every node to announce itself with NodePresent.
class ListNodes : public Message
{
public:
    // Same field and encoding as in GetDescription, but under a different type id.
    uint16_t version{9};

    ListNodes() : Message(VELKOR_MESSAGE_LIST_NODES) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "list nodes"; }
};

class GetNodeDescription : public CmdMessage
{
public:
    uint16_t version{9};

    // Unlike GetDescription, this is a CmdMessage, so the command part precedes version on the
    // wire.
    GetNodeDescription() : CmdMessage(VELKOR_MESSAGE_GET_NODE_DESCRIPTION) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "get node description"; }
};

// Not registered: the sender chooses its type id.
class GetNodeDescriptionFragment : public CmdMessage
{
public:
    uint16_t version{9};
    // Signed and zero by default. It is serialized after version but left out of the dump.
    int16_t fragment{0};

    // With no default constructor, one of these can only be created by passing a type id. The
    // constructor is explicit, so a bare number does not convert to it.
    explicit GetNodeDescriptionFragment(uint16_t type) : CmdMessage(type) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "get node description fragment"; }
};

// One piece of a program's bytecode, placed at word offset start.
class SetBytecode : public CmdMessage
{
public:
    uint16_t start{0};
    // The words of this piece. When reading, its length comes from the bytes left in the buffer,
    // not from a count.
    std::vector<uint16_t> bytecode;

    SetBytecode() : CmdMessage(VELKOR_MESSAGE_SET_BYTECODE) {}
    // sendBytecode uses this constructor to address each piece to dest with its word offset.
    SetBytecode(uint16_t dest, uint16_t start) : CmdMessage(VELKOR_MESSAGE_SET_BYTECODE, dest), start(start)
    {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "set bytecode"; }
};

// Cuts a program into SetBytecode messages of at most 256 words; always at
// least one, even for an empty program.
void sendBytecode(std::vector<std::unique_ptr<Message>>& messagesVector, uint16_t dest,
                  const std::vector<uint16_t>& bytecode);
// Appends the same pieces as the unique_ptr overload, into a vector of shared pointers.
void sendBytecode(std::vector<std::shared_ptr<Message>>& messagesVector, uint16_t dest,
                  const std::vector<uint16_t>& bytecode);

class Reset : public CmdMessage
{
public:
    // Fieldless commands like this one keep the base class's serialize, deserialize and dump, so
    // only the command part is sent.
    Reset() : CmdMessage(VELKOR_MESSAGE_RESET) {}
    operator const char*() const override { return "reset"; }
};

class Run : public CmdMessage
{
public:
    Run() : CmdMessage(VELKOR_MESSAGE_RUN) {}
    operator const char*() const override { return "run"; }
};

class Pause : public CmdMessage
{
public:
    Pause() : CmdMessage(VELKOR_MESSAGE_PAUSE) {}
    operator const char*() const override { return "pause"; }
};

class Step : public CmdMessage
{
public:
    Step() : CmdMessage(VELKOR_MESSAGE_STEP) {}
    operator const char*() const override { return "step"; }
};

class Stop : public CmdMessage
{
public:
    Stop() : CmdMessage(VELKOR_MESSAGE_STOP) {}
    operator const char*() const override { return "stop"; }
};

class GetExecutionState : public CmdMessage
{
public:
    GetExecutionState() : CmdMessage(VELKOR_MESSAGE_GET_EXECUTION_STATE) {}
    operator const char*() const override { return "get execution state"; }
};

class BreakpointSet : public CmdMessage
{
public:
    // Sent as 16 bits after the command part. BreakpointClear uses the same layout.
    uint16_t pc{0};

    BreakpointSet() : CmdMessage(VELKOR_MESSAGE_BREAKPOINT_SET) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "breakpoint set"; }
};

class BreakpointClear : public CmdMessage
{
public:
    uint16_t pc{0};

    BreakpointClear() : CmdMessage(VELKOR_MESSAGE_BREAKPOINT_CLEAR) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "breakpoint clear"; }
};

class BreakpointClearAll : public CmdMessage
{
public:
    BreakpointClearAll() : CmdMessage(VELKOR_MESSAGE_BREAKPOINT_CLEAR_ALL) {}
    operator const char*() const override { return "breakpoint clear all"; }
};

class GetVariables : public CmdMessage
{
public:
    // start and length are written in that order, each as 16 bits.
    uint16_t start{0};
    uint16_t length{0};

    GetVariables() : CmdMessage(VELKOR_MESSAGE_GET_VARIABLES) {}
    // Lets a caller address the request and set both fields in one step.
    GetVariables(uint16_t dest, uint16_t start, uint16_t length)
        : CmdMessage(VELKOR_MESSAGE_GET_VARIABLES, dest), start(start), length(length)
    {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "get variables"; }
};

class SetVariables : public CmdMessage
{
public:
    uint16_t start{0};
    // Signed values with no count on the wire. The reader takes all remaining whole words.
    std::vector<int16_t> variables;

    SetVariables() : CmdMessage(VELKOR_MESSAGE_SET_VARIABLES) {}
    // variables is taken by value and moved into the member, so passing an rvalue avoids a copy.
    SetVariables(uint16_t dest, uint16_t start, std::vector<int16_t> variables)
        : CmdMessage(VELKOR_MESSAGE_SET_VARIABLES, dest), start(start), variables(std::move(variables))
    {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "set variables"; }
};

// Asks the node to keep its current bytecode across restarts.
class WriteBytecode : public CmdMessage
{
public:
    WriteBytecode() : CmdMessage(VELKOR_MESSAGE_WRITE_BYTECODE) {}
    operator const char*() const override { return "save bytecode"; }
};

class Reboot : public CmdMessage
{
public:
    Reboot() : CmdMessage(VELKOR_MESSAGE_REBOOT) {}
    operator const char*() const override { return "reboot"; }
};

class Sleep : public CmdMessage
{
public:
    Sleep() : CmdMessage(VELKOR_MESSAGE_SLEEP) {}
    operator const char*() const override { return "sleep"; }
};

class GetChangedVariables : public CmdMessage
{
public:
    GetChangedVariables() : CmdMessage(VELKOR_MESSAGE_GET_CHANGED_VARIABLES) {}
    // Explicit, so a bare number does not silently convert into this message. The argument sets
    // the destination.
    explicit GetChangedVariables(uint16_t dest) : CmdMessage(VELKOR_MESSAGE_GET_CHANGED_VARIABLES, dest) {}
    operator const char*() const override { return "get changed variables"; }
};

// Each compares the base part, then the fields of its class.
bool operator==(const GetDescription& lhs, const GetDescription& rhs);
bool operator==(const ListNodes& lhs, const ListNodes& rhs);
bool operator==(const GetNodeDescription& lhs, const GetNodeDescription& rhs);
bool operator==(const SetBytecode& lhs, const SetBytecode& rhs);
bool operator==(const Reset& lhs, const Reset& rhs);
bool operator==(const Run& lhs, const Run& rhs);
bool operator==(const Pause& lhs, const Pause& rhs);
bool operator==(const Step& lhs, const Step& rhs);
bool operator==(const Stop& lhs, const Stop& rhs);
bool operator==(const GetExecutionState& lhs, const GetExecutionState& rhs);
bool operator==(const BreakpointSet& lhs, const BreakpointSet& rhs);
bool operator==(const BreakpointClear& lhs, const BreakpointClear& rhs);
bool operator==(const BreakpointClearAll& lhs, const BreakpointClearAll& rhs);
bool operator==(const GetVariables& lhs, const GetVariables& rhs);
bool operator==(const SetVariables& lhs, const SetVariables& rhs);
bool operator==(const WriteBytecode& lhs, const WriteBytecode& rhs);
bool operator==(const Reboot& lhs, const Reboot& rhs);
bool operator==(const Sleep& lhs, const Sleep& rhs);

} // namespace Velkor
