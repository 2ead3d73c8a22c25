/*
 * Hands out appended bytes at most m_maxPerRead per read, dropping them from the pending buffer;
 * the device is opened unbuffered, so each read reaches readData.
 */
#include "TrickleDevice.h"

#include <algorithm>
#include <cstring>

TrickleDevice::TrickleDevice(qint64 maxPerRead) : m_maxPerRead(maxPerRead)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 TrickleDevice::readData(char* data, qint64 maxSize)
{
    const qint64 n = std::min({maxSize, m_maxPerRead, qint64(m_pending.size())});
    std::memcpy(data, m_pending.constData(), size_t(n));
    m_pending.remove(0, int(n));
    return n;
}
