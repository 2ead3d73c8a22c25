/*
 * Pulls single facts out of the simulator's messages. Each helper returns a neutral value when the
 * message is of another type.
 */
#include "PeerChecks.h"

#include "NamedValues.h"

using namespace tovra;

const fb::Node* nodeIn(const fb_message_ptr& message, const QUuid& id)
{
    // Also returns null when the message carries no node list. If several nodes share the id, the
    // first one wins.
    if (message.type() != fb::AnyMessage_NodesChanged || !message->message_as_NodesChanged()->nodes())
        return nullptr;
    for (const fb::Node* node : *message->message_as_NodesChanged()->nodes()) {
        if (uuidFromNodeId(node->node_id()) == id)
            return node;
    }
    return nullptr;
}

uint32_t completedId(const fb_message_ptr& message)
{
    // A completed request with id 0 cannot be told apart from any other message.
    return message.type() == fb::AnyMessage_RequestCompleted
               ? message->message_as_RequestCompleted()->request_id()
               : 0;
}

fb::ErrorType errorOf(const fb_message_ptr& message, uint32_t requestId)
{
    if (message.type() != fb::AnyMessage_Error || message->message_as_Error()->request_id() != requestId)
        return fb::ErrorType_NoError;
    return message->message_as_Error()->error();
}
