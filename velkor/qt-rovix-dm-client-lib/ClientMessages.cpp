/*
 * Builds each outgoing message as a finished, tagged FlatBuffer ready for framing. Every function
 * starts a fresh builder and creates nested objects first (node UUIDs, strings, vectors of child
 * tables), because FlatBuffers cannot build one object while a table is open. Only then does it
 * open the message table and wrap it. Messages whose only fields are a request id and a node share
 * `withNode`. The two compile messages share `compile`. Password and scratchpad text pass through
 * `textUpToZero` first.
 */
#include "ClientMessages.h"

#include "NamedValues.h"

namespace tovra::messages {

namespace {

// Bytes up to the first zero byte, as text.
QString textUpToZero(const QByteArray& bytes)
{
    // No zero byte gives -1, so the whole array is used; for example "ab\0cd" yields "ab" and
    // "abc" yields "abc".
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), end < 0 ? bytes.size() : end);
}

// `create` receives the builder, the request id and the already serialized node and returns the
// table offset. The UUID has to exist in the buffer before `create` opens its table.
template <typename Create>
tagged_detached_flatbuffer withNode(uint32_t requestId, const QUuid& nodeId, Create create)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, nodeId);
    return wrap_fb(builder, create(builder, requestId, node));
}

// Shared body of the compile messages; `Table` must be a generated table type whose Builder has
// these five add_ methods.
template <typename Table>
tagged_detached_flatbuffer compile(uint32_t requestId, const QUuid& nodeId, const QByteArray& program,
                                   fb::ProgrammingLanguage language, fb::CompilationOptions options)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, nodeId);
    const auto text = createString(builder, program);
    // The table builder is opened only after the UUID and program string exist; creating either of
    // them after this line would nest objects inside an open table.
    typename Table::Builder table(builder);
    table.add_options(options);
    table.add_program(text);
    table.add_language(language);
    table.add_node_id(node);
    table.add_request_id(requestId);
    return wrap_fb(builder, table.Finish());
}

} // namespace

// An empty password leaves the field out of the table altogether, rather than sending an empty
// string.
tagged_detached_flatbuffer connectionHandshake(const QByteArray& password)
{
    auto builder = makeMessageBuilder();
    // A default-constructed offset is null, and that is how the later check knows whether a string
    // was created.
    flatbuffers::Offset<flatbuffers::String> text;
    if (!password.isEmpty())
        text = createString(builder, textUpToZero(password));
    fb::ConnectionHandshakeBuilder table(builder);
    if (!text.IsNull())
        table.add_password(text);
    return wrap_fb(builder, table.Finish());
}

// Carries only the request id; no node is named.
tagged_detached_flatbuffer deviceManagerShutdownRequest(uint32_t requestId)
{
    auto builder = makeMessageBuilder();
    return wrap_fb(builder, fb::CreateDeviceManagerShutdownRequest(builder, requestId));
}

tagged_detached_flatbuffer renameNode(uint32_t requestId, const QUuid& nodeId, const QString& name)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, nodeId);
    const auto text = createString(builder, name);
    return wrap_fb(builder, fb::CreateRenameNode(builder, requestId, node, text));
}

tagged_detached_flatbuffer setVMExecutionState(uint32_t requestId, const QUuid& nodeId,
                                               fb::VMExecutionStateCommand command)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, nodeId);
    return wrap_fb(builder, fb::CreateSetVMExecutionState(builder, requestId, node, command));
}

// An empty list still sends an empty breakpoints vector. Each line becomes its own Breakpoint
// table, in the order given.
tagged_detached_flatbuffer setBreakpoints(uint32_t requestId, const QUuid& nodeId,
                                          const QVector<unsigned int>& lines)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, nodeId);
    std::vector<flatbuffers::Offset<fb::Breakpoint>> breakpoints;
    breakpoints.reserve(size_t(lines.size()));
    for (unsigned int line : lines)
        breakpoints.push_back(fb::CreateBreakpoint(builder, line));
    // The vector of offsets is written before SetBreakpoints opens its table, for the same nesting
    // reason as the strings.
    const auto vector = builder.CreateVector(breakpoints);
    return wrap_fb(builder, fb::CreateSetBreakpoints(builder, requestId, node, vector));
}

tagged_detached_flatbuffer lockNode(uint32_t requestId, const QUuid& nodeId)
{
    return withNode(requestId, nodeId,
                    [](auto& b, uint32_t id, auto node) { return fb::CreateLockNode(b, id, node); });
}

tagged_detached_flatbuffer unlockNode(uint32_t requestId, const QUuid& nodeId)
{
    return withNode(requestId, nodeId,
                    [](auto& b, uint32_t id, auto node) { return fb::CreateUnlockNode(b, id, node); });
}

tagged_detached_flatbuffer compileAndLoadCodeOnVM(uint32_t requestId, const QUuid& nodeId,
                                                  const QByteArray& program, fb::ProgrammingLanguage language,
                                                  fb::CompilationOptions options)
{
    return compile<fb::CompileAndLoadCodeOnVM>(requestId, nodeId, program, language, options);
}

tagged_detached_flatbuffer compileAndSave(uint32_t requestId, const QUuid& nodeId, const QByteArray& program,
                                          fb::ProgrammingLanguage language, fb::CompilationOptions options)
{
    return compile<fb::CompileAndSave>(requestId, nodeId, program, language, options);
}

// The int passes through uint32_t into the flag type bit for bit, so a negative value such as -1
// sets every bit.
tagged_detached_flatbuffer watchNode(uint32_t requestId, const QUuid& nodeId, int flags)
{
    return withNode(requestId, nodeId, [flags](auto& b, uint32_t id, auto node) {
        return fb::CreateWatchNode(b, id, node, fb::WatchFlags(uint32_t(flags)));
    });
}

tagged_detached_flatbuffer requestNodeVelkorVMDescription(uint32_t requestId, const QUuid& nodeId)
{
    return withNode(requestId, nodeId, [](auto& b, uint32_t id, auto node) {
        return fb::CreateRequestNodeVelkorVMDescription(b, id, node);
    });
}

tagged_detached_flatbuffer setVariables(uint32_t requestId, const QUuid& nodeId, const VariableMap& variables)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, nodeId);
    // The variable values are serialized before the SetVariables table is opened.
    const auto values = detail::serialize_variables(builder, variables);
    return wrap_fb(builder, fb::CreateSetVariables(builder, requestId, node, values));
}

tagged_detached_flatbuffer registerEvents(uint32_t requestId, const QUuid& nodeId,
                                          const QVector<EventDescription>& events)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, nodeId);
    std::vector<flatbuffers::Offset<fb::EventDescription>> descriptions;
    descriptions.reserve(size_t(events.size()));
    // Each description carries its position in `events` as its index; for example, [A, B] sends A
    // with 0 and B with 1.
    uint32_t index = 0;
    for (const EventDescription& event : events) {
        const auto name = createString(builder, event.name);
        // The name string is created before its EventDescription table, one event at a time, so no
        // table is ever open while a string is built.
        descriptions.push_back(fb::CreateEventDescription(builder, name, uint32_t(event.size), index++));
    }
    const auto vector = builder.CreateVector(descriptions);
    return wrap_fb(builder, fb::CreateRegisterEvents(builder, requestId, node, vector));
}

tagged_detached_flatbuffer sendEvents(uint32_t requestId, const QUuid& nodeId, const EventMap& events)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, nodeId);
    // The event values are serialized before the SendEvents table is opened.
    const auto values = detail::serialize_events(builder, events);
    return wrap_fb(builder, fb::CreateSendEvents(builder, requestId, node, values));
}

tagged_detached_flatbuffer scratchpadUpdate(uint32_t requestId, const QUuid& id, const QByteArray& data,
                                            fb::ProgrammingLanguage language)
{
    auto builder = makeMessageBuilder();
    const auto node = serializeUuid(builder, id);
    // Unlike the password, empty data is still written, as an empty text field.
    const auto text = createString(builder, textUpToZero(data));
    fb::ScratchpadUpdateBuilder table(builder);
    table.add_text(text);
    table.add_language(language);
    table.add_node_id(node);
    table.add_scratchpad_id(node);
    table.add_request_id(requestId);
    return wrap_fb(builder, table.Finish());
}

tagged_detached_flatbuffer firmwareUpgradeRequest(uint32_t requestId, const QUuid& nodeId)
{
    return withNode(requestId, nodeId, [](auto& b, uint32_t id, auto node) {
        return fb::CreateFirmwareUpgradeRequest(b, id, node);
    });
}

// This message takes no request id and no node, only the flag.
tagged_detached_flatbuffer enableRovix2PairingMode(bool enable)
{
    auto builder = makeMessageBuilder();
    return wrap_fb(builder, fb::CreateEnableRovix2PairingMode(builder, enable));
}

// Both UUIDs are serialized before the pairing table is opened, the dongle first and then the
// node.
tagged_detached_flatbuffer rovix2WirelessDonglePairingRequest(uint32_t requestId, const QUuid& dongleId,
                                                              const QUuid& nodeId, uint16_t networkId,
                                                              uint8_t channel)
{
    auto builder = makeMessageBuilder();
    const auto dongle = serializeUuid(builder, dongleId);
    const auto node = serializeUuid(builder, nodeId);
    return wrap_fb(builder, fb::CreateRovix2WirelessDonglePairingRequest(builder, requestId, dongle, node,
                                                                         networkId, channel));
}

} // namespace tovra::messages
