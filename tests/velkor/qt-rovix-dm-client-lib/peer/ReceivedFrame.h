#pragma once

#include "rovix-device-manager_generated.h"

#include <QByteArray>
#include <QUuid>
#include <memory>

namespace tovra::test {

// One frame that the peer received from a client.
struct ReceivedFrame
{
    QByteArray payload; // the bytes after the length
    bool valid = false; // accepted as a message
    fb::AnyMessage type = fb::AnyMessage_NONE;
    uint32_t requestId = 0; // 0 for messages without one
    QUuid nodeId;           // the `node_id` field where the message has one
    std::shared_ptr<const fb::MessageT> decoded;

    // The member table in its object form, or null for another type.
    template <typename T> const T* as() const
    {
        if (!decoded || decoded->message.type != fb::AnyMessageUnionTraits<T>::enum_value)
            return nullptr;
        return static_cast<const T*>(decoded->message.value);
    }
    // The member table as received, or null for another type.
    template <typename Table> const Table* table() const
    {
        if (!valid || type != fb::AnyMessageTraits<Table>::enum_value)
            return nullptr;
        return static_cast<const Table*>(fb::GetMessage(payload.constData())->message());
    }

    static ReceivedFrame parse(const QByteArray& payload);
};

} // namespace tovra::test
