#pragma once

#include "Protocol.h"
#include "SimulatedRobot.h"

// The simulator's state as device-manager messages, written by the library's
// builders.
namespace tovra::sim::messages {

tagged_detached_flatbuffer handshake(const QUuid& managerId, bool localhostPeer, uint16_t wsPort,
                                     const QString& password);
// The robots as `viewer` sees them (its own lock reads Ready, another's
// Busy; one that is not present, Disconnected).
tagged_detached_flatbuffer nodesChanged(const QList<const SimulatedRobot*>& robots,
                                        const SimulatorConnection* viewer);
tagged_detached_flatbuffer vmDescription(uint32_t requestId, const QUuid& robotId);
// Values and events as of now.
tagged_detached_flatbuffer variablesChanged(const QUuid& id, const VariableMap& variables);
tagged_detached_flatbuffer eventsEmitted(const QUuid& robotId, const EventMap& events);
tagged_detached_flatbuffer eventsDescriptions(const SimulatedGroup& group);
tagged_detached_flatbuffer scratchpad(const SimulatedGroup& group, const QUuid& scratchpadId);

} // namespace tovra::sim::messages
