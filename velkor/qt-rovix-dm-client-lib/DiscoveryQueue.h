#pragma once

#include "QZeroConfService.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QUuid>
#include <functional>
#include <optional>

namespace tovra {

// Announcements of discovered device managers that wait for a connection,
// shared fairly between the addresses they point at: the next one let in
// is that of the address let in least recently (one never let in first),
// and a full queue makes room at the address that has the most waiting.
// However many announcements some addresses send, a device manager at
// another address waits for a turn, never for all of them, and is never
// pushed out by them.
class DiscoveryQueue
{
public:
    struct Entry
    {
        QUuid id;
        QZeroConfService service;
        // It had a connection and gave up its place for others.
        bool yielded = false;
    };

    explicit DiscoveryQueue(int capacity) : m_capacity(capacity) {}

    // Files an announcement; a later one of the same id replaces it in
    // place. True when a full queue dropped an announcement for it (which
    // may be this one).
    bool add(const Entry& entry);
    // Forgets the announcement of `id` at `address`.
    void remove(const QUuid& id, const QHostAddress& address);
    // Forgets every announcement `drop` names.
    void removeIf(const std::function<bool(const Entry&)>& drop);
    bool anyOf(const std::function<bool(const Entry&)>& test) const;
    // Takes out the next announcement that `admits` lets in: per address the
    // oldest, of the address let in least recently; one that gave up its
    // place only when no other is let in.
    std::optional<Entry> takeNext(const std::function<bool(const Entry&)>& admits);

    bool isEmpty() const { return m_entries.isEmpty(); }
    int size() const { return int(m_entries.size()); }

private:
    void dropForRoom();
    void forgetOldTurns();

    int m_capacity;
    // In order of arrival.
    QList<Entry> m_entries;
    // The turn at which each address was last let in; turns count from 1.
    QHash<QHostAddress, quint64> m_lastTurn;
    quint64 m_turns = 0;
};

} // namespace tovra
