#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Velkor {

// The base of every message of the family's binary protocol. On the wire a
// message is a frame: a header of three little-endian uint16 values (payload
// length, source, type) followed by the payload that the class's
// serializeSpecific writes.
class Message
{
public:
    // The frame header's layout, in bytes.
    static constexpr size_t headerSize = 6;
    static constexpr size_t lengthOffset = 0;
    static constexpr size_t sourceOffset = 2;
    static constexpr size_t typeOffset = 4;
    // The most the length field can express.
    static constexpr size_t maxPayloadSize = 0xFFFF;

    // One little-endian uint16 of a frame, at `offset` bytes from its start.
    static uint16_t frameField(const uint8_t* frame, size_t offset)
    {
        return static_cast<uint16_t>(frame[offset] | frame[offset + 1] << 8);
    }

    // Payload bytes with a read position. Writing appends; reading walks
    // forward from readPos and never removes bytes. Every failure writes a
    // diagnostic to the standard error streams and throws std::runtime_error.
    struct SerializationBuffer
    {
        std::vector<uint8_t> rawData;
        size_t readPos{0};

        template <typename T> void add(const T& val);
        template <typename T> T get();

        // Every byte as "value (value), ", then a line end; for diagnostics.
        void dump(std::wostream& dest) const;
    };

    uint16_t source{0};
    uint16_t type;

    explicit Message(uint16_t type);
    Message(const Message&) = default;
    Message& operator=(const Message&) = default;
    virtual ~Message() = default;

    virtual void serializeSpecific(SerializationBuffer& buffer) const = 0;
    virtual void deserializeSpecific(SerializationBuffer& buffer) = 0;
    virtual void dumpSpecific(std::wostream& stream) const = 0;
    virtual operator const char*() const = 0;

    // Appends the whole frame (header and payload) to the buffer. Throws
    // std::runtime_error, appending nothing, when a field cannot be written or
    // the payload is too long for the length field.
    void serialize(SerializationBuffer& buffer) const;

    // Builds the message of the given type from exactly one frame's payload
    // (readPos 0). Returns null, after a diagnostic, when the payload does not
    // read back exactly. The caller owns the result.
    static Message* create(uint16_t source, uint16_t type, SerializationBuffer& buffer);

    // A new message of the same class with the same content, as far as the
    // class's payload carries it. The caller owns the result.
    Message* clone() const;

    // "type name from source : " and the class's own text, without line end.
    void dump(std::wostream& stream) const;
};

template <> void Message::SerializationBuffer::add(const uint8_t& val);
template <> void Message::SerializationBuffer::add(const uint16_t& val);
template <> void Message::SerializationBuffer::add(const int16_t& val);
template <> void Message::SerializationBuffer::add(const std::string& val);
template <> uint8_t Message::SerializationBuffer::get();
template <> uint16_t Message::SerializationBuffer::get();
template <> int16_t Message::SerializationBuffer::get();
template <> std::string Message::SerializationBuffer::get();

// A message addressed to one node: its payload starts with dest.
class CmdMessage : public Message
{
public:
    uint16_t dest{0xFFFF};

    explicit CmdMessage(uint16_t type, uint16_t dest = 0xFFFF) : Message(type), dest(dest) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "command message super class"; }
};

// Any message whose type id has no class of its own: the payload as int16 words.
class UserMessage : public Message
{
public:
    std::vector<int16_t> data;

    UserMessage() : Message(0xFFFF) {}
    UserMessage(uint16_t type, const int16_t* data, size_t length);

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "user message"; }
};

bool operator==(const Message& lhs, const Message& rhs);
bool operator==(const CmdMessage& lhs, const CmdMessage& rhs);
bool operator==(const UserMessage& lhs, const UserMessage& rhs);

} // namespace Velkor
