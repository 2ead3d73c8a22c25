#include "FrameReader.h"

#include "UnfinishedFrameBudget.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <utility>

namespace tovra {

FrameReader::FrameReader(QIODevice* device, std::shared_ptr<UnfinishedFrameBudget> budget)
    : m_device(device), m_budget(std::move(budget)), m_block(size_t(kBlockBytes))
{}

FrameReader::~FrameReader()
{
    releasePayload();
}

void FrameReader::setBudget(std::shared_ptr<UnfinishedFrameBudget> budget)
{
    // What is held moves with the reader: the new budget may go over its
    // bound by it, and the old one does not keep it for ever.
    if (m_budget)
        m_budget->give(m_held);
    m_budget = std::move(budget);
    if (m_budget && m_held > 0 && !m_budget->take(m_held, m_thisComputer))
        m_refused = true;
}

FrameReader::Status FrameReader::readNext(fb_message_ptr& message)
{
    if (m_refused)
        return Status::Refused;
    if (!m_pendingLength) {
        if (!fillHeader())
            return Status::NeedMore;
        m_headerFilled = 0;
        m_pendingLength = frame::readLength(reinterpret_cast<const char*>(m_header.data()));
    }
    if (*m_pendingLength > frame::kMaxPayloadSize)
        return Status::Oversized;

    const size_t length = *m_pendingLength;
    while (m_payload.size() < length) {
        if (m_blockBegin == m_blockEnd && !readBlock())
            return Status::NeedMore;
        const size_t taken = std::min(length - m_payload.size(), m_blockEnd - m_blockBegin);
        if (!makeRoom(taken)) {
            m_refused = true;
            releasePayload();
            return Status::Refused;
        }
        const uint8_t* from = m_block.data() + m_blockBegin;
        m_payload.insert(m_payload.end(), from, from + taken);
        m_blockBegin += taken;
    }

    m_pendingLength.reset();
    std::vector<uint8_t> payload = std::exchange(m_payload, {});
    releasePayload();
    message = fb_message_ptr::accept(std::move(payload));
    return message ? Status::Message : Status::Invalid;
}

bool FrameReader::makeRoom(size_t more)
{
    const size_t needed = m_payload.size() + more;
    if (needed <= m_payload.capacity())
        return true;
    // Doubling keeps the copies of a long frame linear in its length; the
    // announced length caps it, so a whole frame ends in a buffer of
    // exactly its size, which its message keeps.
    size_t capacity =
        std::min<size_t>(*m_pendingLength, std::max({needed, 2 * m_payload.capacity(), kMinGrowthBytes}));
    if (!take(capacity)) {
        // Near the end of the budget, only what arrived.
        capacity = needed;
        if (!take(capacity))
            return false;
    }
    m_payload.reserve(capacity);
    m_held = std::max(m_held, capacity);
    return true;
}

bool FrameReader::take(size_t capacity)
{
    return !m_budget || capacity <= m_held || m_budget->take(capacity - m_held, m_thisComputer);
}

size_t FrameReader::budgetBound() const
{
    return m_budget ? m_budget->bound(m_thisComputer) : 0;
}

void FrameReader::discard()
{
    releasePayload();
    m_pendingLength.reset();
    m_headerFilled = 0;
    m_blockBegin = m_blockEnd = 0;
}

void FrameReader::releasePayload()
{
    if (m_budget)
        m_budget->give(m_held);
    m_held = 0;
    m_payload = {};
}

bool FrameReader::fillHeader()
{
    while (m_headerFilled < m_header.size()) {
        if (m_blockBegin == m_blockEnd && !readBlock())
            return false;
        const size_t taken = std::min(m_header.size() - m_headerFilled, m_blockEnd - m_blockBegin);
        std::memcpy(m_header.data() + m_headerFilled, m_block.data() + m_blockBegin, taken);
        m_blockBegin += taken;
        m_headerFilled += taken;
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
