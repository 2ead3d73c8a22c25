#include "StoredStateBudget.h"

#include "ClientLogging.h"

#include <algorithm>

namespace tovra {

bool StoredStateBudget::reserve(size_t bytes)
{
    if (m_used > m_limits.storedBytes || bytes > m_limits.storedBytes - m_used)
        return false;
    m_used += bytes;
    return true;
}

void StoredStateBudget::release(size_t bytes)
{
    m_used -= std::min(bytes, m_used);
}

void StoredStateBudget::warnOnce(Kind kind, const QString& text)
{
    if (m_warned & kind)
        return;
    m_warned |= kind;
    qCWarning(lcDmClientLimits).noquote() << text;
}

} // namespace tovra
