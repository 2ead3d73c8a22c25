#pragma once

#include "msg/Message.h"
#include "msg/MessageTypes.h"

#include <vector>

namespace Velkor {

// Device information blocks (serial number, name...) of a node, chosen by
// infoType. A block holds at most 255 bytes: its length travels in one byte.

class DeviceInfo : public Message
{
public:
    int infoType{0};
    std::vector<uint8_t> data;

    DeviceInfo() : Message(VELKOR_MESSAGE_DEVICE_INFO) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "DeviceInfo"; }
};

// Not registered: the sender chooses its type id. Same block layout as
// DeviceInfo, after dest.
class SetDeviceInfo : public CmdMessage
{
public:
    int infoType{0};
    std::vector<uint8_t> data;

    explicit SetDeviceInfo(uint16_t type) : CmdMessage(type) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "SetDeviceInfo"; }
};

// Not registered: the sender chooses its type id.
class GetDeviceInfo : public CmdMessage
{
public:
    int infoType{0};

    explicit GetDeviceInfo(uint16_t type) : CmdMessage(type) {}

    void serializeSpecific(SerializationBuffer& buffer) const override;
    void deserializeSpecific(SerializationBuffer& buffer) override;
    void dumpSpecific(std::wostream& stream) const override;
    operator const char*() const override { return "GetDeviceInfo"; }
};

} // namespace Velkor
