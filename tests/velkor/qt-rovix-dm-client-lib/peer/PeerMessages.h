#pragma once

#include "ManagerMessages.h"
#include "Protocol.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVector>
#include <vector>

// What the peer sends: the library's device-manager messages, and the few
// malformed ones no device manager should send.
namespace tovra::test::peer {

using namespace messages::manager;

// A finished message as the bytes of one frame's payload.
QByteArray payload(const tagged_detached_flatbuffer& message);

// A root that names the type but carries no member table.
QByteArray withoutTable(fb::AnyMessage type);

// Values as the bytes a peer chose, which need not be what the library's
// encoder would write.
struct RawValue
{
    QString name;
    std::vector<uint8_t> bytes;
};
QByteArray variablesChangedRaw(const QUuid& id, const QVector<RawValue>& values);
QByteArray eventsEmittedRaw(const QUuid& id, const QVector<RawValue>& values);

} // namespace tovra::test::peer
