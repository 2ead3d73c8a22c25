/*
 * Declares the messages a node sends to report its state: errors located by pc, variable values,
 * execution state, breakpoint results, presence and disconnection. Each class fixes its type id in
 * its default constructor, which is how MessageTypesInitializer builds it. Each keeps its payload
 * in public fields that the serializers in the matching source file read and write.
 */
#pragma once

#include "msg/Message.h"
#include "msg/MessageTypes.h"

#include <string>
#include <vector>

namespace Velkor {

// Messages that a node sends about its own state.

class Disconnected : public Message
{
public:
    // Empty payload: the frame is only the six-byte header, and any payload byte makes
    // Message::create reject it.
    Disconnected() : Message(VELKOR_MESSAGE_DISCONNECTED) {}

    void serializeSpecific(SerializationBuffer&) const override {}
    void deserializeSpecific(SerializationBuffer&) override {}
    void dumpSpecific(std::wostream&) const override {}
    // The names returned here are what Message::dump prints after the type id.
    operator const char*() const override { return "disconnected"; }
};

class Variables : public Message
{
public:
    // Written first; the number of values is not sent but taken from the payload length.
    uint16_t start{0};
    std::vector<int16_t> variables;

    Variables() : Message(VELKOR_MESSAGE_VARIABLES) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "variables"; }
};

class ArrayAccessOutOfBounds : public Message
{
public:
    // The three fields travel as uint16 in the order pc, size, index.
    uint16_t pc{0};
    uint16_t size{0};
    uint16_t index{0};

    ArrayAccessOutOfBounds() : Message(VELKOR_MESSAGE_ARRAY_ACCESS_OUT_OF_BOUNDS) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "array access out of bounds"; }
};

class DivisionByZero : public Message
{
public:
    uint16_t pc{0};

    DivisionByZero() : Message(VELKOR_MESSAGE_DIVISION_BY_ZERO) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "division by zero"; }
};

class EventExecutionKilled : public Message
{
public:
    uint16_t pc{0};

    EventExecutionKilled() : Message(VELKOR_MESSAGE_EVENT_EXECUTION_KILLED) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "event execution killed"; }
};

class NodeSpecificError : public Message
{
public:
    uint16_t pc{0};
    // Held as a wide string and sent as UTF-8 with a one-byte length, so its encoded form must fit
    // in 255 bytes.
    std::wstring message;

    NodeSpecificError() : Message(VELKOR_MESSAGE_NODE_SPECIFIC_ERROR) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "node specific error"; }
};

class ExecutionStateChanged : public Message
{
public:
    uint16_t pc{0};
    // A plain uint16 on the wire; dumpSpecific prints it in hexadecimal.
    uint16_t flags{0};

    ExecutionStateChanged() : Message(VELKOR_MESSAGE_EXECUTION_STATE_CHANGED) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "execution state"; }
};

class BreakpointSetResult : public Message
{
public:
    uint16_t pc{0};
    // Sent, compared and dumped as a number, not as a bool.
    uint16_t success{0};

    BreakpointSetResult() : Message(VELKOR_MESSAGE_BREAKPOINT_SET_RESULT) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "breakpoint set result"; }
};

// A node's answer to ListNodes.
class NodePresent : public Message
{
public:
    // Written as given; a default-constructed NodePresent sends 9.
    uint16_t version{9};

    NodePresent() : Message(VELKOR_MESSAGE_NODE_PRESENT) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "node present"; }
};

// Variables that changed since the last request, as runs of consecutive
// values, each at its own start.
class ChangedVariables : public Message
{
public:
    // Sent as start, a uint16 count, then the values; a run with no values is not sent.
    struct area
    {
        uint16_t start{0};
        std::vector<int16_t> variables;
    };

    // The order is kept on the wire and on reading; nothing merges or sorts areas.
    std::vector<area> areas;

    ChangedVariables() : Message(VELKOR_MESSAGE_CHANGED_VARIABLES) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "changed variables"; }
};

// Each overload compares source and type through the Message overload, then the class's own
// fields.
bool operator==(const Disconnected& lhs, const Disconnected& rhs);
bool operator==(const Variables& lhs, const Variables& rhs);
bool operator==(const ArrayAccessOutOfBounds& lhs, const ArrayAccessOutOfBounds& rhs);
bool operator==(const DivisionByZero& lhs, const DivisionByZero& rhs);
bool operator==(const EventExecutionKilled& lhs, const EventExecutionKilled& rhs);
bool operator==(const NodeSpecificError& lhs, const NodeSpecificError& rhs);
bool operator==(const ExecutionStateChanged& lhs, const ExecutionStateChanged& rhs);
bool operator==(const BreakpointSetResult& lhs, const BreakpointSetResult& rhs);
bool operator==(const NodePresent& lhs, const NodePresent& rhs);

} // namespace Velkor
