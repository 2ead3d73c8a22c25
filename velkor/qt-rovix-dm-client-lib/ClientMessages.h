#pragma once

#include "EventDescription.h"
#include "Protocol.h"
#include "RovixVariable.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVector>

// Builders of every message that the client sends. Each uses a fresh builder
// and writes a scalar only when it differs from the schema's default.
namespace tovra::messages {

// The password, when not empty, is sent up to its first zero byte.
tagged_detached_flatbuffer connectionHandshake(const QByteArray& password);
tagged_detached_flatbuffer deviceManagerShutdownRequest(uint32_t requestId);
tagged_detached_flatbuffer renameNode(uint32_t requestId, const QUuid& nodeId, const QString& name);
tagged_detached_flatbuffer setVMExecutionState(uint32_t requestId, const QUuid& nodeId,
                                               fb::VMExecutionStateCommand command);
tagged_detached_flatbuffer setBreakpoints(uint32_t requestId, const QUuid& nodeId,
                                          const QVector<unsigned int>& lines);
tagged_detached_flatbuffer lockNode(uint32_t requestId, const QUuid& nodeId);
tagged_detached_flatbuffer unlockNode(uint32_t requestId, const QUuid& nodeId);
tagged_detached_flatbuffer compileAndLoadCodeOnVM(uint32_t requestId, const QUuid& nodeId,
                                                  const QByteArray& program, fb::ProgrammingLanguage language,
                                                  fb::CompilationOptions options);
tagged_detached_flatbuffer compileAndSave(uint32_t requestId, const QUuid& nodeId, const QByteArray& program,
                                          fb::ProgrammingLanguage language, fb::CompilationOptions options);
tagged_detached_flatbuffer watchNode(uint32_t requestId, const QUuid& nodeId, int flags);
tagged_detached_flatbuffer requestNodeVelkorVMDescription(uint32_t requestId, const QUuid& nodeId);
tagged_detached_flatbuffer setVariables(uint32_t requestId, const QUuid& nodeId,
                                        const VariableMap& variables);
tagged_detached_flatbuffer registerEvents(uint32_t requestId, const QUuid& nodeId,
                                          const QVector<EventDescription>& events);
tagged_detached_flatbuffer sendEvents(uint32_t requestId, const QUuid& nodeId, const EventMap& events);
// The text is the data up to its first zero byte; the id names both the
// scratchpad and its robot.
tagged_detached_flatbuffer scratchpadUpdate(uint32_t requestId, const QUuid& id, const QByteArray& data,
                                            fb::ProgrammingLanguage language);
tagged_detached_flatbuffer firmwareUpgradeRequest(uint32_t requestId, const QUuid& nodeId);
tagged_detached_flatbuffer enableRovix2PairingMode(bool enable);
tagged_detached_flatbuffer rovix2WirelessDonglePairingRequest(uint32_t requestId, const QUuid& dongleId,
                                                              const QUuid& nodeId, uint16_t networkId,
                                                              uint8_t channel);

} // namespace tovra::messages
