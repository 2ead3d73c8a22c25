/*
 * Builds message pointers only from payloads that pass verification, and gives a stable empty
 * vector for pointers that hold none.
 */
#include "fb_message_ptr.h"

#include "Frame.h"

namespace tovra {

fb_message_ptr fb_message_ptr::accept(std::vector<uint8_t> payload)
{
    fb_message_ptr result;
    if (!frame::verifyMessage(payload.data(), payload.size()))
        return result;
    // The root pointer is taken from the shared copy's data, so it stays valid while any copy of
    // the pointer lives.
    auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(payload));
    result.m_message = fb::GetMessage(bytes->data());
    result.m_bytes = std::move(bytes);
    return result;
}

const std::vector<uint8_t>& fb_message_ptr::bytes() const
{
    static const std::vector<uint8_t> none;
    return m_bytes ? *m_bytes : none;
}

} // namespace tovra
