// Robot, group and dongle reports of a device manager: the registry of the
// robots it announced and the routing of their variables, events and states.
#include "ClientLogging.h"
#include "NamedValues.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixGroup.h"
#include "RovixNode.h"

#include <QTcpSocket>

namespace tovra {

namespace {

// Robots and groups may be held by slots of the signals being emitted;
// their deletion waits for the event loop.
void deleteFromEventLoop(QObject* object)
{
    object->deleteLater();
}

QUuid toUuid(const std::unique_ptr<fb::NodeIdT>& nodeId)
{
    constexpr size_t kUuidSize = 16;
    if (!nodeId || nodeId->id.size() != kUuidSize)
        return QUuid();
    return QUuid::fromRfc4122(
        QByteArray::fromRawData(reinterpret_cast<const char*>(nodeId->id.data()), int(kUuidSize)));
}

// Only the capabilities this client knows are kept.
constexpr uint64_t kKnownCapabilities =
    RovixNode::Rename | RovixNode::ForceResetAndStop | RovixNode::FirmwareUpgrade;

} // namespace

void RovixDeviceManagerClientEndpoint::handleRegistryMessage(const fb_message_ptr& msg)
{
    switch (msg.type()) {
    case fb::AnyMessage_NodesChanged:
        if (const auto* report = msg->message_as_NodesChanged()) {
            fb::NodesChangedT unpacked;
            report->UnPackTo(&unpacked);
            onNodesChanged(unpacked);
        }
        break;
    case fb::AnyMessage_VariablesChanged:
        if (const auto* report = msg->message_as_VariablesChanged())
            onVariablesReport(report);
        break;
    case fb::AnyMessage_EventsDescriptionsChanged:
        if (const auto* report = msg->message_as_EventsDescriptionsChanged())
            onEventsDescriptionsReport(report);
        break;
    case fb::AnyMessage_EventsEmitted:
        if (const auto* report = msg->message_as_EventsEmitted(); report && report->values()) {
            if (const auto robot = node(uuidFromNodeId(report->node_id())))
                robot->onEvents(readEvents(report->values()), messageTimestamp(report->timestamp()));
        }
        break;
    case fb::AnyMessage_VMExecutionStateChanged:
        if (const auto* report = msg->message_as_VMExecutionStateChanged()) {
            if (const auto robot = node(uuidFromNodeId(report->node_id()))) {
                fb::VMExecutionStateChangedT unpacked;
                report->UnPackTo(&unpacked);
                robot->onExecutionStateChanged(unpacked);
            }
        }
        break;
    case fb::AnyMessage_ScratchpadUpdate:
        if (const auto* report = msg->message_as_ScratchpadUpdate()) {
            if (const auto group = group_from_id(uuidFromNodeId(report->group_id())))
                group->onScratchpadChanged({uuidFromNodeId(report->scratchpad_id()),
                                            uuidFromNodeId(report->node_id()), toQString(report->name()),
                                            toQString(report->text()), report->language(),
                                            report->deleted()});
        }
        break;
    case fb::AnyMessage_FirmwareUpgradeStatus:
        if (const auto* report = msg->message_as_FirmwareUpgradeStatus()) {
            if (const auto robot = node(uuidFromNodeId(report->node_id())))
                robot->onFirmwareUpgradeProgress(report->progress());
        }
        break;
    case fb::AnyMessage_Rovix2WirelessDonglesChanged:
        if (const auto* report = msg->message_as_Rovix2WirelessDonglesChanged();
            report && report->dongles()) {
            m_donglesManager->clear();
            for (const fb::Rovix2WirelessDongle* dongle : *report->dongles())
                m_donglesManager->updateDongle({uuidFromNodeId(dongle->uuid()), dongle->network_id(),
                                                dongle->dongle_id(), dongle->channel()});
        }
        break;
    case fb::AnyMessage_SaveBytecode:
        if (const auto* report = msg->message_as_SaveBytecode()) {
            if (const auto robot = node(uuidFromNodeId(report->node_id())))
                emit robot->ReadyBytecode(toQString(report->bytecode()));
        }
        break;
    default:
        emit onMessage(msg);
        break;
    }
}

void RovixDeviceManagerClientEndpoint::onVariablesReport(const fb::VariablesChanged* report)
{
    if (!report->values())
        return;
    const QUuid id = uuidFromNodeId(report->node_id());
    // A report without an id names nobody, not the robots without a group.
    if (id.isNull())
        return;
    const VariableMap variables = readVariables(report->values());
    const QDateTime timestamp = messageTimestamp(report->timestamp());
    if (const auto group = group_from_group_id(id)) {
        group->onSharedVariablesChanged(variables, timestamp);
        return;
    }
    for (const auto& robot : nodes(id))
        robot->onVariablesChanged(variables, timestamp);
}

void RovixDeviceManagerClientEndpoint::onEventsDescriptionsReport(const fb::EventsDescriptionsChanged* report)
{
    if (!report->events())
        return;
    const auto group = group_from_id(uuidFromNodeId(report->group_id()));
    if (!group)
        return;
    QVector<EventDescription> events;
    for (const fb::EventDescription* entry : *report->events()) {
        const QString name = toQString(entry->name());
        if (!name.isEmpty())
            events.append({name, int(entry->fixed_size())});
    }
    group->onEventsDescriptionsChanged(events);
}

void RovixDeviceManagerClientEndpoint::onNodesChanged(const fb::NodesChangedT& message)
{
    const std::shared_ptr<RovixDeviceManagerClientEndpoint> self = weak_from_this().lock();
    if (!self) {
        qCWarning(lcDmClient)
            << "RovixDeviceManagerClientEndpoint::onNodesChanged: the endpoint is not shared; "
               "robots ignored";
        return;
    }
    // Robots hold their endpoint, and the endpoint its robots: a lost
    // connection must let go of them, or neither would ever be freed. The
    // endpoint's own `disconnected` comes first, so its listeners still see
    // every robot.
    if (m_socket)
        connect(m_socket, &QTcpSocket::disconnected, this, &RovixDeviceManagerClientEndpoint::releaseNodes,
                Qt::UniqueConnection);
    for (const auto& entry : message.nodes) {
        if (!entry)
            continue;
        const QUuid id = toUuid(entry->node_id);
        if (id.isNull())
            continue;
        const QUuid groupId = toUuid(entry->group_id);
        const auto capabilities = RovixNode::NodeCapabilities(int(entry->capabilities & kKnownCapabilities));
        const QString name = QString::fromStdString(entry->name);
        const auto status = RovixNode::Status(entry->status);

        std::shared_ptr<RovixNode> robot = node(id);
        const bool isNew = !robot;
        if (isNew) {
            robot = std::shared_ptr<RovixNode>(
                new RovixNode(self, id, name, RovixNode::NodeType(entry->type)), deleteFromEventLoop);
            m_nodes.emplace(id, robot);
        }
        robot->setName(name);
        robot->setStatus(status);
        robot->setCapabilities(capabilities);

        if (const auto previous = robot->group())
            previous->removeNode(robot);
        std::shared_ptr<RovixGroup> group = group_from_group_id(groupId);
        if (!group)
            group = std::shared_ptr<RovixGroup>(new RovixGroup(self, groupId), deleteFromEventLoop);
        group->addNode(robot);
        robot->setGroup(group);
        robot->setFirmwareVersions(QString::fromStdString(entry->fw_version),
                                   QString::fromStdString(entry->latest_fw_version));

        if (isNew)
            emit nodeAdded(robot);
        else
            emit nodeModified(robot);

        if (status == RovixNode::Disconnected) {
            robot->setGroup(nullptr);
            // Without this the group would keep routing its traffic to a
            // robot that is no longer announced.
            group->removeNode(robot);
            m_nodes.erase(id);
            emit nodeRemoved(robot);
        }
    }
}

void RovixDeviceManagerClientEndpoint::releaseNodes()
{
    if (m_nodes.empty())
        return;
    // Taken out first: releasing a robot may run code that looks robots up.
    const auto released = std::move(m_nodes);
    m_nodes.clear();
    emit nodesChanged();
}

std::shared_ptr<RovixNode> RovixDeviceManagerClientEndpoint::node(const QUuid& id) const
{
    const auto found = m_nodes.find(id);
    return found == m_nodes.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<RovixNode>> RovixDeviceManagerClientEndpoint::nodes(const QUuid& id) const
{
    std::vector<std::shared_ptr<RovixNode>> matching;
    for (const auto& [robotId, robot] : m_nodes) {
        if (robotId == id || robot->group_id() == id)
            matching.push_back(robot);
    }
    return matching;
}

std::shared_ptr<RovixGroup> RovixDeviceManagerClientEndpoint::group_from_group_id(const QUuid& id) const
{
    for (const auto& entry : m_nodes) {
        const auto group = entry.second->group();
        if (group && group->uuid() == id)
            return group;
    }
    return nullptr;
}

std::shared_ptr<RovixGroup> RovixDeviceManagerClientEndpoint::group_from_id(const QUuid& id) const
{
    for (const auto& [robotId, robot] : m_nodes) {
        const auto group = robot->group();
        if (group && (group->uuid() == id || robotId == id))
            return group;
    }
    return nullptr;
}

QQmlListProperty<RovixNode> RovixDeviceManagerClientEndpoint::qmlNodes()
{
    const auto count = [](QQmlListProperty<RovixNode>* list) {
        return int(static_cast<const RovixDeviceManagerClientEndpoint*>(list->object)->m_nodes.size());
    };
    const auto at = [](QQmlListProperty<RovixNode>* list, int index) -> RovixNode* {
        const auto& robots = static_cast<const RovixDeviceManagerClientEndpoint*>(list->object)->m_nodes;
        if (index < 0 || size_t(index) >= robots.size())
            return nullptr;
        return std::next(robots.begin(), index)->second.get();
    };
    return QQmlListProperty<RovixNode>(this, nullptr, count, at);
}

} // namespace tovra
