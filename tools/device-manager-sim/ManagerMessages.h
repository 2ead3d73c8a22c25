/*
 * Declares the builders of the messages the simulated device manager sends to its clients. Each
 * takes plain values or simulator state and returns a detached tagged flatbuffer, which
 * SimulatorConnection::send frames and writes. Replies to a client's request carry its requestId,
 * and most others, such as vmStateChanged, name the robot or group they concern.
 */
#pragma once

#include "Protocol.h"
#include "SimulatedRobot.h"

// Builders of the messages a device manager sends to its clients.
namespace tovra::sim::messages {

tagged_detached_flatbuffer handshake(const QUuid& managerId, bool localhostPeer, uint16_t wsPort,
                                     const QString& password);
// The robots as `viewer` sees them (its own lock reads Ready, another's
// Busy; one that is not present, Disconnected).
tagged_detached_flatbuffer nodesChanged(const QList<const SimulatedRobot*>& robots,
                                        const SimulatorConnection* viewer);
tagged_detached_flatbuffer requestCompleted(uint32_t requestId);
tagged_detached_flatbuffer error(uint32_t requestId, fb::ErrorType error);
tagged_detached_flatbuffer compilationSuccess(uint32_t requestId);
tagged_detached_flatbuffer saveBytecode(uint32_t requestId, const QUuid& robotId, const QString& bytecode);
// Answers with one fixed description whatever robotId names, and echoes both ids back.
tagged_detached_flatbuffer vmDescription(uint32_t requestId, const QUuid& robotId);
tagged_detached_flatbuffer vmStateChanged(const QUuid& robotId, fb::VMExecutionState state);
// Stamped with the current wall-clock time, as eventsEmitted is.
tagged_detached_flatbuffer variablesChanged(const QUuid& id, const VariableMap& variables);
tagged_detached_flatbuffer eventsEmitted(const QUuid& robotId, const EventMap& events);
tagged_detached_flatbuffer eventsDescriptions(const SimulatedGroup& group);
tagged_detached_flatbuffer scratchpad(const SimulatedGroup& group, const QUuid& scratchpadId);
tagged_detached_flatbuffer breakpointsSet(uint32_t requestId, const QVector<unsigned int>& lines);
tagged_detached_flatbuffer firmwareProgress(uint32_t requestId, const QUuid& robotId, double progress);
tagged_detached_flatbuffer donglesChanged(const QList<SimulatedDongle>& dongles);
tagged_detached_flatbuffer pairingResponse(uint32_t requestId, uint16_t networkId, uint8_t channel);
tagged_detached_flatbuffer ping();

} // namespace tovra::sim::messages
