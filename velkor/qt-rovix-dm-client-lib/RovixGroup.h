#pragma once

#include "EventDescription.h"
#include "Requests.h"
#include "RovixVariable.h"
#include "Scratchpad.h"

#include <QDateTime>
#include <QObject>
#include <QUuid>
#include <QVector>
#include <memory>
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

    QUuid uuid() const { return m_id; }
    // The robots that still exist, in the order they joined.
    std::vector<std::shared_ptr<RovixNode>> nodes() const;
    VariableMap sharedVariables() const { return m_sharedVariables; }
    QVector<EventDescription> eventsDescriptions() const { return m_events; }
    QVector<Scratchpad> scratchpads() const { return m_scratchpads; }

    void addNode(std::shared_ptr<RovixNode> node);
    // Drops the robot's entry together with the entries of robots that no
    // longer exist.
    void removeNode(std::shared_ptr<RovixNode> node);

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
    QUuid m_id;
    std::shared_ptr<RovixDeviceManagerClientEndpoint> m_endpoint;
    VariableMap m_sharedVariables;
    QVector<EventDescription> m_events;
    std::vector<std::weak_ptr<RovixNode>> m_nodes;
    QVector<Scratchpad> m_scratchpads;
    uint32_t m_watchFlags = 0;
};

} // namespace tovra
