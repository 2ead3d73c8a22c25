#pragma once

#include "rovix-device-manager_generated.h"

#include <QMetaType>
#include <memory>
#include <vector>

namespace tovra {

// One received message: owns the payload of one accepted frame and points at
// its root table. Copies share the bytes.
class fb_message_ptr
{
public:
    fb_message_ptr() = default;

    // Takes the payload of one frame; gives an empty pointer when the bytes
    // are not an acceptable message.
    static fb_message_ptr accept(std::vector<uint8_t> payload);

    explicit operator bool() const { return m_message != nullptr; }
    const fb::Message* get() const { return m_message; }
    const fb::Message* operator->() const { return m_message; }
    fb::AnyMessage type() const { return m_message ? m_message->message_type() : fb::AnyMessage_NONE; }
    const std::vector<uint8_t>& bytes() const;

private:
    std::shared_ptr<const std::vector<uint8_t>> m_bytes;
    const fb::Message* m_message = nullptr;
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::fb_message_ptr)
