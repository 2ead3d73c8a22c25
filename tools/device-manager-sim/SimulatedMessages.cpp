/*
 * Turns simulator state into device-manager messages by filling the structures of
 * tovra::messages::manager and handing them to that library's builders. Node status is worked out
 * per viewer, so the same robot list reads differently on each connection. Variable and event
 * messages are stamped with the current wall-clock time. The VM description is a fixed machine,
 * not derived from any robot.
 */
#include "SimulatedMessages.h"

#include "ManagerMessages.h"

#include <QDateTime>

namespace tovra::sim::messages {

namespace manager = tovra::messages::manager;

namespace {

// Presence is checked first, so an absent robot reads Disconnected even while upgrading or locked.
// An upgrade reads Busy even to the lock owner. For example, a robot locked by A reads Ready to A
// and Busy to B; unlocked, it reads Available to both.
fb::NodeStatus statusFor(const SimulatedRobot& robot, const SimulatorConnection* viewer)
{
    if (!robot.present)
        return fb::NodeStatus_Disconnected;
    if (robot.upgrading || (robot.lockOwner && robot.lockOwner != viewer))
        return fb::NodeStatus_Busy;
    return robot.lockOwner ? fb::NodeStatus_Ready : fb::NodeStatus_Available;
}

// Milliseconds since the Unix epoch, used as the timestamp of variable and event messages.
uint64_t now()
{
    return uint64_t(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

tagged_detached_flatbuffer handshake(const QUuid& managerId, bool localhostPeer, uint16_t wsPort,
                                     const QString& password)
{
    manager::Handshake reply;
    reply.uuid = managerId;
    reply.localhostPeer = localhostPeer;
    reply.wsPort = wsPort;
    // An empty password leaves the field unset rather than sending an empty string.
    if (!password.isEmpty())
        reply.password = password;
    return manager::handshake(reply);
}

tagged_detached_flatbuffer nodesChanged(const QList<const SimulatedRobot*>& robots,
                                        const SimulatorConnection* viewer)
{
    QVector<manager::Node> nodes;
    nodes.reserve(robots.size());
    // Nodes keep the order of robots; reserve avoids regrowing the vector.
    for (const SimulatedRobot* robot : robots)
        nodes.append({robot->id, robot->groupId, statusFor(*robot, viewer), robot->type, robot->name,
                      robot->capabilities, robot->fwVersion, robot->latestFwVersion});
    return manager::nodesChanged(nodes);
}

tagged_detached_flatbuffer vmDescription(uint32_t requestId, const QUuid& robotId)
{
    // A small, plausible machine: the robot's sensors as events and a few
    // native functions. Enough for a client to list them.
    manager::VMDescription machine;
    machine.bytecodeSize = 1536;
    machine.dataSize = 620;
    machine.stackSize = 32;
    machine.variables = {{"motor.left.target", 1}, {"motor.right.target", 1}, {"prox.horizontal", 7}};
    machine.events = {{"buttons", "a button changed"},
                      {"prox", "proximity sensors read"},
                      {"tap", "the robot was tapped"},
                      {"acc", "accelerometer read"},
                      {"mic", "the microphone heard a loud sound"},
                      {"timer0", "timer 0 elapsed"}};
    machine.functions = {{"leds.top", "set the top LED colour", {{"r", 1}, {"g", 1}, {"b", 1}}},
                         {"sound.freq", "play a tone", {{"hz", 1}, {"ds", 1}}}};
    return manager::vmDescription(requestId, robotId, machine);
}

tagged_detached_flatbuffer variablesChanged(const QUuid& id, const VariableMap& variables)
{
    return manager::variablesChanged(id, variables, now());
}

tagged_detached_flatbuffer eventsEmitted(const QUuid& robotId, const EventMap& events)
{
    return manager::eventsEmitted(robotId, events, now());
}

tagged_detached_flatbuffer eventsDescriptions(const SimulatedGroup& group)
{
    return manager::eventsDescriptionsChanged(group.id, group.events);
}

tagged_detached_flatbuffer scratchpad(const SimulatedGroup& group, const QUuid& scratchpadId)
{
    // QMap::value gives a default scratchpad for an unknown id, so the update then carries a null
    // nodeId, empty name and text, and the Velkor default language.
    const SimulatedScratchpad pad = group.scratchpads.value(scratchpadId);
    return manager::scratchpadUpdate(scratchpadId, group.id, pad.nodeId, pad.text, pad.name, false,
                                     pad.language);
}

} // namespace tovra::sim::messages
