/*
 * Gives the node-description messages their wire form, dump text and equality. Text fields travel
 * as UTF-8 through addText and getText, which convert to and from wide strings, and counts travel
 * as 16-bit values. Description sends only the lengths of its named variable, local event and
 * native function lists. On reading it resizes the lists to those lengths, and each entry kind has
 * its own message class below.
 */
#include "msg/DescriptionMessages.h"

#include "utils/Utf8.h"

namespace Velkor {

namespace {

// Converts to UTF-8 and passes the result to the buffer's string encoding.
void addText(Message::SerializationBuffer& buffer, const std::wstring& text)
{
    buffer.add(WStringToUTF8(text));
}

// The inverse of addText: reads a string from the buffer and widens it.
std::wstring getText(Message::SerializationBuffer& buffer)
{
    return UTF8ToWString(buffer.get<std::string>());
}

} // namespace

void Description::serializeSpecific(SerializationBuffer& buffer) const
{
    addText(buffer, name);
    // Each cast reduces the value modulo 65536. For example, 70000 goes out as 4464.
    buffer.add(static_cast<uint16_t>(protocolVersion));
    buffer.add(static_cast<uint16_t>(bytecodeSize));
    buffer.add(static_cast<uint16_t>(stackSize));
    buffer.add(static_cast<uint16_t>(variablesSize));
    // Only the three list lengths are sent, not their contents.
    buffer.add(static_cast<uint16_t>(namedVariables.size()));
    buffer.add(static_cast<uint16_t>(localEvents.size()));
    buffer.add(static_cast<uint16_t>(nativeFunctions.size()));
}

void Description::deserializeSpecific(SerializationBuffer& buffer)
{
    name = getText(buffer);
    protocolVersion = buffer.get<uint16_t>();
    bytecodeSize = buffer.get<uint16_t>();
    stackSize = buffer.get<uint16_t>();
    variablesSize = buffer.get<uint16_t>();
    // resize keeps existing entries up to the sent count and default-constructs any new ones.
    // Nothing read here fills them.
    namedVariables.resize(buffer.get<uint16_t>());
    localEvents.resize(buffer.get<uint16_t>());
    nativeFunctions.resize(buffer.get<uint16_t>());
}

void Description::dumpSpecific(std::wostream& stream) const
{
    stream << L"Node " << name << L" using protocol version " << protocolVersion << L"\n";
    stream << L"bytecode: " << bytecodeSize << L", stack: " << stackSize << L", variables: " << variablesSize;
    stream << L"\nnamed variables: " << namedVariables.size() << L"\n";
    stream << L"\nlocal events: " << localEvents.size() << L"\n";
    stream << L"native functions: " << nativeFunctions.size();
}

void NamedVariableDescription::serializeSpecific(SerializationBuffer& buffer) const
{
    // Size precedes name, and deserializeSpecific reads them in that order.
    buffer.add(static_cast<uint16_t>(size));
    addText(buffer, name);
}

void NamedVariableDescription::deserializeSpecific(SerializationBuffer& buffer)
{
    size = buffer.get<uint16_t>();
    name = getText(buffer);
}

void NamedVariableDescription::dumpSpecific(std::wostream& stream) const
{
    stream << name << L" of size " << size;
}

void LocalEventDescription::serializeSpecific(SerializationBuffer& buffer) const
{
    addText(buffer, name);
    addText(buffer, description);
}

void LocalEventDescription::deserializeSpecific(SerializationBuffer& buffer)
{
    name = getText(buffer);
    description = getText(buffer);
}

void LocalEventDescription::dumpSpecific(std::wostream& stream) const
{
    stream << name << L" : " << description;
}

void NativeFunctionDescription::serializeSpecific(SerializationBuffer& buffer) const
{
    addText(buffer, name);
    addText(buffer, description);
    // The parameter count precedes the pairs, so the reader knows how many to read.
    buffer.add(static_cast<uint16_t>(parameters.size()));
    for (const auto& parameter : parameters) {
        // Parameter sizes go out signed, whereas the named variable size is sent unsigned.
        buffer.add(static_cast<int16_t>(parameter.size));
        addText(buffer, parameter.name);
    }
}

void NativeFunctionDescription::deserializeSpecific(SerializationBuffer& buffer)
{
    name = getText(buffer);
    description = getText(buffer);
    // The list is resized to the count first, then each entry is filled in place.
    parameters.resize(buffer.get<uint16_t>());
    for (auto& parameter : parameters) {
        parameter.size = buffer.get<int16_t>();
        parameter.name = getText(buffer);
    }
}

void NativeFunctionDescription::dumpSpecific(std::wostream& stream) const
{
    // Example: name f, parameters a of size 1 and b of size 3, and description d dump as "f (a<1>,
    // b<3>) : d".
    stream << name << L" (";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0)
            stream << L", ";
        stream << parameters[i].name << L"<" << parameters[i].size << L">";
    }
    stream << L") : " << description;
}

bool operator==(const Description& lhs, const Description& rhs)
{
    // Compares the Message part and whatever TargetDescription's own operator== compares.
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) &&
           static_cast<const TargetDescription&>(lhs) == static_cast<const TargetDescription&>(rhs);
}

bool operator==(const NamedVariableDescription& lhs, const NamedVariableDescription& rhs)
{
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) &&
           static_cast<const TargetDescription::NamedVariable&>(lhs) ==
               static_cast<const TargetDescription::NamedVariable&>(rhs);
}

bool operator==(const LocalEventDescription& lhs, const LocalEventDescription& rhs)
{
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) &&
           static_cast<const TargetDescription::LocalEvent&>(lhs) ==
               static_cast<const TargetDescription::LocalEvent&>(rhs);
}

bool operator==(const NativeFunctionDescription& lhs, const NativeFunctionDescription& rhs)
{
    // The function part is compared through TargetDescription::NativeFunction's operator==, which
    // may or may not include the parameters.
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) &&
           static_cast<const TargetDescription::NativeFunction&>(lhs) ==
               static_cast<const TargetDescription::NativeFunction&>(rhs);
}

} // namespace Velkor
