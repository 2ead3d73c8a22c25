/*
 * Encodes device information blocks as one type byte, one length byte and the data. DeviceInfo
 * uses this layout directly, and SetDeviceInfo uses it after the dest field that CmdMessage
 * writes. GetDeviceInfo carries only the requested type, but as a little-endian uint16 rather than
 * one byte, so the two layouts must not be mixed.
 */
#include "msg/DeviceInfoMessages.h"

#include <iostream>
#include <stdexcept>

namespace Velkor {

namespace {

void addBlock(Message::SerializationBuffer& buffer, int infoType, const std::vector<uint8_t>& data)
{
    // A longer block would travel with a wrong length byte and the receiver
    // would read part of it as the following fields.
    if (data.size() > 255) {
        std::cerr << "DeviceInfo : fatal error, data length exceeds 255 bytes.\n";
        std::cerr << "data size: " << data.size() << std::endl;
        throw std::runtime_error("serialization error");
    }
    // Only the low byte of infoType is written, so it reads back unchanged only for values 0 to
    // 255. Example: type 2 with data {7, 8, 9} appends 02 03 07 08 09.
    buffer.add(static_cast<uint8_t>(infoType));
    buffer.add(static_cast<uint8_t>(data.size()));
    buffer.rawData.insert(buffer.rawData.end(), data.begin(), data.end());
}

void getBlock(Message::SerializationBuffer& buffer, int& infoType, std::vector<uint8_t>& data)
{
    infoType = buffer.get<uint8_t>();
    // A declared length larger than the bytes left makes a get throw; inside Message::create that
    // yields null.
    data.resize(buffer.get<uint8_t>());
    for (uint8_t& byte : data)
        byte = buffer.get<uint8_t>();
}

} // namespace

void DeviceInfo::serializeSpecific(SerializationBuffer& buffer) const
{
    addBlock(buffer, infoType, data);
}

void DeviceInfo::deserializeSpecific(SerializationBuffer& buffer)
{
    getBlock(buffer, infoType, data);
}

void DeviceInfo::dumpSpecific(std::wostream& stream) const
{
    stream << L"info type: " << infoType << L", size: " << data.size();
}

void SetDeviceInfo::serializeSpecific(SerializationBuffer& buffer) const
{
    // dest must come first, because the deserializer reads it back first through CmdMessage.
    CmdMessage::serializeSpecific(buffer);
    addBlock(buffer, infoType, data);
}

void SetDeviceInfo::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    getBlock(buffer, infoType, data);
}

void SetDeviceInfo::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    stream << L"info type: " << infoType << L", size: " << data.size();
}

void GetDeviceInfo::serializeSpecific(SerializationBuffer& buffer) const
{
    CmdMessage::serializeSpecific(buffer);
    buffer.add(static_cast<uint16_t>(infoType));
}

void GetDeviceInfo::deserializeSpecific(SerializationBuffer& buffer)
{
    CmdMessage::deserializeSpecific(buffer);
    infoType = buffer.get<uint16_t>();
}

void GetDeviceInfo::dumpSpecific(std::wostream& stream) const
{
    CmdMessage::dumpSpecific(stream);
    stream << L"info type: " << infoType;
}

} // namespace Velkor
