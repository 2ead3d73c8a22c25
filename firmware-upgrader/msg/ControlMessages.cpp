/*
 * Gives the control messages their wire form, dump text and equality, and cuts programs into
 * SetBytecode messages. Command messages let CmdMessage handle its part before their own fields,
 * while GetDescription and ListNodes handle only their version. Variable-length payloads carry no
 * count: deserialization takes every remaining pair of bytes in the buffer. Equality on command
 * messages goes through the local sameCommand helper.
 */
#include "msg/ControlMessages.h"

#include <algorithm>

namespace Velkor {

namespace {

// Compares only the CmdMessage part. Each caller adds its own field comparisons.
bool sameCommand(const CmdMessage& lhs, const CmdMessage& rhs)
{
    return lhs == rhs;
}

} // namespace

void GetDescription::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(version);
}

void GetDescription::deserializeSpecific(SerializationBuffer& buffer)
{
    version = buffer.get<uint16_t>();
}

void GetDescription::dumpSpecific(std::wostream& stream) const
{
    stream << L"protocol version " << version;
}

void ListNodes::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(version);
}

void ListNodes::deserializeSpecific(SerializationBuffer& buffer)
{
    version = buffer.get<uint16_t>();
}

void ListNodes::dumpSpecific(std::wostream& stream) const
{
    stream << L"protocol version " << version;
}

void GetNodeDescription::serializeSpecific(SerializationBuffer& buffer) const
{
    // Command part first, then version. deserializeSpecific mirrors this order.
    CmdMessage::serializeSpecific(buffer);
    buffer.add(version);
}

void GetNodeDescription::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    version = buffer.get<uint16_t>();
}

void GetNodeDescription::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    stream << L"protocol version " << version;
}

void GetNodeDescriptionFragment::serializeSpecific(SerializationBuffer& buffer) const
{
    CmdMessage::serializeSpecific(buffer);
    buffer.add(version);
    // fragment follows version and is signed on both write and read.
    buffer.add(fragment);
}

void GetNodeDescriptionFragment::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    version = buffer.get<uint16_t>();
    fragment = buffer.get<int16_t>();
}

void GetNodeDescriptionFragment::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    // The dump shows the version only, not the fragment.
    stream << L"protocol version " << version;
}

void SetBytecode::serializeSpecific(SerializationBuffer& buffer) const
{
    CmdMessage::serializeSpecific(buffer);
    buffer.add(start);
    // The words follow start with no count in front. The reader infers how many there are from
    // what is left.
    for (const uint16_t word : bytecode)
        buffer.add(word);
}

void SetBytecode::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    start = buffer.get<uint16_t>();
    // The word count is the remaining bytes halved. For example, with 10 bytes left after start, 5
    // words are read. An odd trailing byte is not read.
    bytecode.resize((buffer.rawData.size() - buffer.readPos) / 2);
    for (uint16_t& word : bytecode)
        word = buffer.get<uint16_t>();
}

void SetBytecode::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    stream << bytecode.size() << L" words of bytecode of starting at " << start;
}

namespace {

template <typename Pointer>
void appendBytecode(std::vector<Pointer>& messagesVector, uint16_t dest,
                    const std::vector<uint16_t>& bytecode)
{
    // Up to 256 words per message. pos is the word offset each piece carries as its start.
    constexpr size_t chunk = 256;
    size_t pos = 0;
    // A do/while is used so that an empty program still produces one SetBytecode, with start 0 and
    // no words.
    do {
        // Example: 600 words give pieces starting at 0, 256 and 512, holding 256, 256 and 88
        // words.
        const size_t count = std::min(chunk, bytecode.size() - pos);
        auto message = std::make_unique<SetBytecode>(dest, static_cast<uint16_t>(pos));
        message->bytecode.assign(bytecode.begin() + pos, bytecode.begin() + pos + count);
        // Pointer is either unique_ptr or shared_ptr of Message, and both take ownership from the
        // unique_ptr here.
        messagesVector.push_back(Pointer(std::move(message)));
        pos += count;
    } while (pos < bytecode.size());
}

} // namespace

// Both overloads share appendBytecode, so unique and shared vectors receive identical pieces.
void sendBytecode(std::vector<std::unique_ptr<Message>>& messagesVector, uint16_t dest,
                  const std::vector<uint16_t>& bytecode)
{
    appendBytecode(messagesVector, dest, bytecode);
}

void sendBytecode(std::vector<std::shared_ptr<Message>>& messagesVector, uint16_t dest,
                  const std::vector<uint16_t>& bytecode)
{
    appendBytecode(messagesVector, dest, bytecode);
}

void BreakpointSet::serializeSpecific(SerializationBuffer& buffer) const
{
    CmdMessage::serializeSpecific(buffer);
    buffer.add(pc);
}

void BreakpointSet::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    pc = buffer.get<uint16_t>();
}

void BreakpointSet::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    stream << L"pc " << pc;
}

void BreakpointClear::serializeSpecific(SerializationBuffer& buffer) const
{
    CmdMessage::serializeSpecific(buffer);
    buffer.add(pc);
}

void BreakpointClear::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    pc = buffer.get<uint16_t>();
}

void BreakpointClear::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    stream << L"pc " << pc;
}

void GetVariables::serializeSpecific(SerializationBuffer& buffer) const
{
    CmdMessage::serializeSpecific(buffer);
    buffer.add(start);
    buffer.add(length);
}

void GetVariables::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    start = buffer.get<uint16_t>();
    length = buffer.get<uint16_t>();
}

void GetVariables::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    stream << L"start " << start << L", length " << length;
}

void SetVariables::serializeSpecific(SerializationBuffer& buffer) const
{
    CmdMessage::serializeSpecific(buffer);
    buffer.add(start);
    // The values follow start with no count in front, as in SetBytecode.
    for (const int16_t value : variables)
        buffer.add(value);
}

void SetVariables::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    start = buffer.get<uint16_t>();
    // Same inference as SetBytecode: the remaining bytes are halved. For example, 6 bytes left
    // give 3 variables.
    variables.resize((buffer.rawData.size() - buffer.readPos) / 2);
    for (int16_t& value : variables)
        value = buffer.get<int16_t>();
}

void SetVariables::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    stream << L"start " << start << L", variables vector of size " << variables.size();
}

// GetDescription and ListNodes derive from Message, so they compare through Message instead of
// sameCommand.
bool operator==(const GetDescription& lhs, const GetDescription& rhs)
{
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) && lhs.version == rhs.version;
}

bool operator==(const ListNodes& lhs, const ListNodes& rhs)
{
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) && lhs.version == rhs.version;
}

// sameCommand covers the command part, and the version is compared separately.
bool operator==(const GetNodeDescription& lhs, const GetNodeDescription& rhs)
{
    return sameCommand(lhs, rhs) && lhs.version == rhs.version;
}

// Two pieces match only if their offset and every word are equal.
bool operator==(const SetBytecode& lhs, const SetBytecode& rhs)
{
    return sameCommand(lhs, rhs) && lhs.start == rhs.start && lhs.bytecode == rhs.bytecode;
}

// Commands without fields are equal exactly when their command parts are.
bool operator==(const Reset& lhs, const Reset& rhs)
{
    return sameCommand(lhs, rhs);
}

bool operator==(const Run& lhs, const Run& rhs)
{
    return sameCommand(lhs, rhs);
}

bool operator==(const Pause& lhs, const Pause& rhs)
{
    return sameCommand(lhs, rhs);
}

bool operator==(const Step& lhs, const Step& rhs)
{
    return sameCommand(lhs, rhs);
}

bool operator==(const Stop& lhs, const Stop& rhs)
{
    return sameCommand(lhs, rhs);
}

bool operator==(const GetExecutionState& lhs, const GetExecutionState& rhs)
{
    return sameCommand(lhs, rhs);
}

bool operator==(const BreakpointSet& lhs, const BreakpointSet& rhs)
{
    return sameCommand(lhs, rhs) && lhs.pc == rhs.pc;
}

bool operator==(const BreakpointClear& lhs, const BreakpointClear& rhs)
{
    return sameCommand(lhs, rhs) && lhs.pc == rhs.pc;
}

bool operator==(const BreakpointClearAll& lhs, const BreakpointClearAll& rhs)
{
    return sameCommand(lhs, rhs);
}

bool operator==(const GetVariables& lhs, const GetVariables& rhs)
{
    // Both start and length must match, in addition to the command part.
    return sameCommand(lhs, rhs) && lhs.start == rhs.start && lhs.length == rhs.length;
}

bool operator==(const SetVariables& lhs, const SetVariables& rhs)
{
    return sameCommand(lhs, rhs) && lhs.start == rhs.start && lhs.variables == rhs.variables;
}

bool operator==(const WriteBytecode& lhs, const WriteBytecode& rhs)
{
    return sameCommand(lhs, rhs);
}

bool operator==(const Reboot& lhs, const Reboot& rhs)
{
    return sameCommand(lhs, rhs);
}

bool operator==(const Sleep& lhs, const Sleep& rhs)
{
    return sameCommand(lhs, rhs);
}

} // namespace Velkor
