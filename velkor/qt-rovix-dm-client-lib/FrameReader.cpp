#include "FrameReader.h"

#include "Frame.h"

#include <QIODevice>

namespace tovra {

FrameReader::Status FrameReader::readNext(fb_message_ptr& message)
{
    if (!m_pendingLength) {
        if (m_device->bytesAvailable() < frame::kHeaderSize)
            return Status::NeedMore;
        char header[frame::kHeaderSize];
        if (m_device->read(header, frame::kHeaderSize) != frame::kHeaderSize)
            return Status::NeedMore;
        m_pendingLength = frame::readLength(header);
    }
    if (*m_pendingLength > frame::kMaxPayloadSize)
        return Status::Oversized;
    if (m_device->bytesAvailable() < qint64(*m_pendingLength))
        return Status::NeedMore;

    std::vector<uint8_t> payload(*m_pendingLength);
    const qint64 read = m_device->read(reinterpret_cast<char*>(payload.data()), qint64(payload.size()));
    m_pendingLength.reset();
    if (read != qint64(payload.size()))
        return Status::Invalid;
    message = fb_message_ptr::accept(std::move(payload));
    return message ? Status::Message : Status::Invalid;
}

} // namespace tovra
