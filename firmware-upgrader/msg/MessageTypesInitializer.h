#pragma once

#include "msg/Message.h"

#include <cstdint>
#include <map>

namespace Velkor {

// Maps each registered type id to the creator of its class. Filled once
// before main runs and only read afterwards.
class MessageTypesInitializer
{
public:
    using CreatorFunc = Message* (*)();

    template <typename Sub> static Message* Creator() { return new Sub(); }

    std::map<uint16_t, CreatorFunc> creators;

    MessageTypesInitializer();

    // A new message with its class's defaults; an unregistered id gives a
    // UserMessage. Never null, never adds an entry. The caller owns it.
    Message* createMessage(uint16_t type) const;

private:
    template <typename Sub> void registerMessageType(uint16_t type) { creators[type] = &Creator<Sub>; }
};

extern MessageTypesInitializer messageTypesInitializer;

} // namespace Velkor
