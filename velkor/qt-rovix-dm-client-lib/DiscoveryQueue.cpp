#include "DiscoveryQueue.h"

#include <QSet>

#include <algorithm>

namespace tovra {

bool DiscoveryQueue::add(const Entry& entry)
{
    for (Entry& waiting : m_entries) {
        if (waiting.id == entry.id) {
            waiting = entry;
            return false;
        }
    }
    m_entries.append(entry);
    if (m_entries.size() <= m_capacity)
        return false;
    dropForRoom();
    return true;
}

void DiscoveryQueue::dropForRoom()
{
    // The address with the most announcements waiting gives one up, its
    // oldest; of addresses with as many, the one heard from last. A single
    // announcement among many of other addresses is never the one dropped.
    QHash<QHostAddress, int> counts;
    for (const Entry& waiting : m_entries)
        ++counts[waiting.service.ip()];
    int most = 0;
    QHostAddress loser;
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        const QHostAddress address = it->service.ip();
        if (counts.value(address) > most) {
            most = counts.value(address);
            loser = address;
        }
    }
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).service.ip() == loser) {
            m_entries.removeAt(i);
            return;
        }
    }
}

void DiscoveryQueue::remove(const QUuid& id, const QHostAddress& address)
{
    removeIf([&](const Entry& entry) { return entry.id == id && entry.service.ip() == address; });
}

void DiscoveryQueue::removeIf(const std::function<bool(const Entry&)>& drop)
{
    for (int i = 0; i < m_entries.size();) {
        if (drop(m_entries.at(i)))
            m_entries.removeAt(i);
        else
            ++i;
    }
}

bool DiscoveryQueue::anyOf(const std::function<bool(const Entry&)>& test) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&](const Entry& waiting) { return test(waiting); });
}

std::optional<DiscoveryQueue::Entry> DiscoveryQueue::takeNext(const std::function<bool(const Entry&)>& admits)
{
    // Announcements that never had a place go before those that gave theirs
    // up. What admits an announcement depends on its address and on whether
    // it gave its place up only, so in each pass the oldest of each address
    // speaks for all of them.
    for (const bool yielded : {false, true}) {
        QSet<QHostAddress> seen;
        int best = -1;
        quint64 bestTurn = 0;
        for (int i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries.at(i);
            if (entry.yielded != yielded || seen.contains(entry.service.ip()))
                continue;
            seen.insert(entry.service.ip());
            const quint64 turn = m_lastTurn.value(entry.service.ip(), 0);
            // Entries are in order of arrival: of equal turns the first
            // found waited longest.
            if ((best < 0 || turn < bestTurn) && admits(entry)) {
                best = i;
                bestTurn = turn;
            }
        }
        if (best >= 0) {
            const Entry taken = m_entries.takeAt(best);
            m_lastTurn.insert(taken.service.ip(), ++m_turns);
            forgetOldTurns();
            return taken;
        }
    }
    return std::nullopt;
}

void DiscoveryQueue::forgetOldTurns()
{
    // An address forgotten reads as never let in, which is where the one
    // let in longest ago stood anyway.
    while (m_lastTurn.size() > 4 * m_capacity) {
        auto oldest = m_lastTurn.begin();
        for (auto it = m_lastTurn.begin(); it != m_lastTurn.end(); ++it) {
            if (it.value() < oldest.value())
                oldest = it;
        }
        m_lastTurn.erase(oldest);
    }
}

} // namespace tovra
