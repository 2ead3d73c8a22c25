#pragma once

#include "EventDescription.h"
#include "Protocol.h"
#include "RovixVariable.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QUuid>
#include <QVector>
#include <optional>
#include <vector>

// Messages a device manager sends, as finished payloads (without the length
// that frames them on the wire).
namespace tovra::test::peer {

QByteArray payload(const tagged_detached_flatbuffer& message);

struct Handshake
{
    QUuid uuid;
    bool localhostPeer = false;
    uint16_t wsPort = 0;
    std::optional<QString> password;
};
QByteArray handshake(const Handshake& reply);

QByteArray requestCompleted(uint32_t requestId);
QByteArray error(uint32_t requestId, uint32_t code);
QByteArray compilationSuccess(uint32_t requestId, uint32_t bytecodeSize, uint32_t variablesSize,
                              uint32_t bytecodeTotalSize, uint32_t variablesTotalSize);
QByteArray compilationFailure(uint32_t requestId, const QString& message, uint32_t character, uint32_t line,
                              uint32_t column);
QByteArray breakpointsResponse(uint32_t requestId, const QVector<unsigned int>& lines);

struct NativeFunction
{
    QString name;
    QString description;
    QVector<QPair<QString, uint32_t>> parameters;
};
QByteArray vmDescription(uint32_t requestId, const QUuid& nodeId,
                         const QVector<QPair<QString, QString>>& events,
                         const QVector<NativeFunction>& functions);
QByteArray pairingResponse(uint32_t requestId, uint16_t networkId, uint8_t channel);
QByteArray saveBytecode(uint32_t requestId, const QUuid& nodeId, const QString& bytecode);
QByteArray ping();
// A root that names the type but carries no member table.
QByteArray withoutTable(fb::AnyMessage type);

struct Node
{
    QUuid id;
    QUuid groupId; // null: no group field
    fb::NodeStatus status = fb::NodeStatus_Available;
    fb::NodeType type = fb::NodeType_Rovix2;
    QString name;
    uint64_t capabilities = 0;
    QString fwVersion;
    QString latestFwVersion;
};
QByteArray nodesChanged(const QVector<Node>& nodes);
QByteArray variablesChanged(const QUuid& id, const VariableMap& variables, uint64_t timestamp = 0);
QByteArray eventsEmitted(const QUuid& id, const EventMap& events, uint64_t timestamp = 0);
// Values as the bytes a peer chose, which need not be what the library's
// encoder would write.
struct RawValue
{
    QString name;
    std::vector<uint8_t> bytes;
};
QByteArray variablesChangedRaw(const QUuid& id, const QVector<RawValue>& values);
QByteArray eventsEmittedRaw(const QUuid& id, const QVector<RawValue>& values);
QByteArray eventsDescriptionsChanged(const QUuid& groupId, const QVector<EventDescription>& events);
QByteArray vmExecutionStateChanged(const QUuid& nodeId, fb::VMExecutionState state, uint32_t line = 0,
                                   uint16_t error = 0, const QString& errorMessage = QString());
QByteArray scratchpadUpdate(const QUuid& scratchpadId, const QUuid& groupId, const QUuid& nodeId,
                            const QString& text, const QString& name = QString(), bool deleted = false);
QByteArray firmwareUpgradeStatus(uint32_t requestId, const QUuid& nodeId, double progress);

struct Dongle
{
    QUuid uuid;
    uint16_t dongleId = 0;
    uint16_t networkId = 0;
    uint8_t channel = 0;
};
QByteArray donglesChanged(const QVector<Dongle>& dongles);

} // namespace tovra::test::peer
