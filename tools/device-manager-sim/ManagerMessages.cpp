/*
 * Builds each message the simulator sends to its clients as a finished, tagged flatbuffer, and
 * keeps no state between calls. Every function starts its own builder, creates the uuids, strings
 * and vectors it needs, then creates the table and wraps the result with wrap_fb. A node list is
 * built for one viewing client, because a robot's reported status depends on who holds its lock.
 * Variable and event messages carry the current wall-clock time.
 */
#include "ManagerMessages.h"

#include "NamedValues.h"

#include <QDateTime>

namespace tovra::sim::messages {

namespace {

// The order of the tests decides the status. A robot that is not present is Disconnected even if
// it is locked or upgrading. An upgrade makes it Busy for every client, including the one holding
// the lock. Otherwise a robot locked by the viewer is Ready, one locked by another client is Busy,
// and an unlocked one is Available.
fb::NodeStatus statusFor(const SimulatedRobot& robot, const SimulatorConnection* viewer)
{
    if (!robot.present)
        return fb::NodeStatus_Disconnected;
    if (robot.upgrading || (robot.lockOwner && robot.lockOwner != viewer))
        return fb::NodeStatus_Busy;
    return robot.lockOwner ? fb::NodeStatus_Ready : fb::NodeStatus_Available;
}

// Milliseconds since the Unix epoch, cast to unsigned; used as the timestamp of VariablesChanged
// and EventsEmitted.
uint64_t now()
{
    return uint64_t(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

tagged_detached_flatbuffer handshake(const QUuid& managerId, bool localhostPeer, uint16_t wsPort,
                                     const QString& password)
{
    auto builder = makeMessageBuilder();
    const auto uuid = serializeUuid(builder, managerId);
    // The uuid and the password string must exist before ConnectionHandshakeBuilder opens the
    // table, since objects cannot be created inside an open table. An empty password gives a null
    // offset, so the test below leaves the field out rather than sending an empty string.
    const auto pass = password.isEmpty() ? 0 : createString(builder, password);
    fb::ConnectionHandshakeBuilder table(builder);
    table.add_uuid(uuid);
    if (!pass.IsNull())
        table.add_password(pass);
    table.add_localhost_peer(localhostPeer);
    table.add_ws_port(wsPort);
    return wrap_fb(builder, table.Finish());
}

// Statuses are computed against `viewer`, so the same robots yield a different message per client.
// For example, a robot locked by client A is listed as Ready to A and Busy to client B.
tagged_detached_flatbuffer nodesChanged(const QList<const SimulatedRobot*>& robots,
                                        const SimulatorConnection* viewer)
{
    auto builder = makeMessageBuilder();
    std::vector<flatbuffers::Offset<fb::Node>> nodes;
    for (const SimulatedRobot* robot : robots) {
        // All five offsets of a node are created before CreateNode, because it builds the table in
        // one go. Nodes keep the order of `robots`.
        const auto id = serializeUuid(builder, robot->id);
        const auto group = serializeUuid(builder, robot->groupId);
        const auto name = createString(builder, robot->name);
        const auto fw = createString(builder, robot->fwVersion);
        const auto latest = createString(builder, robot->latestFwVersion);
        nodes.push_back(fb::CreateNode(builder, id, group, statusFor(*robot, viewer), robot->type, name,
                                       robot->capabilities, fw, latest));
    }
    return wrap_fb(builder, fb::CreateNodesChanged(builder, builder.CreateVector(nodes)));
}

tagged_detached_flatbuffer requestCompleted(uint32_t requestId)
{
    auto builder = makeMessageBuilder();
    return wrap_fb(builder, fb::CreateRequestCompleted(builder, requestId));
}

tagged_detached_flatbuffer error(uint32_t requestId, fb::ErrorType error)
{
    auto builder = makeMessageBuilder();
    return wrap_fb(builder, fb::CreateError(builder, requestId, error));
}

tagged_detached_flatbuffer compilationSuccess(uint32_t requestId)
{
    // Nothing was compiled, so there are no sizes to report.
    auto builder = makeMessageBuilder();
    return wrap_fb(builder, fb::CreateCompilationResultSuccess(builder, requestId));
}

tagged_detached_flatbuffer saveBytecode(uint32_t requestId, const QUuid& robotId, const QString& bytecode)
{
    auto builder = makeMessageBuilder();
    const auto id = serializeUuid(builder, robotId);
    const auto text = createString(builder, bytecode);
    return wrap_fb(builder, fb::CreateSaveBytecode(builder, requestId, id, text));
}

tagged_detached_flatbuffer vmDescription(uint32_t requestId, const QUuid& robotId)
{
    // A small, plausible machine: the robot's sensors as events and a few
    // native functions. Enough for a client to list them.
    auto builder = makeMessageBuilder();
    const auto id = serializeUuid(builder, robotId);
    const std::pair<const char*, const char*> eventTexts[] = {{"buttons", "a button changed"},
                                                              {"prox", "proximity sensors read"},
                                                              {"tap", "the robot was tapped"},
                                                              {"acc", "accelerometer read"},
                                                              {"mic", "the microphone heard a loud sound"},
                                                              {"timer0", "timer 0 elapsed"}};
    std::vector<flatbuffers::Offset<fb::LocalEvent>> events;
    // Events are numbered in array order from 0, so "buttons" is event 0 and "timer0" is event 5.
    uint16_t index = 0;
    for (const auto& [name, description] : eventTexts)
        events.push_back(fb::CreateLocalEventDirect(builder, index++, name, description));
    // The Direct helpers take these vectors by pointer and copy them into the builder during the
    // call.
    const std::vector<flatbuffers::Offset<fb::NativeFunctionParameter>> ledParameters{
        fb::CreateNativeFunctionParameterDirect(builder, "r", 1),
        fb::CreateNativeFunctionParameterDirect(builder, "g", 1),
        fb::CreateNativeFunctionParameterDirect(builder, "b", 1)};
    const std::vector<flatbuffers::Offset<fb::NativeFunctionParameter>> soundParameters{
        fb::CreateNativeFunctionParameterDirect(builder, "hz", 1),
        fb::CreateNativeFunctionParameterDirect(builder, "ds", 1)};
    std::vector<flatbuffers::Offset<fb::NativeFunction>> functions{
        fb::CreateNativeFunctionDirect(builder, 0, "leds.top", "set the top LED colour", &ledParameters),
        fb::CreateNativeFunctionDirect(builder, 1, "sound.freq", "play a tone", &soundParameters)};
    std::vector<flatbuffers::Offset<fb::NamedVariable>> variables{
        fb::CreateNamedVariableDirect(builder, 0, "motor.left.target", 1),
        fb::CreateNamedVariableDirect(builder, 1, "motor.right.target", 1),
        fb::CreateNamedVariableDirect(builder, 2, "prox.horizontal", 7)};
    // The three vectors must be created before CreateNodeVelkorVMDescription starts its table.
    // Variables, events and functions each keep the order in which they were listed above.
    const auto variableVector = builder.CreateVector(variables);
    const auto eventVector = builder.CreateVector(events);
    const auto functionVector = builder.CreateVector(functions);
    return wrap_fb(builder, fb::CreateNodeVelkorVMDescription(builder, requestId, id, 1536, 620, 32,
                                                              variableVector, eventVector, functionVector));
}

tagged_detached_flatbuffer vmStateChanged(const QUuid& robotId, fb::VMExecutionState state)
{
    auto builder = makeMessageBuilder();
    const auto id = serializeUuid(builder, robotId);
    return wrap_fb(builder, fb::CreateVMExecutionStateChanged(builder, id, state));
}

tagged_detached_flatbuffer variablesChanged(const QUuid& id, const VariableMap& variables)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, id);
    const auto values = detail::serialize_variables(builder, variables);
    // The timestamp is taken when the message is built, not when the values were set.
    return wrap_fb(builder, fb::CreateVariablesChanged(builder, node, values, now()));
}

tagged_detached_flatbuffer eventsEmitted(const QUuid& robotId, const EventMap& events)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, robotId);
    const auto values = detail::serialize_events(builder, events);
    return wrap_fb(builder, fb::CreateEventsEmitted(builder, node, values, now()));
}

// Each event's index is its position in group.events, so the numbering follows that list's order.
// Each size is narrowed to uint32_t.
tagged_detached_flatbuffer eventsDescriptions(const SimulatedGroup& group)
{
    auto builder = makeMessageBuilder();
    const auto id = serializeUuid(builder, group.id);
    std::vector<flatbuffers::Offset<fb::EventDescription>> events;
    uint32_t index = 0;
    for (const EventDescription& event : group.events)
        events.push_back(fb::CreateEventDescription(builder, createString(builder, event.name),
                                                    uint32_t(event.size), index++));
    return wrap_fb(builder, fb::CreateEventsDescriptionsChanged(builder, id, builder.CreateVector(events)));
}

tagged_detached_flatbuffer scratchpad(const SimulatedGroup& group, const QUuid& scratchpadId)
{
    // QHash::value returns a default-constructed SimulatedScratchpad for an id the group does not
    // hold, so a message is still built from its default fields.
    const SimulatedScratchpad pad = group.scratchpads.value(scratchpadId);
    auto builder = makeMessageBuilder();
    const auto id = serializeUuid(builder, scratchpadId);
    const auto groupId = serializeUuid(builder, group.id);
    const auto nodeId = serializeUuid(builder, pad.nodeId);
    const auto text = createString(builder, pad.text);
    // An empty name is omitted, as with the handshake password, rather than sent as an empty
    // string.
    const auto name = pad.name.isEmpty() ? 0 : createString(builder, pad.name);
    return wrap_fb(builder,
                   fb::CreateScratchpadUpdate(builder, 0, id, groupId, nodeId, pad.language, text, name));
}

// Every requested line is echoed back as a breakpoint, in the given order, with none rejected.
tagged_detached_flatbuffer breakpointsSet(uint32_t requestId, const QVector<unsigned int>& lines)
{
    auto builder = makeMessageBuilder();
    std::vector<flatbuffers::Offset<fb::Breakpoint>> breakpoints;
    for (unsigned int line : lines)
        breakpoints.push_back(fb::CreateBreakpoint(builder, line));
    return wrap_fb(
        builder, fb::CreateSetBreakpointsResponse(builder, requestId, 0, builder.CreateVector(breakpoints)));
}

// `progress` is passed through unchanged; its range is set by the caller.
tagged_detached_flatbuffer firmwareProgress(uint32_t requestId, const QUuid& robotId, double progress)
{
    auto builder = makeMessageBuilder();
    const auto id = serializeUuid(builder, robotId);
    return wrap_fb(builder, fb::CreateFirmwareUpgradeStatus(builder, requestId, id, progress));
}

// One entry per dongle, in list order, with its dongle id, network id and channel as stored. An
// empty list gives an empty vector, which reports that no dongles are present.
tagged_detached_flatbuffer donglesChanged(const QList<SimulatedDongle>& dongles)
{
    auto builder = makeMessageBuilder();
    std::vector<flatbuffers::Offset<fb::Rovix2WirelessDongle>> entries;
    for (const SimulatedDongle& dongle : dongles) {
        const auto id = serializeUuid(builder, dongle.id);
        entries.push_back(
            fb::CreateRovix2WirelessDongle(builder, id, dongle.dongleId, dongle.networkId, dongle.channel));
    }
    return wrap_fb(builder, fb::CreateRovix2WirelessDonglesChanged(builder, builder.CreateVector(entries)));
}

// The network id and channel given here are sent back unchanged as the result of the pairing.
tagged_detached_flatbuffer pairingResponse(uint32_t requestId, uint16_t networkId, uint8_t channel)
{
    auto builder = makeMessageBuilder();
    return wrap_fb(builder,
                   fb::CreateRovix2WirelessDonglePairingResponse(builder, requestId, networkId, channel));
}

// A Ping has no fields; only its type tag is sent.
tagged_detached_flatbuffer ping()
{
    auto builder = makeMessageBuilder();
    return wrap_fb(builder, fb::CreatePing(builder));
}

} // namespace tovra::sim::messages
