#pragma once

#include "EventDescription.h"
#include "Requests.h"
#include "RovixVariable.h"
#include "Scratchpad.h"

#include <QDateTime>
#include <QObject>
#include <QUuid>
#include <QVector>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tovra {

class RovixDeviceManagerClientEndpoint;
class RovixNode;

// Robots of one device manager that share variables, an events table and
// scratchpads. It only observes its robots; they are what keeps it alive.
class RovixGroup : public QObject
{
    Q_OBJECT
public:
    RovixGroup(std::shared_ptr<RovixDeviceManagerClientEndpoint> endpoint, const QUuid& id);
    ~RovixGroup() override;

    QUuid uuid() const { return m_id; }
    // The robots that still exist, in the order they joined.
    std::vector<std::shared_ptr<RovixNode>> nodes() const;
    // Whether exactly one of its robots still exists, without listing them.
    bool hasSingleNode() const;
    VariableMap sharedVariables() const { return m_sharedVariables; }
    QVector<EventDescription> eventsDescriptions() const { return m_events; }
    QVector<Scratchpad> scratchpads() const { return m_scratchpads; }

    void addNode(std::shared_ptr<RovixNode> node);
    // Drops the robot's entry; entries of robots that no longer exist are
    // dropped along the way.
    void removeNode(std::shared_ptr<RovixNode> node);
    // Between the two, joins and leaves raise one groupChanged at the end
    // rather than one each: a robot list that moves many robots at once then
    // tells each member once.
    void beginMembershipChanges();
    void endMembershipChanges();

    Q_INVOKABLE tovra::Request setSharedVariables(const tovra::VariableMap& variables);
    // The stored table changes at once; the whole table is sent.
    Q_INVOKABLE tovra::Request addEvent(const tovra::EventDescription& d);
    // The stored table changes only when the device manager reports it back.
    Q_INVOKABLE tovra::Request removeEvent(const QString& name);
    Q_INVOKABLE tovra::Request loadKesh(const QByteArray& code);
    Q_INVOKABLE tovra::Request clearEventsAndVariables();

    void watchScratchpadsChanges(bool watch);

    void onSharedVariablesChanged(VariableMap variables, const QDateTime& timestamp);
    void onEventsDescriptionsChanged(const QVector<EventDescription>& events);
    void onScratchpadChanged(const Scratchpad& scratchpad);

signals:
    void scratchPadChanged(tovra::Scratchpad scratchpad);
    void groupChanged();

private:
    // Each robot with the address it is indexed under, which stays known
    // after the robot is gone.
    using NodeList = std::list<std::pair<const RovixNode*, std::weak_ptr<RovixNode>>>;

    void membershipChanged();
    void dropDeadEntriesIfGrown();
    // Reserves room for a change of stored size; false when the device
    // manager's bound would be passed (warned once).
    bool reserveStored(size_t oldBytes, size_t newBytes, int kind, const char* what);

    QUuid m_id;
    std::shared_ptr<RovixDeviceManagerClientEndpoint> m_endpoint;
    VariableMap m_sharedVariables;
    QVector<EventDescription> m_events;
    // In joining order, with an index so that joining and leaving take
    // constant time in groups of any size.
    NodeList m_nodes;
    std::unordered_map<const RovixNode*, NodeList::iterator> m_nodeIndex;
    size_t m_entriesAfterLastSweep = 0;
    int m_batchDepth = 0;
    bool m_changedInBatch = false;
    QVector<Scratchpad> m_scratchpads;
    uint32_t m_watchFlags = 0;
    // What the stored variables and scratchpads count against the device
    // manager's bound.
    size_t m_variablesBytes = 0;
    size_t m_eventsBytes = 0;
    size_t m_scratchpadsBytes = 0;
};

} // namespace tovra
