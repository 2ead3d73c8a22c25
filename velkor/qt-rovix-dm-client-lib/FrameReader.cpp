#include "FrameReader.h"

#include "UnfinishedFrameBudget.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <utility>

namespace tovra {

FrameReader::FrameReader(QIODevice* device, std::shared_ptr<UnfinishedFrameBudget> budget)
    : m_device(device), m_block(size_t(kBlockBytes))
{
    rejoin(std::move(budget), false);
}

FrameReader::~FrameReader()
{
    releasePayload();
    if (m_budget)
        m_budget->leave(*this);
}

void FrameReader::setBudget(std::shared_ptr<UnfinishedFrameBudget> budget)
{
    rejoin(std::move(budget), m_thisComputer);
}

void FrameReader::setPeerOnThisComputer(bool thisComputer)
{
    if (thisComputer != m_thisComputer)
        rejoin(m_budget, thisComputer);
}

void FrameReader::rejoin(std::shared_ptr<UnfinishedFrameBudget> budget, bool thisComputer)
{
    // What is held moves with the reader, counted in the share of the kind
    // of peer it came from; the old budget does not keep it for ever.
    const size_t held = std::exchange(m_held, 0);
    if (m_budget) {
        m_budget->give(*this, held);
        m_budget->leave(*this);
    }
    m_budget = std::move(budget);
    m_thisComputer = thisComputer;
    if (!m_budget) {
        m_held = held;
        return;
    }
    m_budget->enrol(*this);
    if (held == 0 || m_refused)
        return;
    if (m_budget->take(*this, held))
        m_held = held;
    else
        refuse();
}

void FrameReader::giveWay(size_t bound)
{
    const size_t held = m_held;
    refuse();
    if (m_onGaveWay)
        m_onGaveWay(held, bound);
}

void FrameReader::refuse()
{
    m_refused = true;
    releasePayload();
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
            refuse();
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
    // exactly its size, which its message keeps. Near the bound the buffer
    // takes what room is left, not just what arrived, or a frame that
    // trickles in would be copied again for every few bytes.
    size_t capacity =
        std::min<size_t>(*m_pendingLength, std::max({needed, 2 * m_payload.capacity(), kMinGrowthBytes}));
    if (m_budget && capacity > m_held)
        capacity = std::max(needed, std::min(capacity, m_held + m_budget->room(*this)));
    if (m_budget && capacity > m_held && !m_budget->take(*this, capacity - m_held))
        return false;
    m_payload.reserve(capacity);
    m_held = std::max(m_held, capacity);
    return true;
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
        m_budget->give(*this, m_held);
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
