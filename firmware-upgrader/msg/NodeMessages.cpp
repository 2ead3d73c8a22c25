/*
 * Gives the payload layout of each message a node sends about itself: fixed uint16 fields, a start
 * index followed by int16 words, a pc with a UTF-8 string, or a sequence of start-count-values
 * runs. Each reader takes fields in the same order its writer puts them. The equality operators
 * compare the header through the Message overload and then each class's own fields.
 */
#include "msg/NodeMessages.h"

#include "utils/Utf8.h"

#include <iomanip>

namespace Velkor {

namespace {

// Both arguments are Message references, so this calls the overload that compares only source and
// type, whatever the dynamic class.
bool sameHeader(const Message& lhs, const Message& rhs)
{
    return lhs == rhs;
}

} // namespace

void Variables::serializeSpecific(SerializationBuffer& buffer) const
{
    // start is written before the values; the reader relies on this to take all remaining bytes as
    // values.
    buffer.add(start);
    for (const int16_t value : variables)
        buffer.add(value);
}

void Variables::deserializeSpecific(SerializationBuffer& buffer)
{
    start = buffer.get<uint16_t>();
    // Every remaining byte pair becomes a value. Example: a 7-byte payload gives start plus 2
    // values and leaves 1 byte unread, so Message::create rejects it.
    variables.resize((buffer.rawData.size() - buffer.readPos) / 2);
    for (int16_t& value : variables)
        value = buffer.get<int16_t>();
}

void Variables::dumpSpecific(std::wostream& stream) const
{
    stream << L"start " << start << L", variables vector of size " << variables.size();
}

void ArrayAccessOutOfBounds::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(pc);
    buffer.add(size);
    buffer.add(index);
}

void ArrayAccessOutOfBounds::deserializeSpecific(SerializationBuffer& buffer)
{
    pc = buffer.get<uint16_t>();
    size = buffer.get<uint16_t>();
    index = buffer.get<uint16_t>();
}

void ArrayAccessOutOfBounds::dumpSpecific(std::wostream& stream) const
{
    stream << L"pc " << pc << L", size " << size << L", index " << index;
}

void DivisionByZero::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(pc);
}

void DivisionByZero::deserializeSpecific(SerializationBuffer& buffer)
{
    pc = buffer.get<uint16_t>();
}

void DivisionByZero::dumpSpecific(std::wostream& stream) const
{
    stream << L"pc " << pc;
}

void EventExecutionKilled::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(pc);
}

void EventExecutionKilled::deserializeSpecific(SerializationBuffer& buffer)
{
    pc = buffer.get<uint16_t>();
}

void EventExecutionKilled::dumpSpecific(std::wostream& stream) const
{
    stream << L"pc " << pc;
}

void NodeSpecificError::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(pc);
    // The 255-byte limit of add<std::string> applies to the UTF-8 bytes, not to the wide
    // characters; past it the call throws and serialize appends nothing.
    buffer.add(WStringToUTF8(message));
}

void NodeSpecificError::deserializeSpecific(SerializationBuffer& buffer)
{
    pc = buffer.get<uint16_t>();
    // The string is read with its one-byte length and converted back to a wide string.
    message = UTF8ToWString(buffer.get<std::string>());
}

void NodeSpecificError::dumpSpecific(std::wostream& stream) const
{
    stream << L"pc " << pc << L" " << message;
}

void ExecutionStateChanged::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(pc);
    buffer.add(flags);
}

void ExecutionStateChanged::deserializeSpecific(SerializationBuffer& buffer)
{
    pc = buffer.get<uint16_t>();
    flags = buffer.get<uint16_t>();
}

// Width 4 counts the prefix, so flags 5 prints " 0x5" and 0x1234 prints 0x1234; the end of the
// statement restores decimal and no base.
void ExecutionStateChanged::dumpSpecific(std::wostream& stream) const
{
    // The stream's show-base setting writes no prefix for 0.
    stream << L"pc " << pc << L", flags " << std::hex << std::showbase << std::setw(4) << flags << std::dec
           << std::noshowbase;
}

void BreakpointSetResult::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(pc);
    buffer.add(success);
}

void BreakpointSetResult::deserializeSpecific(SerializationBuffer& buffer)
{
    pc = buffer.get<uint16_t>();
    success = buffer.get<uint16_t>();
}

void BreakpointSetResult::dumpSpecific(std::wostream& stream) const
{
    stream << L"pc " << pc << L", success " << success;
}

void NodePresent::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(version);
}

void NodePresent::deserializeSpecific(SerializationBuffer& buffer)
{
    version = buffer.get<uint16_t>();
}

void NodePresent::dumpSpecific(std::wostream& stream) const
{
    stream << L"protocol version " << version;
}

void ChangedVariables::serializeSpecific(SerializationBuffer& buffer) const
{
    // Written in the form that the reader expects, so that a copy keeps the
    // areas; an empty area has no form the reader keeps, so it is left out.
    for (const area& a : areas) {
        if (a.variables.empty())
            continue;
        buffer.add(a.start);
        // Example: an area at start 10 with values {5, 7} appends 0A 00 02 00 05 00 07 00.
        buffer.add(static_cast<uint16_t>(a.variables.size()));
        for (const int16_t value : a.variables)
            buffer.add(value);
    }
}

void ChangedVariables::deserializeSpecific(SerializationBuffer& buffer)
{
    // Cleared so that a reused object does not keep areas from an earlier payload.
    areas.clear();
    // An area that claims more values than remain stops the reading; the
    // factory then rejects the payload for its unread bytes.
    while (buffer.rawData.size() - buffer.readPos >= 4) {
        const uint16_t start = buffer.get<uint16_t>();
        const size_t count = buffer.get<uint16_t>();
        // A zero-count area has already consumed its 4 header bytes and adds nothing.
        if (count == 0)
            continue;
        // Checked before resizing, so a large claimed count never allocates. Example: count 3 with
        // 4 bytes left stops here.
        if (buffer.rawData.size() - buffer.readPos < 2 * count)
            break;
        area a;
        a.start = start;
        a.variables.resize(count);
        for (int16_t& value : a.variables)
            value = buffer.get<int16_t>();
        areas.push_back(std::move(a));
    }
}

void ChangedVariables::dumpSpecific(std::wostream& stream) const
{
    for (const area& a : areas) {
        stream << a.start << L" : [ ";
        for (const int16_t value : a.variables)
            stream << value << L", ";
        stream << L" ]";
    }
}

// Disconnected has no payload, so only the header counts.
bool operator==(const Disconnected& lhs, const Disconnected& rhs)
{
    return sameHeader(lhs, rhs);
}

bool operator==(const Variables& lhs, const Variables& rhs)
{
    return sameHeader(lhs, rhs) && lhs.start == rhs.start && lhs.variables == rhs.variables;
}

bool operator==(const ArrayAccessOutOfBounds& lhs, const ArrayAccessOutOfBounds& rhs)
{
    return sameHeader(lhs, rhs) && lhs.pc == rhs.pc && lhs.size == rhs.size && lhs.index == rhs.index;
}

bool operator==(const DivisionByZero& lhs, const DivisionByZero& rhs)
{
    return sameHeader(lhs, rhs) && lhs.pc == rhs.pc;
}

bool operator==(const EventExecutionKilled& lhs, const EventExecutionKilled& rhs)
{
    return sameHeader(lhs, rhs) && lhs.pc == rhs.pc;
}

bool operator==(const NodeSpecificError& lhs, const NodeSpecificError& rhs)
{
    return sameHeader(lhs, rhs) && lhs.pc == rhs.pc && lhs.message == rhs.message;
}

bool operator==(const ExecutionStateChanged& lhs, const ExecutionStateChanged& rhs)
{
    return sameHeader(lhs, rhs) && lhs.pc == rhs.pc && lhs.flags == rhs.flags;
}

bool operator==(const BreakpointSetResult& lhs, const BreakpointSetResult& rhs)
{
    return sameHeader(lhs, rhs) && lhs.pc == rhs.pc && lhs.success == rhs.success;
}

bool operator==(const NodePresent& lhs, const NodePresent& rhs)
{
    return sameHeader(lhs, rhs) && lhs.version == rhs.version;
}

} // namespace Velkor
