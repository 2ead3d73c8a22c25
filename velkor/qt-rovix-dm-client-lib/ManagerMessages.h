/*
 * Declares one builder per message and, for the messages with many fields, a plain struct that
 * callers fill and pass whole; each builder returns the finished tagged message. Default arguments
 * let a caller give only what a test or reply needs. The rest goes out as zero, absent, or the
 * enum values listed in the declarations.
 */
#pragma once

#include "EventDescription.h"
#include "Protocol.h"
#include "RovixVariable.h"

#include <QPair>
#include <QString>
#include <QUuid>
#include <QVector>
#include <optional>

// Builders of the messages a device manager sends to its clients: the
// simulator speaks with them, and tests play a device manager with them. A
// null id leaves its table out.
namespace tovra::messages::manager {

// A null uuid is left out. A password of std::nullopt leaves the field out, while an empty string
// is sent as an empty password.
struct Handshake
{
    QUuid uuid;
    bool localhostPeer = false;
    uint16_t wsPort = 0;
    std::optional<QString> password;
};
tagged_detached_flatbuffer handshake(const Handshake& reply);

tagged_detached_flatbuffer requestCompleted(uint32_t requestId);
tagged_detached_flatbuffer error(uint32_t requestId, fb::ErrorType error);
// Sizes that are not given are sent as 0.
tagged_detached_flatbuffer compilationSuccess(uint32_t requestId, uint32_t bytecodeSize = 0,
                                              uint32_t variablesSize = 0, uint32_t bytecodeTotalSize = 0,
                                              uint32_t variablesTotalSize = 0);
tagged_detached_flatbuffer compilationFailure(uint32_t requestId, const QString& message, uint32_t character,
                                              uint32_t line, uint32_t column);
// One breakpoint is sent per entry, in the order given, with duplicates kept.
tagged_detached_flatbuffer breakpointsResponse(uint32_t requestId, const QVector<unsigned int>& lines);

// Each parameter pairs a name with a number, which is written as the parameter's second field.
struct NativeFunction
{
    QString name;
    QString description;
    QVector<QPair<QString, uint32_t>> parameters;
};
// A robot's virtual machine; events, functions and variables are numbered
// in their order.
struct VMDescription
{
    uint32_t bytecodeSize = 0;
    uint32_t dataSize = 0;
    uint32_t stackSize = 0;
    // An empty list sends no variables vector at all, while empty events and functions still send
    // empty vectors.
    QVector<QPair<QString, uint32_t>> variables;
    QVector<QPair<QString, QString>> events;
    QVector<NativeFunction> functions;
};
tagged_detached_flatbuffer vmDescription(uint32_t requestId, const QUuid& nodeId,
                                         const VMDescription& description);
tagged_detached_flatbuffer pairingResponse(uint32_t requestId, uint16_t networkId, uint8_t channel);
tagged_detached_flatbuffer saveBytecode(uint32_t requestId, const QUuid& nodeId, const QString& bytecode);
tagged_detached_flatbuffer ping();

struct Node
{
    // Names and version texts are always written, empty ones as empty strings; a null id or group
    // id is left out.
    QUuid id;
    QUuid groupId;
    fb::NodeStatus status = fb::NodeStatus_Available;
    fb::NodeType type = fb::NodeType_Rovix2;
    QString name;
    uint64_t capabilities = 0;
    QString fwVersion;
    QString latestFwVersion;
};
tagged_detached_flatbuffer nodesChanged(const QVector<Node>& nodes);
// Timestamps are milliseconds since the epoch; 0 leaves them out.
tagged_detached_flatbuffer variablesChanged(const QUuid& id, const VariableMap& variables,
                                            uint64_t timestamp = 0);
tagged_detached_flatbuffer eventsEmitted(const QUuid& id, const EventMap& events, uint64_t timestamp = 0);
tagged_detached_flatbuffer eventsDescriptionsChanged(const QUuid& groupId,
                                                     const QVector<EventDescription>& events);
// An empty error message is left out.
tagged_detached_flatbuffer vmExecutionStateChanged(const QUuid& nodeId, fb::VMExecutionState state,
                                                   uint32_t line = 0, uint16_t error = 0,
                                                   const QString& errorMessage = QString());
// An empty name is left out.
tagged_detached_flatbuffer
scratchpadUpdate(const QUuid& scratchpadId, const QUuid& groupId, const QUuid& nodeId, const QString& text,
                 const QString& name = QString(), bool deleted = false,
                 fb::ProgrammingLanguage language = fb::ProgrammingLanguage_Velkor);
tagged_detached_flatbuffer firmwareUpgradeStatus(uint32_t requestId, const QUuid& nodeId, double progress);

struct Dongle
{
    // A null uuid leaves the dongle's id out; the three numbers are always sent.
    QUuid uuid;
    uint16_t dongleId = 0;
    uint16_t networkId = 0;
    uint8_t channel = 0;
};
tagged_detached_flatbuffer donglesChanged(const QVector<Dongle>& dongles);

} // namespace tovra::messages::manager
