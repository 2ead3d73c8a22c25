#include "UnfinishedFrameBudget.h"

#include <algorithm>

namespace tovra {

UnfinishedFrameBudget::UnfinishedFrameBudget(size_t limit, size_t keptForThisComputer)
    : m_limit(limit), m_keptForThisComputer(std::min(keptForThisComputer, limit))
{}

bool UnfinishedFrameBudget::take(size_t bytes, bool thisComputer)
{
    const size_t most = bound(thisComputer);
    if (m_held > most || bytes > most - m_held)
        return false;
    m_held += bytes;
    return true;
}

size_t UnfinishedFrameBudget::bound(bool thisComputer) const
{
    return thisComputer ? m_limit : m_limit - m_keptForThisComputer;
}

void UnfinishedFrameBudget::give(size_t bytes)
{
    m_held -= std::min(bytes, m_held);
}

} // namespace tovra
