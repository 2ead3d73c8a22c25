#include "FrameReader.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <utility>

namespace tovra {

FrameReader::FrameReader(QIODevice* device) : m_device(device), m_block(size_t(kBlockBytes)) {}

FrameReader::Status FrameReader::readNext(fb_message_ptr& message)
{
    if (!m_pendingLength) {
        if (!fill(m_header.data(), m_header.size(), m_headerFilled))
            return Status::NeedMore;
        m_headerFilled = 0;
        m_pendingLength = frame::readLength(reinterpret_cast<const char*>(m_header.data()));
        if (*m_pendingLength <= frame::kMaxPayloadSize) {
            // Exactly the frame's size: the message keeps this vector.
            m_payload.assign(*m_pendingLength, 0);
            m_payloadFilled = 0;
        }
    }
    if (*m_pendingLength > frame::kMaxPayloadSize)
        return Status::Oversized;
    if (!fill(m_payload.data(), m_payload.size(), m_payloadFilled))
        return Status::NeedMore;

    m_pendingLength.reset();
    message = fb_message_ptr::accept(std::exchange(m_payload, {}));
    return message ? Status::Message : Status::Invalid;
}

bool FrameReader::fill(uint8_t* target, size_t size, size_t& filled)
{
    while (filled < size) {
        if (m_blockBegin == m_blockEnd) {
            // A long frame goes straight to its place, not through the block.
            if (size - filled >= m_block.size()) {
                const qint64 read =
                    m_device->read(reinterpret_cast<char*>(target + filled), qint64(size - filled));
                if (read <= 0)
                    return false;
                filled += size_t(read);
                continue;
            }
            if (!readBlock())
                return false;
        }
        const size_t taken = std::min(size - filled, m_blockEnd - m_blockBegin);
        std::memcpy(target + filled, m_block.data() + m_blockBegin, taken);
        m_blockBegin += taken;
        filled += taken;
    }
    return true;
}

bool FrameReader::readBlock()
{
    const qint64 read = m_device->read(reinterpret_cast<char*>(m_block.data()), qint64(m_block.size()));
    m_blockBegin = 0;
    m_blockEnd = read > 0 ? size_t(read) : 0;
    return m_blockEnd > 0;
}

} // namespace tovra
