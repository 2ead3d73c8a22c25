/*
 * Keeps the members and the shared stored state of one group of robots, and passes the device
 * manager's reports on to those members. Members are held as weak pointers in a list kept in
 * joining order, with an index into that list keyed by address. Dead entries stay in the list
 * until a sweep, which runs once the list has doubled since the last one. Joins and leaves emit
 * groupChanged at once, or once at the end when they fall between beginMembershipChanges and
 * endMembershipChanges. Each report of variables, events tables or scratchpads is first charged to
 * the endpoint's StoredStateBudget; a refused report changes nothing and reaches no member, and
 * the destructor releases whatever is still charged.
 */
#include "RovixGroup.h"

#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixNode.h"
#include "StoredStateBudget.h"

#include <algorithm>

namespace tovra {

namespace {

// The charge for one scratchpad is a fixed entry cost plus two bytes per UTF-16 unit of its name
// and text; a name of 4 units and a text of 10 units cost kEntryCost + 28.
size_t estimatedSize(const Scratchpad& scratchpad)
{
    return StoredStateBudget::kEntryCost + 2 * size_t(scratchpad.name.size() + scratchpad.text.size());
}

} // namespace

RovixGroup::RovixGroup(std::shared_ptr<RovixDeviceManagerClientEndpoint> endpoint, const QUuid& id)
    : m_id(id), m_endpoint(std::move(endpoint))
{}

RovixGroup::~RovixGroup()
{
    // Hands back to the shared budget everything this group still has charged, so a group that
    // goes away stops taking room from other groups.
    if (m_endpoint)
        m_endpoint->storedState().release(m_variablesBytes + m_eventsBytes + m_scratchpadsBytes);
}

std::vector<std::shared_ptr<RovixNode>> RovixGroup::nodes() const
{
    // Locks each weak entry and skips the expired ones, so the caller holds strong references
    // while it iterates; dead entries are left in the list here.
    std::vector<std::shared_ptr<RovixNode>> live;
    for (const auto& entry : m_nodes) {
        if (auto node = entry.second.lock())
            live.push_back(std::move(node));
    }
    return live;
}

bool RovixGroup::hasSingleNode() const
{
    int live = 0;
    // Returns as soon as it finds a second live entry, so a large group is not walked to the end;
    // an empty list or an all-expired list gives false.
    for (const auto& entry : m_nodes) {
        if (!entry.second.expired() && ++live > 1)
            return false;
    }
    return live == 1;
}

void RovixGroup::addNode(std::shared_ptr<RovixNode> node)
{
    // The key is a raw address, which a new robot can reuse after the old one is gone; comparing
    // the locked pointer tells a repeat join, which returns without a signal, from a reused
    // address.
    const auto known = m_nodeIndex.find(node.get());
    if (known != m_nodeIndex.end()) {
        if (known->second->second.lock() == node)
            return;
        // A robot that no longer exists, whose address a new one took.
        m_nodes.erase(known->second);
        m_nodeIndex.erase(known);
    }
    // The new entry goes at the end to keep joining order, and the index stores its list iterator,
    // which std::list keeps valid when other entries are erased.
    dropDeadEntriesIfGrown();
    m_nodeIndex.emplace(node.get(), m_nodes.insert(m_nodes.end(), {node.get(), node}));
    membershipChanged();
}

void RovixGroup::removeNode(std::shared_ptr<RovixNode> node)
{
    // A robot that changed group must not go on receiving this group's
    // traffic, whatever dead entries stand before it.
    const auto known = m_nodeIndex.find(node.get());
    // Only a live entry for this exact robot is removed; an unknown robot, or a dead entry at a
    // reused address, leaves the group as it is and emits nothing.
    if (known == m_nodeIndex.end() || known->second->second.lock() != node)
        return;
    m_nodes.erase(known->second);
    m_nodeIndex.erase(known);
    dropDeadEntriesIfGrown();
    membershipChanged();
}

void RovixGroup::dropDeadEntriesIfGrown()
{
    // Sweeping whenever the list has doubled keeps the cost per join
    // constant on average.
    if (m_nodes.size() < 2 * m_entriesAfterLastSweep + 16)
        return;
    // For example, if a sweep leaves 10 entries, the next sweep runs when the list reaches 2*10+16
    // = 36; the +16 stops small groups from sweeping on every join.
    for (auto entry = m_nodes.begin(); entry != m_nodes.end();) {
        if (entry->second.expired()) {
            const auto indexed = m_nodeIndex.find(entry->first);
            // The index entry is erased only when it points at this list node, so an index entry
            // for a different node at the same address is left alone.
            if (indexed != m_nodeIndex.end() && indexed->second == entry)
                m_nodeIndex.erase(indexed);
            entry = m_nodes.erase(entry);
        } else {
            ++entry;
        }
    }
    // The new baseline is the count of live entries, so the next sweep waits until the list has
    // doubled from it.
    m_entriesAfterLastSweep = m_nodes.size();
}

void RovixGroup::beginMembershipChanges()
{
    ++m_batchDepth;
}

void RovixGroup::endMembershipChanges()
{
    // An end with no matching begin (depth already 0) is ignored; nested batches signal only when
    // the outermost one ends, and only if something changed.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    if (m_changedInBatch) {
        m_changedInBatch = false;
        emit groupChanged();
    }
}

void RovixGroup::membershipChanged()
{
    if (m_batchDepth > 0)
        m_changedInBatch = true;
    else
        emit groupChanged();
}

bool RovixGroup::reserveStored(size_t oldBytes, size_t newBytes, int kind, const char* what)
{
    // A shrink never fails: the difference is released at once. Without an endpoint, nothing is
    // charged and every change is accepted.
    if (!m_endpoint || newBytes <= oldBytes) {
        if (m_endpoint)
            m_endpoint->storedState().release(oldBytes - newBytes);
        return true;
    }
    StoredStateBudget& budget = m_endpoint->storedState();
    // Only the growth is reserved; for example, 100 stored bytes becoming 160 reserves 60. If the
    // reservation is refused, nothing is reserved and the caller keeps its old state.
    if (budget.reserve(newBytes - oldBytes))
        return true;
    budget.warnOnce(
        StoredStateBudget::Kind(kind),
        QStringLiteral("%1 past the bound of %2 bytes kept per device manager are dropped, from group %3 on")
            .arg(QLatin1String(what))
            .arg(budget.limits().storedBytes)
            .arg(m_id.toString()));
    return false;
}

Request RovixGroup::setSharedVariables(const VariableMap& variables)
{
    return m_endpoint->setGroupVariables(m_id, variables);
}

Request RovixGroup::addEvent(const EventDescription& d)
{
    // Events match by name only, so a description with a name already present replaces that entry
    // in its position instead of adding a second one.
    const auto existing = std::find_if(m_events.begin(), m_events.end(),
                                       [&d](const EventDescription& entry) { return entry.name == d.name; });
    if (existing != m_events.end())
        *existing = d;
    else
        m_events.append(d);
    return m_endpoint->setNodeEventsTable(m_id, m_events);
}

Request RovixGroup::removeEvent(const QString& name)
{
    // Works on a copy, so m_events keeps the entry until the reported table arrives; a name that
    // is not present sends the table unchanged.
    QVector<EventDescription> events = m_events;
    const auto existing = std::find_if(events.begin(), events.end(),
                                       [&name](const EventDescription& entry) { return entry.name == name; });
    if (existing != events.end())
        events.erase(existing);
    return m_endpoint->setNodeEventsTable(m_id, events);
}

Request RovixGroup::loadKesh(const QByteArray& code)
{
    return m_endpoint->send_kesh(m_id, code);
}

Request RovixGroup::clearEventsAndVariables()
{
    // Sends two messages, but returns only the request for clearing the variables, so a caller
    // cannot follow the end of the events-table clear.
    m_endpoint->setNodeEventsTable(m_id, {});
    return m_endpoint->setGroupVariables(m_id, {});
}

void RovixGroup::watchScratchpadsChanges(bool watch)
{
    const bool watching = m_watchFlags & fb::WatchFlags_Scratchpads;
    // Only a real change of the scratchpads bit is sent; the group's other watch bits go out with
    // it in the same integer.
    if (watch == watching)
        return;
    if (watch)
        m_watchFlags |= fb::WatchFlags_Scratchpads;
    else
        m_watchFlags &= ~uint32_t(fb::WatchFlags_Scratchpads);
    m_endpoint->set_watch_flags(m_id, int(m_watchFlags));
}

void RovixGroup::onSharedVariablesChanged(VariableMap variables, const QDateTime& timestamp)
{
    const size_t bytes = StoredStateBudget::estimatedSize(variables);
    // A refused report keeps the previous variables and tells no member.
    if (!reserveStored(m_variablesBytes, bytes, StoredStateBudget::SharedVariables, "Shared variables"))
        return;
    m_variablesBytes = bytes;
    m_sharedVariables = variables;
    // nodes() copies the live members first, so a member is still held if a slot drops the last
    // other reference to it during the loop.
    for (const auto& node : nodes())
        emit node->groupVariablesChanged(variables, timestamp);
}

void RovixGroup::onEventsDescriptionsChanged(const QVector<EventDescription>& events)
{
    size_t bytes = 0;
    // Events tables are charged by name length only: each entry costs kEntryCost plus two bytes
    // per character of its name, so names of 3 and 5 characters cost 2*kEntryCost + 16.
    for (const EventDescription& event : events)
        bytes += StoredStateBudget::kEntryCost + 2 * size_t(event.name.size());
    if (!reserveStored(m_eventsBytes, bytes, StoredStateBudget::EventsTables, "Events tables"))
        return;
    m_eventsBytes = bytes;
    m_events = events;
    for (const auto& node : nodes())
        emit node->eventsTableChanged(events);
}

void RovixGroup::onScratchpadChanged(const Scratchpad& scratchpad)
{
    // Scratchpads match by id. An unknown one marked deleted is not stored; an unknown one past
    // the per-group count is dropped with a warning and no signal; any other one is charged by its
    // change in size and then stored or replaced, even when it is marked deleted.
    const auto existing =
        std::find_if(m_scratchpads.begin(), m_scratchpads.end(),
                     [&scratchpad](const Scratchpad& entry) { return entry.id == scratchpad.id; });
    const bool stored = existing != m_scratchpads.end();
    if (!stored && scratchpad.deleted) {
        // Nothing to store; listeners still learn of it.
    } else if (!stored && m_endpoint &&
               m_scratchpads.size() >= m_endpoint->storedState().limits().scratchpadsPerGroup) {
        m_endpoint->storedState().warnOnce(StoredStateBudget::Scratchpads,
                                           QStringLiteral("Scratchpads past %1 in group %2 are dropped")
                                               .arg(m_endpoint->storedState().limits().scratchpadsPerGroup)
                                               .arg(m_id.toString()));
        return;
    } else {
        const size_t oldBytes = stored ? estimatedSize(*existing) : 0;
        const size_t newBytes = estimatedSize(scratchpad);
        if (!reserveStored(oldBytes, newBytes, StoredStateBudget::Scratchpads, "Scratchpads"))
            return;
        // The running total stays the sum of the stored entries' estimates, so the destructor
        // releases exactly what was charged.
        m_scratchpadsBytes = m_scratchpadsBytes - oldBytes + newBytes;
        if (stored)
            *existing = scratchpad;
        else
            m_scratchpads.append(scratchpad);
    }
    // Only the member whose id matches the scratchpad's node id gets the per-robot signal; the
    // group signal follows in every case that reaches here, including an unknown deleted
    // scratchpad.
    for (const auto& node : nodes()) {
        if (node->uuid() == scratchpad.nodeId)
            emit node->scratchpadChanged(scratchpad.text, scratchpad.language);
    }
    emit scratchPadChanged(scratchpad);
}

} // namespace tovra
