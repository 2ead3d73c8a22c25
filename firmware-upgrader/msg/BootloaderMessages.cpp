/*
 * Gives the bootloader messages their wire form, readable dump and equality. Command messages
 * first let CmdMessage write, read or dump its own part, then handle their fields. Messages
 * derived straight from Message handle only their fields. Each deserializeSpecific reads fields in
 * exactly the order its serializeSpecific writes them, because the buffer is consumed in sequence.
 */
#include "msg/BootloaderMessages.h"

#include "msg/DumpHelpers.h"

#include <iomanip>

namespace Velkor {

void BootloaderReadPage::serializeSpecific(SerializationBuffer& buffer) const
{
    // The base part goes first, so the page number follows it on the wire. Any change in order
    // here must be mirrored in deserializeSpecific.
    CmdMessage::serializeSpecific(buffer);
    buffer.add(pageNumber);
}

void BootloaderReadPage::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    pageNumber = buffer.get<uint16_t>();
}

void BootloaderReadPage::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    stream << L"page " << pageNumber;
}

void BootloaderWritePage::serializeSpecific(SerializationBuffer& buffer) const
{
    CmdMessage::serializeSpecific(buffer);
    buffer.add(pageNumber);
}

void BootloaderWritePage::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    pageNumber = buffer.get<uint16_t>();
}

void BootloaderWritePage::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    stream << L"page " << pageNumber;
}

void BootloaderPageDataWrite::serializeSpecific(SerializationBuffer& buffer) const
{
    CmdMessage::serializeSpecific(buffer);
    // Writes exactly the four bytes of the fixed-size array, one at a time, with no length prefix.
    for (const uint8_t byte : data)
        buffer.add(byte);
}

void BootloaderPageDataWrite::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    // No length travels on the wire: the array size alone fixes that four bytes are read.
    for (uint8_t& byte : data)
        byte = buffer.get<uint8_t>();
}

void BootloaderPageDataWrite::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    dumpHexBytes(stream, data);
}

void BootloaderDescription::serializeSpecific(SerializationBuffer& buffer) const
{
    // Three 16-bit values in the order size, start, count. deserializeSpecific reads them back in
    // that same order.
    buffer.add(pageSize);
    buffer.add(pagesStart);
    buffer.add(pagesCount);
}

void BootloaderDescription::deserializeSpecific(SerializationBuffer& buffer)
{
    pageSize = buffer.get<uint16_t>();
    pagesStart = buffer.get<uint16_t>();
    pagesCount = buffer.get<uint16_t>();
}

void BootloaderDescription::dumpSpecific(std::wostream& stream) const
{
    stream << pagesCount << L" pages of size " << pageSize << L" starting at page " << pagesStart;
}

void BootloaderDataRead::serializeSpecific(SerializationBuffer& buffer) const
{
    for (const uint8_t byte : data)
        buffer.add(byte);
}

void BootloaderDataRead::deserializeSpecific(SerializationBuffer& buffer)
{
    for (uint8_t& byte : data)
        byte = buffer.get<uint8_t>();
}

void BootloaderDataRead::dumpSpecific(std::wostream& stream) const
{
    dumpHexBytes(stream, data);
}

void BootloaderAck::serializeSpecific(SerializationBuffer& buffer) const
{
    buffer.add(errorCode);
    // The address is written only for a programming failure, so every other ack is one 16-bit
    // value shorter.
    if (errorCode == ERROR_PROGRAMMING_FAILED)
        buffer.add(errorAddress);
}

void BootloaderAck::deserializeSpecific(SerializationBuffer& buffer)
{
    errorCode = buffer.get<uint16_t>();
    // For any other code, errorAddress keeps whatever value it held before, and operator== still
    // compares it.
    if (errorCode == ERROR_PROGRAMMING_FAILED)
        errorAddress = buffer.get<uint16_t>();
}

void BootloaderAck::dumpSpecific(std::wostream& stream) const
{
    switch (errorCode) {
    case SUCCESS:
        stream << L"success";
        break;
    case ERROR_INVALID_FRAME_SIZE:
        stream << L"error, invalid frame size";
        break;
    case ERROR_PROGRAMMING_FAILED:
        // showbase with hex prints the address with its base prefix. The stream is then put back
        // to decimal without a base, so later numbers print normally.
        stream << L"error, programming failed at low address " << std::hex << std::showbase << errorAddress
               << std::dec << std::noshowbase;
        break;
    case ERROR_NOT_PROGRAMMING:
        stream << L"error, not programming";
        break;
    default:
        stream << L"unknown error";
        break;
    }
}

// Reset carries no fields, so equality is just that of the command part.
bool operator==(const BootloaderReset& lhs, const BootloaderReset& rhs)
{
    return static_cast<const CmdMessage&>(lhs) == static_cast<const CmdMessage&>(rhs);
}

bool operator==(const BootloaderReadPage& lhs, const BootloaderReadPage& rhs)
{
    return static_cast<const CmdMessage&>(lhs) == static_cast<const CmdMessage&>(rhs) &&
           lhs.pageNumber == rhs.pageNumber;
}

bool operator==(const BootloaderWritePage& lhs, const BootloaderWritePage& rhs)
{
    return static_cast<const CmdMessage&>(lhs) == static_cast<const CmdMessage&>(rhs) &&
           lhs.pageNumber == rhs.pageNumber;
}

bool operator==(const BootloaderPageDataWrite& lhs, const BootloaderPageDataWrite& rhs)
{
    return static_cast<const CmdMessage&>(lhs) == static_cast<const CmdMessage&>(rhs) && lhs.data == rhs.data;
}

// These messages derive from Message directly, so equality goes through Message rather than
// CmdMessage.
bool operator==(const BootloaderDescription& lhs, const BootloaderDescription& rhs)
{
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) &&
           lhs.pageSize == rhs.pageSize && lhs.pagesStart == rhs.pagesStart &&
           lhs.pagesCount == rhs.pagesCount;
}

bool operator==(const BootloaderDataRead& lhs, const BootloaderDataRead& rhs)
{
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) && lhs.data == rhs.data;
}

// errorAddress is compared even when errorCode is not 2, although it is not sent in that case.
bool operator==(const BootloaderAck& lhs, const BootloaderAck& rhs)
{
    return static_cast<const Message&>(lhs) == static_cast<const Message&>(rhs) &&
           lhs.errorCode == rhs.errorCode && lhs.errorAddress == rhs.errorAddress;
}

} // namespace Velkor
