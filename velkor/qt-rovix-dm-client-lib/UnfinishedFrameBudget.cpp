#include "UnfinishedFrameBudget.h"

#include <algorithm>

namespace tovra {

UnfinishedFrameBudget::UnfinishedFrameBudget(size_t limit, size_t keptForThisComputer)
    : m_limit(limit), m_keptForThisComputer(std::min(keptForThisComputer, limit))
{}

void UnfinishedFrameBudget::enrol(Holder& holder)
{
    if (std::find(m_holders.cbegin(), m_holders.cend(), &holder) == m_holders.cend())
        m_holders.push_back(&holder);
}

void UnfinishedFrameBudget::leave(Holder& holder)
{
    m_holders.erase(std::remove(m_holders.begin(), m_holders.end(), &holder), m_holders.end());
}

size_t UnfinishedFrameBudget::bound(bool thisComputer) const
{
    return thisComputer ? m_limit : m_limit - m_keptForThisComputer;
}

size_t UnfinishedFrameBudget::room(const Holder& holder) const
{
    const size_t total = m_limit - std::min(m_held, m_limit);
    if (holder.isOnThisComputer())
        return total;
    const size_t elsewhere = bound(false);
    return std::min(total, elsewhere - std::min(m_heldElsewhere, elsewhere));
}

bool UnfinishedFrameBudget::take(Holder& asker, size_t bytes)
{
    const bool elsewhere = !asker.isOnThisComputer();
    while (bytes > room(asker)) {
        Holder* largest = largestBut(asker, true);
        size_t boundPassed = m_limit;
        if (elsewhere) {
            // Peers elsewhere make room only among themselves, and only
            // from one that holds more than the asker would.
            if (m_heldElsewhere + bytes > bound(false))
                boundPassed = bound(false);
            if (!largest || largest->heldBytes() <= asker.heldBytes() + bytes)
                return false;
        } else if (!largest || largest->heldBytes() == 0) {
            // Their share is a cap, not a reservation: a frame of this
            // computer makes room from them first, whatever they hold, and
            // from another of this computer only once they hold nothing.
            largest = largestBut(asker, false);
            if (!largest || largest->heldBytes() <= asker.heldBytes() + bytes)
                return false;
        }
        largest->giveWay(boundPassed);
        // A holder that kept its part would be asked again for ever.
        if (largest->heldBytes() > 0)
            return false;
    }
    m_held += bytes;
    if (elsewhere)
        m_heldElsewhere += bytes;
    return true;
}

void UnfinishedFrameBudget::give(const Holder& holder, size_t bytes)
{
    m_held -= std::min(bytes, m_held);
    if (!holder.isOnThisComputer())
        m_heldElsewhere -= std::min(bytes, m_heldElsewhere);
}

UnfinishedFrameBudget::Holder* UnfinishedFrameBudget::largestBut(const Holder& asker,
                                                                 bool elsewhereOnly) const
{
    Holder* largest = nullptr;
    for (Holder* holder : m_holders) {
        if (holder == &asker || (elsewhereOnly && holder->isOnThisComputer()))
            continue;
        if (!largest || holder->heldBytes() > largest->heldBytes())
            largest = holder;
    }
    return largest;
}

} // namespace tovra
