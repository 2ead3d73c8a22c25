#include "RovixGroup.h"

#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixNode.h"

#include <algorithm>

namespace tovra {

RovixGroup::RovixGroup(std::shared_ptr<RovixDeviceManagerClientEndpoint> endpoint, const QUuid& id)
    : m_id(id), m_endpoint(std::move(endpoint))
{}

std::vector<std::shared_ptr<RovixNode>> RovixGroup::nodes() const
{
    std::vector<std::shared_ptr<RovixNode>> live;
    for (const auto& entry : m_nodes) {
        if (auto node = entry.lock())
            live.push_back(std::move(node));
    }
    return live;
}

void RovixGroup::addNode(std::shared_ptr<RovixNode> node)
{
    const bool known =
        std::any_of(m_nodes.cbegin(), m_nodes.cend(),
                    [&node](const std::weak_ptr<RovixNode>& entry) { return entry.lock() == node; });
    if (known)
        return;
    m_nodes.push_back(node);
    emit groupChanged();
}

void RovixGroup::removeNode(std::shared_ptr<RovixNode> node)
{
    // Erasing only the first match would leave a robot that changed group
    // behind a dead entry, still receiving this group's traffic.
    const auto gone =
        std::remove_if(m_nodes.begin(), m_nodes.end(), [&node](const std::weak_ptr<RovixNode>& entry) {
            const auto member = entry.lock();
            return !member || member == node;
        });
    if (gone == m_nodes.end())
        return;
    m_nodes.erase(gone, m_nodes.end());
    emit groupChanged();
}

Request RovixGroup::setSharedVariables(const VariableMap& variables)
{
    return m_endpoint->setGroupVariables(m_id, variables);
}

Request RovixGroup::addEvent(const EventDescription& d)
{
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
    m_endpoint->setNodeEventsTable(m_id, {});
    return m_endpoint->setGroupVariables(m_id, {});
}

void RovixGroup::watchScratchpadsChanges(bool watch)
{
    const bool watching = m_watchFlags & fb::WatchFlags_Scratchpads;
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
    m_sharedVariables = variables;
    for (const auto& node : nodes())
        emit node->groupVariablesChanged(variables, timestamp);
}

void RovixGroup::onEventsDescriptionsChanged(const QVector<EventDescription>& events)
{
    m_events = events;
    for (const auto& node : nodes())
        emit node->eventsTableChanged(events);
}

void RovixGroup::onScratchpadChanged(const Scratchpad& scratchpad)
{
    const auto existing =
        std::find_if(m_scratchpads.begin(), m_scratchpads.end(),
                     [&scratchpad](const Scratchpad& entry) { return entry.id == scratchpad.id; });
    if (existing != m_scratchpads.end())
        *existing = scratchpad;
    else if (!scratchpad.deleted)
        m_scratchpads.append(scratchpad);
    for (const auto& node : nodes()) {
        if (node->uuid() == scratchpad.nodeId)
            emit node->scratchpadChanged(scratchpad.text, scratchpad.language);
    }
    emit scratchPadChanged(scratchpad);
}

} // namespace tovra
