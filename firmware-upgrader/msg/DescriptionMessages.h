/*
 * Declares the four message classes that carry a node description. Each one joins the Message
 * frame behaviour (source, type, the three serialization hooks and a name) with one part of
 * TargetDescription. All four are registered in MessageTypesInitializer under the ids their
 * constructors pass, so Message::create rebuilds the right class from a received frame, and clone
 * copies one through its payload.
 */
#pragma once

#include "msg/Message.h"
#include "msg/MessageTypes.h"
#include "msg/TargetDescription.h"

namespace Velkor {

// A node's description travels in pieces: Description carries the sizes and
// how many named variables, local events and native functions follow, each
// then in a message of its own.

class Description : public Message, public TargetDescription
{
public:
    // Message::create and clone set type again after construction, so this id matters mainly for
    // messages built locally to be sent.
    Description() : Message(VELKOR_MESSAGE_DESCRIPTION) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    // The name that Message::dump prints after the hexadecimal type id.
    operator const char*() const override { return "description"; }
};

class NamedVariableDescription : public Message, public TargetDescription::NamedVariable
{
public:
    NamedVariableDescription() : Message(VELKOR_MESSAGE_NAMED_VARIABLE_DESCRIPTION) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "named variable"; }
};

class LocalEventDescription : public Message, public TargetDescription::LocalEvent
{
public:
    LocalEventDescription() : Message(VELKOR_MESSAGE_LOCAL_EVENT_DESCRIPTION) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "local event"; }
};

// As with the other three, the payload fields come from the TargetDescription base; Message
// contributes only source and type.
class NativeFunctionDescription : public Message, public TargetDescription::NativeFunction
{
public:
    NativeFunctionDescription() : Message(VELKOR_MESSAGE_NATIVE_FUNCTION_DESCRIPTION) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "native function description"; }
};

// Overload resolution prefers these to the Message overload, which compares only source and type.
bool operator==(const Description& lhs, const Description& rhs);
bool operator==(const NamedVariableDescription& lhs, const NamedVariableDescription& rhs);
bool operator==(const LocalEventDescription& lhs, const LocalEventDescription& rhs);
bool operator==(const NativeFunctionDescription& lhs, const NativeFunctionDescription& rhs);

} // namespace Velkor
