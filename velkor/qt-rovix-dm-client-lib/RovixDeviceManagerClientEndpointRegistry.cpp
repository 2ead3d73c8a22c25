// Robot, group and dongle reports of a device manager: the registry of the
// robots it announced and the routing of their variables, events and states.
#include "ClientLogging.h"
#include "NamedValues.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixGroup.h"
#include "RovixNode.h"

#include <unordered_set>

namespace tovra {

namespace {

// Robots and groups may be held by slots of the signals being emitted;
// their deletion waits for the event loop.
void deleteFromEventLoop(QObject* object)
{
    // Serves as the deleter of every robot and group shared_ptr made in onNodesChanged. Dropping
    // the last reference therefore only schedules the deletion.
    object->deleteLater();
}

// A text of a robot, cut to what is kept of it.
QString boundedText(const std::string& text, int maxLength, StoredStateBudget& budget)
{
    // The text is decoded from UTF-8, so the limit counts UTF-16 code units, not bytes. For
    // example, a 40-character name under a limit of 32 keeps its first 32.
    QString decoded = QString::fromStdString(text);
    if (decoded.size() <= maxLength)
        return decoded;
    // The text is cut on every call; the warning goes through budget.warnOnce under the RobotTexts
    // key, which names and both versions share.
    budget.warnOnce(
        StoredStateBudget::RobotTexts,
        QStringLiteral("Robot names and versions longer than %1 characters are cut").arg(maxLength));
    return decoded.left(maxLength);
}

// Only the capabilities this client knows are kept.
constexpr uint64_t kKnownCapabilities =
    RovixNode::Rename | RovixNode::ForceResetAndStop | RovixNode::FirmwareUpgrade;

} // namespace

// Decodes each registry report and hands it to the robot, group or dongle manager it concerns. A
// report naming a robot or group this endpoint does not hold is dropped silently. Types not listed
// here leave through onMessage.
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
            onVariablesReport(report, msg.bytes().size());
        break;
    case fb::AnyMessage_EventsDescriptionsChanged:
        if (const auto* report = msg->message_as_EventsDescriptionsChanged())
            onEventsDescriptionsReport(report);
        break;
    case fb::AnyMessage_EventsEmitted:
        if (const auto* report = msg->message_as_EventsEmitted(); report && report->values()) {
            // Events reach only the robot whose id is node_id; unlike variables, a group id
            // delivers nothing here.
            if (const auto robot = node(uuidFromNodeId(report->node_id()))) {
                qfb::DecodeBudget budget = qfb::DecodeBudget::forFrame(msg.bytes().size());
                robot->onEvents(readEvents(report->values(), budget), messageTimestamp(report->timestamp()));
            }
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
            // group_from_id accepts a group id or a robot id, so a scratchpad report can also name
            // its group through a member robot.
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
            // Each report replaces the whole dongle list: dongles missing from it are gone after
            // the clear.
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

void RovixDeviceManagerClientEndpoint::onVariablesReport(const fb::VariablesChanged* report,
                                                         size_t frameBytes)
{
    // Reports without values are dropped before any lookup.
    if (!report->values())
        return;
    const QUuid id = uuidFromNodeId(report->node_id());
    // A report without an id names nobody, not the robots without a group.
    if (id.isNull())
        return;
    // Values are decoded only for someone who receives them.
    const auto group = group_from_group_id(id);
    // Robots are looked up only when no group of that id is found. A group id therefore delivers
    // to the group as shared variables, never to each member as well.
    const auto robots = group ? std::vector<std::shared_ptr<RovixNode>>() : nodes(id);
    if (!group && robots.empty())
        return;
    // The values are decoded once, and the same map goes to every receiver.
    qfb::DecodeBudget budget = qfb::DecodeBudget::forFrame(frameBytes);
    const VariableMap variables = readVariables(report->values(), budget);
    const QDateTime timestamp = messageTimestamp(report->timestamp());
    if (group) {
        group->onSharedVariablesChanged(variables, timestamp);
        return;
    }
    for (const auto& robot : robots)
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
        // Entries with an empty name are left out of the list the group receives.
        if (!name.isEmpty())
            events.append({name, int(entry->fixed_size())});
    }
    group->onEventsDescriptionsChanged(events);
}

// Applies a list of robot entries inside nodeUpdatesBegin and nodeUpdatesEnd. It creates robots
// not yet known, refreshes name, status, capabilities, group and firmware versions, and moves each
// robot into the group it is announced in. Robots reported Disconnected are removed in the same
// pass.
void RovixDeviceManagerClientEndpoint::onNodesChanged(const fb::NodesChangedT& message)
{
    // Each robot and group made below gets a shared reference to the endpoint. weak_from_this
    // gives null when no shared_ptr owns the endpoint, and then the whole list is skipped.
    const std::shared_ptr<RovixDeviceManagerClientEndpoint> self = weak_from_this().lock();
    if (!self) {
        qCWarning(lcDmClientConnection)
            << "RovixDeviceManagerClientEndpoint::onNodesChanged: the endpoint is not shared; "
               "robots ignored";
        return;
    }
    // Each group whose robots change tells its members once, after the whole
    // list: a list of n robots in one group costs n, not n squared.
    std::vector<std::shared_ptr<RovixGroup>> touched;
    std::unordered_set<const RovixGroup*> seen;
    const auto touch = [&touched, &seen](const std::shared_ptr<RovixGroup>& group) {
        // insert reports false for a group already seen. beginMembershipChanges thus runs once per
        // group per call, matching the single endMembershipChanges below.
        if (!seen.insert(group.get()).second)
            return;
        group->beginMembershipChanges();
        touched.push_back(group);
    };

    emit nodeUpdatesBegin();
    for (const auto& entry : message.nodes) {
        if (!entry)
            continue;
        const QUuid id = uuidFromUnpackedNodeId(entry->node_id.get());
        if (id.isNull())
            continue;
        const QUuid groupId = uuidFromUnpackedNodeId(entry->group_id.get());
        // Capability bits this client does not know are masked off before the cast.
        const auto capabilities = RovixNode::NodeCapabilities(int(entry->capabilities & kKnownCapabilities));
        const QString name = boundedText(entry->name, StoredStateBudget::kMaxNameLength, m_storedState);
        const auto status = RovixNode::Status(entry->status);

        std::shared_ptr<RovixNode> robot = node(id);
        const bool isNew = !robot;
        if (isNew) {
            // The limit stops only new robots; known ones keep being updated. With a limit of 2
            // and robots A and B known, an entry for a new C is skipped with a warning, while
            // entries for A and B still apply.
            if (m_nodes.size() >= m_storedState.limits().robots) {
                m_storedState.warnOnce(StoredStateBudget::Robots,
                                       QStringLiteral("Robots past %1 of one device manager are ignored")
                                           .arg(m_storedState.limits().robots));
                continue;
            }
            robot = std::shared_ptr<RovixNode>(
                new RovixNode(self, id, name, RovixNode::NodeType(entry->type)), deleteFromEventLoop);
            m_nodes.emplace(id, robot);
        }
        robot->setName(name);
        robot->setStatus(status);
        robot->setCapabilities(capabilities);

        // Found before the robot leaves: it may be the group's only robot.
        std::shared_ptr<RovixGroup> group = group_from_group_id(groupId);
        // A robot re-announced in its current group is removed and added again. The group
        // therefore still sees a bracketed membership change.
        if (const auto previous = robot->group()) {
            touch(previous);
            previous->removeNode(robot);
            // A new robot has no index entry yet to remove.
            if (!isNew)
                indexLeave(id, previous->uuid());
        }
        if (!group)
            group = std::shared_ptr<RovixGroup>(new RovixGroup(self, groupId), deleteFromEventLoop);
        touch(group);
        group->addNode(robot);
        indexJoin(id, group);
        robot->setGroup(group);
        robot->setFirmwareVersions(
            boundedText(entry->fw_version, StoredStateBudget::kMaxVersionLength, m_storedState),
            boundedText(entry->latest_fw_version, StoredStateBudget::kMaxVersionLength, m_storedState));

        // nodeAdded or nodeModified is emitted even for an entry with status Disconnected, which
        // the step below then removes in the same pass.
        if (isNew)
            emit nodeAdded(robot);
        else
            emit nodeModified(robot);

        if (status == RovixNode::Disconnected) {
            // A Disconnected entry has still joined its group above. If it was the group's only
            // robot, indexLeave drops the group's entry again.
            robot->setGroup(nullptr);
            // Without this the group would keep routing its traffic to a
            // robot that is no longer announced.
            group->removeNode(robot);
            indexLeave(id, group->uuid());
            m_nodes.erase(id);
            emit nodeRemoved(robot);
        }
    }
    // Every touched group hears of its changes only after the whole list has been applied.
    for (const auto& group : touched)
        group->endMembershipChanges();
    emit nodeUpdatesEnd();
}

// Empties the robot and group tables and emits nodesChanged once; no nodeRemoved is emitted per
// robot.
void RovixDeviceManagerClientEndpoint::releaseNodes()
{
    if (m_nodes.empty())
        return;
    // Taken out first: releasing a robot may run code that looks robots up.
    const auto released = std::move(m_nodes);
    // A moved-from map is left in an unspecified state, so it is cleared explicitly. released
    // keeps the robots alive until return, after nodesChanged, and their deleter then defers the
    // deletion to the event loop.
    m_nodes.clear();
    m_groups.clear();
    emit nodesChanged();
}

void RovixDeviceManagerClientEndpoint::indexJoin(const QUuid& robotId,
                                                 const std::shared_ptr<RovixGroup>& group)
{
    // The entry is created on a group's first join and keeps the ids of its robots in order.
    GroupEntry& entry = m_groups[group->uuid()];
    entry.group = group;
    entry.robots.insert(robotId);
}

void RovixDeviceManagerClientEndpoint::indexLeave(const QUuid& robotId, const QUuid& groupId)
{
    const auto entry = m_groups.find(groupId);
    if (entry == m_groups.end())
        return;
    entry->robots.erase(robotId);
    // An entry goes away with its last robot, so every entry in m_groups holds at least one robot
    // id. group_from_id relies on this when it reads robots.begin().
    if (entry->robots.empty())
        m_groups.erase(entry);
}

std::shared_ptr<RovixNode> RovixDeviceManagerClientEndpoint::node(const QUuid& id) const
{
    const auto found = m_nodes.find(id);
    return found == m_nodes.end() ? nullptr : found->second;
}

// Returns the robots of the group with that id plus the robot whose own id it is, merged in id
// order. For example, a group B with members A and C, plus a robot B, gives A, B, C.
std::vector<std::shared_ptr<RovixNode>> RovixDeviceManagerClientEndpoint::nodes(const QUuid& id) const
{
    std::vector<std::shared_ptr<RovixNode>> matching;
    const auto own = node(id);
    const auto entry = m_groups.find(id);
    if (entry != m_groups.end()) {
        // The group's robots and the robot of that id, in robot id order.
        bool ownPlaced = !own || entry->robots.count(id) > 0;
        for (const QUuid& robotId : entry->robots) {
            if (!ownPlaced && id < robotId) {
                matching.push_back(own);
                ownPlaced = true;
            }
            // Ids whose robot is no longer in m_nodes are skipped.
            if (const auto robot = node(robotId))
                matching.push_back(robot);
        }
        if (!ownPlaced)
            matching.push_back(own);
    } else if (own) {
        matching.push_back(own);
    }
    return matching;
}

std::shared_ptr<RovixGroup> RovixDeviceManagerClientEndpoint::group_from_group_id(const QUuid& id) const
{
    const auto entry = m_groups.find(id);
    return entry == m_groups.end() ? nullptr : entry->group.lock();
}

std::shared_ptr<RovixGroup> RovixDeviceManagerClientEndpoint::group_from_id(const QUuid& id) const
{
    // The first robot in id order that is either of that group or that robot.
    const auto entry = m_groups.find(id);
    const auto own = node(id);
    // For example, take a group X with smallest member M, and a robot also named X. If M < X the
    // group X is returned; otherwise robot X's own group is returned.
    if (entry != m_groups.end() && (!own || *entry->robots.begin() < id))
        return entry->group.lock();
    return own ? own->group() : nullptr;
}

QQmlListProperty<RovixNode> RovixDeviceManagerClientEndpoint::qmlNodes()
{
    const auto count = [](QQmlListProperty<RovixNode>* list) {
        // count and at read m_nodes at each call, so QML sees the table as it is now. The list has
        // no append or clear.
        return int(static_cast<const RovixDeviceManagerClientEndpoint*>(list->object)->m_nodes.size());
    };
    const auto at = [](QQmlListProperty<RovixNode>* list, int index) -> RovixNode* {
        const auto& robots = static_cast<const RovixDeviceManagerClientEndpoint*>(list->object)->m_nodes;
        if (index < 0 || size_t(index) >= robots.size())
            return nullptr;
        // The map is walked from its start, so rows follow m_nodes' iteration order.
        return std::next(robots.begin(), index)->second.get();
    };
    return QQmlListProperty<RovixNode>(this, nullptr, count, at);
}

} // namespace tovra
