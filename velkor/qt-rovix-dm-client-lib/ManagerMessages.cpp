/*
 * Turns each device-manager reply or notification into a finished message. Every function starts a
 * fresh builder, creates the strings, ids and vectors it needs, then the message's table from
 * their offsets, and hands builder and root to wrap_fb. FlatBuffers forbids starting a string,
 * vector or table while another table is being built, so each function makes all children before
 * their parent. Optional parts become null offsets, which the builder's add calls skip, so the
 * field is absent from the message rather than empty. Named values go through the serializers in
 * NamedValues, which write them as sorted tables.
 */
#include "ManagerMessages.h"

#include "NamedValues.h"

namespace tovra::messages::manager {

namespace {

// A null QUuid yields the default null offset, so a table field set from it is left out; any other
// id is serialized.
flatbuffers::Offset<fb::NodeId> optionalId(flatbuffers::FlatBufferBuilder& b, const QUuid& id)
{
    return id.isNull() ? flatbuffers::Offset<fb::NodeId>() : serializeUuid(b, id);
}

} // namespace

tagged_detached_flatbuffer handshake(const Handshake& reply)
{
    auto b = makeMessageBuilder();
    // The id and the password string are made before ConnectionHandshakeBuilder starts the table,
    // since made after, they would be nested inside it. A password that is present but empty is
    // still written as an empty string; only std::nullopt leaves the field out.
    const auto uuid = optionalId(b, reply.uuid);
    const auto password =
        reply.password ? createString(b, *reply.password) : flatbuffers::Offset<flatbuffers::String>();
    fb::ConnectionHandshakeBuilder t(b);
    t.add_localhost_peer(reply.localhostPeer);
    t.add_ws_port(reply.wsPort);
    t.add_uuid(uuid);
    if (reply.password)
        t.add_password(password);
    return wrap_fb(b, t.Finish());
}

tagged_detached_flatbuffer requestCompleted(uint32_t requestId)
{
    auto b = makeMessageBuilder();
    return wrap_fb(b, fb::CreateRequestCompleted(b, requestId));
}

tagged_detached_flatbuffer error(uint32_t requestId, fb::ErrorType code)
{
    auto b = makeMessageBuilder();
    return wrap_fb(b, fb::CreateError(b, requestId, code));
}

tagged_detached_flatbuffer compilationSuccess(uint32_t requestId, uint32_t bytecodeSize,
                                              uint32_t variablesSize, uint32_t bytecodeTotalSize,
                                              uint32_t variablesTotalSize)
{
    auto b = makeMessageBuilder();
    return wrap_fb(b, fb::CreateCompilationResultSuccess(b, requestId, bytecodeSize, bytecodeTotalSize,
                                                         variablesSize, variablesTotalSize));
}

tagged_detached_flatbuffer compilationFailure(uint32_t requestId, const QString& message, uint32_t character,
                                              uint32_t line, uint32_t column)
{
    auto b = makeMessageBuilder();
    // The message text is always written, even when it is empty.
    const auto text = createString(b, message);
    return wrap_fb(b, fb::CreateCompilationResultFailure(b, requestId, text, character, line, column));
}

tagged_detached_flatbuffer breakpointsResponse(uint32_t requestId, const QVector<unsigned int>& lines)
{
    auto b = makeMessageBuilder();
    // One Breakpoint table per line, in the order given, duplicates kept: lines {3, 7} give two
    // tables, then one vector of their two offsets.
    std::vector<flatbuffers::Offset<fb::Breakpoint>> breakpoints;
    for (unsigned int line : lines)
        breakpoints.push_back(fb::CreateBreakpoint(b, line));
    const auto vector = b.CreateVector(breakpoints);
    return wrap_fb(b, fb::CreateSetBreakpointsResponse(b, requestId, 0, vector));
}

tagged_detached_flatbuffer vmDescription(uint32_t requestId, const QUuid& nodeId,
                                         const VMDescription& description)
{
    auto b = makeMessageBuilder();
    const auto node = optionalId(b, nodeId);
    std::vector<flatbuffers::Offset<fb::NamedVariable>> variableTables;
    // Positions are counted separately for each kind and reset to 0 before events and functions.
    // So with two variables, one event and one function, the variables get 0 and 1, and the event
    // and the function each get 0.
    uint16_t index = 0;
    for (const auto& variable : description.variables)
        variableTables.push_back(
            fb::CreateNamedVariable(b, index++, createString(b, variable.first), variable.second));
    std::vector<flatbuffers::Offset<fb::LocalEvent>> eventTables;
    index = 0;
    for (const auto& event : description.events)
        eventTables.push_back(
            fb::CreateLocalEvent(b, index++, createString(b, event.first), createString(b, event.second)));
    std::vector<flatbuffers::Offset<fb::NativeFunction>> functionTables;
    index = 0;
    for (const NativeFunction& function : description.functions) {
        // Each function's parameter vector is finished before CreateNativeFunction starts that
        // function's table.
        std::vector<flatbuffers::Offset<fb::NativeFunctionParameter>> parameters;
        for (const auto& parameter : function.parameters)
            parameters.push_back(
                fb::CreateNativeFunctionParameter(b, createString(b, parameter.first), parameter.second));
        const auto parameterVector = b.CreateVector(parameters);
        functionTables.push_back(fb::CreateNativeFunction(b, index++, createString(b, function.name),
                                                          createString(b, function.description),
                                                          parameterVector));
    }
    // An empty variable list writes no vector, and 0 becomes a null offset, so the field is
    // absent. Empty event and function lists still write empty vectors.
    const auto variableVector = variableTables.empty() ? 0 : b.CreateVector(variableTables);
    const auto eventVector = b.CreateVector(eventTables);
    const auto functionVector = b.CreateVector(functionTables);
    return wrap_fb(b, fb::CreateNodeVelkorVMDescription(b, requestId, node, description.bytecodeSize,
                                                        description.dataSize, description.stackSize,
                                                        variableVector, eventVector, functionVector));
}

tagged_detached_flatbuffer pairingResponse(uint32_t requestId, uint16_t networkId, uint8_t channel)
{
    auto b = makeMessageBuilder();
    return wrap_fb(b, fb::CreateRovix2WirelessDonglePairingResponse(b, requestId, networkId, channel));
}

tagged_detached_flatbuffer saveBytecode(uint32_t requestId, const QUuid& nodeId, const QString& bytecode)
{
    auto b = makeMessageBuilder();
    const auto node = optionalId(b, nodeId);
    const auto text = createString(b, bytecode);
    return wrap_fb(b, fb::CreateSaveBytecode(b, requestId, node, text));
}

tagged_detached_flatbuffer ping()
{
    auto b = makeMessageBuilder();
    return wrap_fb(b, fb::CreatePing(b));
}

tagged_detached_flatbuffer nodesChanged(const QVector<Node>& nodes)
{
    auto b = makeMessageBuilder();
    // Every node writes its three strings even when they are empty; only a null id or group id is
    // left out.
    std::vector<flatbuffers::Offset<fb::Node>> tables;
    for (const Node& node : nodes) {
        const auto id = optionalId(b, node.id);
        const auto group = optionalId(b, node.groupId);
        const auto name = createString(b, node.name);
        const auto fw = createString(b, node.fwVersion);
        const auto latest = createString(b, node.latestFwVersion);
        tables.push_back(
            fb::CreateNode(b, id, group, node.status, node.type, name, node.capabilities, fw, latest));
    }
    const auto vector = b.CreateVector(tables);
    return wrap_fb(b, fb::CreateNodesChanged(b, vector));
}

tagged_detached_flatbuffer variablesChanged(const QUuid& id, const VariableMap& variables, uint64_t timestamp)
{
    auto b = makeMessageBuilder();
    const auto node = optionalId(b, id);
    // A receiver that reads the timestamp through messageTimestamp turns 0 into its own current
    // time.
    const auto values = detail::serialize_variables(b, variables);
    return wrap_fb(b, fb::CreateVariablesChanged(b, node, values, timestamp));
}

tagged_detached_flatbuffer eventsEmitted(const QUuid& id, const EventMap& events, uint64_t timestamp)
{
    auto b = makeMessageBuilder();
    const auto node = optionalId(b, id);
    const auto values = detail::serialize_events(b, events);
    return wrap_fb(b, fb::CreateEventsEmitted(b, node, values, timestamp));
}

tagged_detached_flatbuffer eventsDescriptionsChanged(const QUuid& groupId,
                                                     const QVector<EventDescription>& events)
{
    auto b = makeMessageBuilder();
    const auto group = optionalId(b, groupId);
    std::vector<flatbuffers::Offset<fb::EventDescription>> tables;
    uint32_t index = 0;
    for (const EventDescription& event : events)
        tables.push_back(
            fb::CreateEventDescription(b, createString(b, event.name), uint32_t(event.size), index++));
    const auto vector = b.CreateVector(tables);
    return wrap_fb(b, fb::CreateEventsDescriptionsChanged(b, group, vector));
}

tagged_detached_flatbuffer vmExecutionStateChanged(const QUuid& nodeId, fb::VMExecutionState state,
                                                   uint32_t line, uint16_t error, const QString& errorMessage)
{
    auto b = makeMessageBuilder();
    const auto node = optionalId(b, nodeId);
    const auto message =
        errorMessage.isEmpty() ? flatbuffers::Offset<flatbuffers::String>() : createString(b, errorMessage);
    // The 16-bit error number is passed as a VMExecutionError as it stands, so a number with no
    // named enumerator is written unchanged.
    return wrap_fb(
        b, fb::CreateVMExecutionStateChanged(b, node, state, line, fb::VMExecutionError(error), message));
}

tagged_detached_flatbuffer scratchpadUpdate(const QUuid& scratchpadId, const QUuid& groupId,
                                            const QUuid& nodeId, const QString& text, const QString& name,
                                            bool deleted, fb::ProgrammingLanguage language)
{
    auto b = makeMessageBuilder();
    // Unlike the other ids here, the scratchpad id is always serialized, even when null. The text
    // is written even when empty; only an empty name is dropped.
    const auto id = serializeUuid(b, scratchpadId);
    const auto group = optionalId(b, groupId);
    const auto node = optionalId(b, nodeId);
    const auto body = createString(b, text);
    const auto title = name.isEmpty() ? flatbuffers::Offset<flatbuffers::String>() : createString(b, name);
    return wrap_fb(b, fb::CreateScratchpadUpdate(b, 0, id, group, node, language, body, title, deleted));
}

tagged_detached_flatbuffer firmwareUpgradeStatus(uint32_t requestId, const QUuid& nodeId, double progress)
{
    auto b = makeMessageBuilder();
    const auto node = optionalId(b, nodeId);
    // The progress value is written as given, with no clamping to a range.
    return wrap_fb(b, fb::CreateFirmwareUpgradeStatus(b, requestId, node, progress));
}

tagged_detached_flatbuffer donglesChanged(const QVector<Dongle>& dongles)
{
    auto b = makeMessageBuilder();
    std::vector<flatbuffers::Offset<fb::Rovix2WirelessDongle>> tables;
    for (const Dongle& dongle : dongles) {
        const auto id = optionalId(b, dongle.uuid);
        // Each dongle's numbers are copied as they are; only its uuid can be left out.
        tables.push_back(
            fb::CreateRovix2WirelessDongle(b, id, dongle.dongleId, dongle.networkId, dongle.channel));
    }
    const auto vector = b.CreateVector(tables);
    return wrap_fb(b, fb::CreateRovix2WirelessDonglesChanged(b, vector));
}

} // namespace tovra::messages::manager
