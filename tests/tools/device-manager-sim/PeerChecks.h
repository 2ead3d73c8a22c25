#pragma once

#include "Protocol.h"
#include "fb_message_ptr.h"

#include <QUuid>

// Readers of the simulator's answers for the tests' checks.

// The robot of that id in a NodesChanged message; null when absent.
const tovra::fb::Node* nodeIn(const tovra::fb_message_ptr& message, const QUuid& id);
// The id of a RequestCompleted message; 0 for any other message.
uint32_t completedId(const tovra::fb_message_ptr& message);
// The error of an Error message for that request; NoError otherwise.
tovra::fb::ErrorType errorOf(const tovra::fb_message_ptr& message, uint32_t requestId);
