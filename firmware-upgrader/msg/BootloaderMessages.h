/*
 * Declares the bootloader messages: commands derived from CmdMessage and messages derived straight
 * from Message. Each class fixes its type id in its default constructor, holds its payload as
 * public fields and names itself through operator const char*. The field encoding, dumps and
 * equality operators are defined in BootloaderMessages.cpp.
 */
#pragma once

#include "msg/Message.h"
#include "msg/MessageTypes.h"

#include <array>

namespace Velkor {

// Messages of the robot's bootloader, which rewrites the firmware page by page.

class BootloaderReset : public CmdMessage
{
public:
    // Has no fields, so it keeps the base class's serialize, deserialize and dump.
    BootloaderReset() : CmdMessage(VELKOR_MESSAGE_BOOTLOADER_RESET) {}

    operator const char*() const override { return "bootloader reset"; }
};

class BootloaderReadPage : public CmdMessage
{
public:
    // Sent as one 16-bit value after the command part and read back in the same place.
    uint16_t pageNumber{0};

    BootloaderReadPage() : CmdMessage(VELKOR_MESSAGE_BOOTLOADER_READ_PAGE) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "bootloader read page"; }
};

// Announces a page whose bytes follow on the line outside any frame.
class BootloaderWritePage : public CmdMessage
{
public:
    // Same layout as BootloaderReadPage: the command part, then this 16-bit number.
    uint16_t pageNumber{0};

    BootloaderWritePage() : CmdMessage(VELKOR_MESSAGE_BOOTLOADER_WRITE_PAGE) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "bootloader write page"; }
};

class BootloaderPageDataWrite : public CmdMessage
{
public:
    // Fixed at four bytes. Serialization writes and reads exactly this many, with no count on the
    // wire.
    std::array<uint8_t, 4> data{};

    BootloaderPageDataWrite() : CmdMessage(VELKOR_MESSAGE_BOOTLOADER_PAGE_DATA_WRITE) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "bootloader page data write"; }
};

// Derives from Message, not CmdMessage, so it carries no command part before its fields.
class BootloaderDescription : public Message
{
public:
    // These three fields travel as 16-bit values in the order declared: pageSize, pagesStart,
    // pagesCount.
    uint16_t pageSize{0};
    uint16_t pagesStart{0};
    uint16_t pagesCount{0};

    BootloaderDescription() : Message(VELKOR_MESSAGE_BOOTLOADER_DESCRIPTION) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "bootloader description"; }
};

class BootloaderDataRead : public Message
{
public:
    // The same four-byte payload as BootloaderPageDataWrite, but without a command part in front.
    std::array<uint8_t, 4> data{};

    BootloaderDataRead() : Message(VELKOR_MESSAGE_BOOTLOADER_PAGE_DATA_READ) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "bootloader page data read"; }
};

// The bootloader's answer to each page; errorAddress travels only with
// errorCode 2 (programming failed).
class BootloaderAck : public Message
{
public:
    // The values errorCode can take. Any other value dumps as "unknown error".
    enum ErrorTypes : uint16_t
    {
        SUCCESS = 0,
        ERROR_INVALID_FRAME_SIZE = 1,
        ERROR_PROGRAMMING_FAILED = 2,
        ERROR_NOT_PROGRAMMING = 3
    };

    uint16_t errorCode{SUCCESS};
    // Only deserialization of code 2 overwrites this field, so after reading any other code it
    // keeps its earlier value.
    uint16_t errorAddress{0};

    BootloaderAck() : Message(VELKOR_MESSAGE_BOOTLOADER_ACK) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "bootloader ack"; }
};

// Each compares the base part first, then every field its class declares.
bool operator==(const BootloaderReset& lhs, const BootloaderReset& rhs);
bool operator==(const BootloaderReadPage& lhs, const BootloaderReadPage& rhs);
bool operator==(const BootloaderWritePage& lhs, const BootloaderWritePage& rhs);
bool operator==(const BootloaderPageDataWrite& lhs, const BootloaderPageDataWrite& rhs);
bool operator==(const BootloaderDescription& lhs, const BootloaderDescription& rhs);
bool operator==(const BootloaderDataRead& lhs, const BootloaderDataRead& rhs);
bool operator==(const BootloaderAck& lhs, const BootloaderAck& rhs);

} // namespace Velkor
