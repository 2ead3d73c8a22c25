/*
 * Implements the little-endian wire encoding of the message family and the frame logic around it.
 * serialize writes a six-byte header with a zero length, lets the subclass append its payload,
 * then patches the length. create goes the other way: it asks the registry for an empty instance
 * of the type and requires its deserializeSpecific to consume the payload exactly. clone reuses
 * the same pair of hooks on a private buffer, and every overread or oversize field throws
 * std::runtime_error after a diagnostic on the standard error streams.
 */
#include "msg/Message.h"

#include "msg/MessageTypesInitializer.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace Velkor {

namespace {

template <typename T> void checkOverread(const Message::SerializationBuffer& buffer)
{
    // Checked before any byte is taken. Example: with 5 bytes and readPos 4, a uint16 needs 4 + 2
    // = 6 > 5 and throws, leaving readPos at 4.
    if (buffer.readPos + sizeof(T) <= buffer.rawData.size())
        return;
    std::cerr << "Message::SerializationBuffer::get<" << typeid(T).name()
              << ">() : fatal error: attempt to overread.\n";
    std::cerr << "readPos: " << buffer.readPos << ", rawData size: " << buffer.rawData.size()
              << ", element size: " << sizeof(T) << std::endl;
    buffer.dump(std::wcerr);
    throw std::runtime_error("deserialization error");
}

} // namespace

void Message::SerializationBuffer::dump(std::wostream& dest) const
{
    for (const uint8_t byte : rawData)
        dest << unsigned(byte) << L" (" << unsigned(byte) << L"), ";
    dest << std::endl;
}

template <> void Message::SerializationBuffer::add(const uint8_t& val)
{
    rawData.push_back(val);
}

template <> void Message::SerializationBuffer::add(const uint16_t& val)
{
    // Low byte first: 0x1234 appends 34 12.
    rawData.push_back(static_cast<uint8_t>(val & 0xFF));
    rawData.push_back(static_cast<uint8_t>(val >> 8));
}

template <> void Message::SerializationBuffer::add(const int16_t& val)
{
    // The two's complement bits pass unchanged: -1 appends FF FF.
    add(static_cast<uint16_t>(val));
}

template <> void Message::SerializationBuffer::add(const std::string& val)
{
    if (val.size() > 255) {
        std::cerr << "Message::SerializationBuffer::add<string>() : fatal error, string length exceeds 255 "
                     "characters.\n";
        std::cerr << "string size: " << val.size() << std::endl;
        dump(std::wcerr);
        throw std::runtime_error("serialization error");
    }
    // A one-byte length prefix, then the bytes as they are, with no terminator.
    add(static_cast<uint8_t>(val.size()));
    rawData.insert(rawData.end(), val.begin(), val.end());
}

template <> uint8_t Message::SerializationBuffer::get()
{
    checkOverread<uint8_t>(*this);
    return rawData[readPos++];
}

template <> uint16_t Message::SerializationBuffer::get()
{
    checkOverread<uint16_t>(*this);
    const uint16_t value = rawData[readPos] | (rawData[readPos + 1] << 8);
    readPos += 2;
    return value;
}

template <> int16_t Message::SerializationBuffer::get()
{
    checkOverread<int16_t>(*this);
    // The bytes are combined as unsigned first, and the cast then gives back the two's complement
    // value, so FF FF reads as -1.
    const uint16_t value = rawData[readPos] | (rawData[readPos + 1] << 8);
    readPos += 2;
    return static_cast<int16_t>(value);
}

template <> std::string Message::SerializationBuffer::get()
{
    // Each character goes through get<uint8_t>, so a length beyond the remaining bytes throws
    // partway, with readPos already moved past the bytes read.
    const size_t length = get<uint8_t>();
    std::string s;
    s.reserve(length);
    for (size_t i = 0; i < length; ++i)
        s += static_cast<char>(get<uint8_t>());
    return s;
}

Message::Message(uint16_t type) : type(type) {}

void Message::serialize(SerializationBuffer& buffer) const
{
    const size_t start = buffer.rawData.size();
    // Placeholder for the payload length, patched once the payload is known.
    buffer.add(uint16_t(0));
    buffer.add(source);
    buffer.add(type);
    // A refused field must not leave half a frame behind for the next writer.
    try {
        serializeSpecific(buffer);
    } catch (...) {
        buffer.rawData.resize(start);
        throw;
    }
    // Header bytes are excluded: a payload of 3 bytes gives length 3, stored as 03 00.
    const size_t length = buffer.rawData.size() - start - headerSize;
    // The length field cannot express more; a wrapped length would make the
    // receiver cut the stream at the wrong place.
    if (length > maxPayloadSize) {
        buffer.rawData.resize(start);
        std::cerr << "Message::serialize() : fatal error, payload length exceeds 65535 bytes.\n";
        std::cerr << "type: " << type << ", payload size: " << length << std::endl;
        throw std::runtime_error("serialization error");
    }
    buffer.rawData[start + lengthOffset] = static_cast<uint8_t>(length & 0xFF);
    buffer.rawData[start + lengthOffset + 1] = static_cast<uint8_t>(length >> 8);
}

Message* Message::create(uint16_t source, uint16_t type, SerializationBuffer& buffer)
{
    // Never null, because an unknown type gives a UserMessage; the unique_ptr frees the object on
    // every early return.
    std::unique_ptr<Message> message(messageTypesInitializer.createMessage(type));
    message->source = source;
    message->type = type;
    try {
        message->deserializeSpecific(buffer);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
    if (buffer.readPos != buffer.rawData.size()) {
        std::cerr << "Message::create() : fatal error: message not fully deserialized.\n";
        std::cerr << "type: " << type << ", readPos: " << buffer.readPos
                  << ", rawData size: " << buffer.rawData.size() << std::endl;
        buffer.dump(std::wcerr);
        return nullptr;
    }
    return message.release();
}

Message* Message::clone() const
{
    // Header fields are copied directly, and only the payload goes through serializeSpecific and
    // deserializeSpecific. For a type with no registered class the copy is a UserMessage holding
    // the payload as words.
    std::unique_ptr<Message> copy(messageTypesInitializer.createMessage(type));
    copy->source = source;
    copy->type = type;
    SerializationBuffer buffer;
    serializeSpecific(buffer);
    copy->deserializeSpecific(buffer);
    return copy.release();
}

void Message::dump(std::wostream& stream) const
{
    // The type prints as four zero-padded hexadecimal digits, so 0x1F prints 001f; the next line
    // restores decimal and space fill before dumpSpecific runs.
    stream << std::hex << std::setfill(L'0') << std::setw(4) << type << L" ";
    stream << std::dec << std::setfill(L' ');
    // The name from operator const char* is widened byte by byte, without character decoding.
    for (const char* c = *this; *c; ++c)
        stream << static_cast<wchar_t>(static_cast<unsigned char>(*c));
    stream << L" from " << source << L" : ";
    dumpSpecific(stream);
}

void CmdMessage::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(dest);
}

void CmdMessage::deserializeSpecific(SerializationBuffer& buffer)
{
    dest = buffer.get<uint16_t>();
}

void CmdMessage::dumpSpecific(std::wostream& stream) const
{
    stream << L"dest " << dest << L" ";
}

UserMessage::UserMessage(uint16_t type, const int16_t* data, size_t length)
    : Message(type), data(data, data + length)
{}

void UserMessage::serializeSpecific(SerializationBuffer& buffer) const
{
    for (const int16_t word : data)
        buffer.add(word);
}

void UserMessage::deserializeSpecific(SerializationBuffer& buffer)
{
    // std::min keeps the subtraction from wrapping if readPos is past the end. Example: 6
    // remaining bytes give 3 words, while 5 throw.
    const size_t remaining = buffer.rawData.size() - std::min(buffer.readPos, buffer.rawData.size());
    if (remaining % 2 != 0) {
        std::cerr
            << "UserMessage::deserializeSpecific(SerializationBuffer& buffer) : fatal error: odd size.\n";
        std::cerr << "message size: " << buffer.rawData.size() << ", message type: " << type << std::endl;
        throw std::runtime_error("deserialization error");
    }
    data.resize(remaining / 2);
    for (int16_t& word : data)
        word = buffer.get<int16_t>();
}

void UserMessage::dumpSpecific(std::wostream& stream) const
{
    stream << L"user message of size " << data.size() << L" : ";
    for (const int16_t word : data)
        stream << std::setw(4) << word << L" ";
}

bool operator==(const Message& lhs, const Message& rhs)
{
    // Only the header is compared; the subclass overloads add their own fields.
    return lhs.source == rhs.source && lhs.type == rhs.type;
}

bool operator==(const CmdMessage& lhs, const CmdMessage& rhs)
{
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) && lhs.dest == rhs.dest;
}

bool operator==(const UserMessage& lhs, const UserMessage& rhs)
{
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) && lhs.data == rhs.data;
}

} // namespace Velkor
