/*
 * Turns one received payload into a ReceivedFrame: it verifies the bytes as a Message, unpacks the
 * object form and reads the request id and node_id straight from the member table by vtable slot.
 * Switches over the message type decide which of the two fields a message has. A payload that
 * fails verification keeps only its bytes, with valid false.
 */
#include "ReceivedFrame.h"

#include "Frame.h"
#include "Protocol.h"

#include <set>

namespace tovra::test {

namespace {

// In FlatBuffers, field 0 sits at vtable offset 4 and field 1 at 6; the request id is field 0
// wherever a message has one.
constexpr flatbuffers::voffset_t kRequestIdSlot = 4;

// The types listed here have no request id; every other type does.
bool hasRequestId(fb::AnyMessage type)
{
    switch (type) {
    case fb::AnyMessage_NONE:
    case fb::AnyMessage_ConnectionHandshake:
    case fb::AnyMessage_RequestListOfNodes:
    case fb::AnyMessage_NodesChanged:
    case fb::AnyMessage_VariablesChanged:
    case fb::AnyMessage_EventsDescriptionsChanged:
    case fb::AnyMessage_EventsEmitted:
    case fb::AnyMessage_VMExecutionStateChanged:
    case fb::AnyMessage_Ping:
    case fb::AnyMessage_EnableRovix2PairingMode:
    case fb::AnyMessage_Rovix2WirelessDonglesChanged:
        return false;
    default:
        return true;
    }
}

// Where the table keeps `node_id`, 0 when it has none.
flatbuffers::voffset_t nodeIdSlot(fb::AnyMessage type)
{
    switch (type) {
    case fb::AnyMessage_ScratchpadUpdate:
        return fb::ScratchpadUpdate::VT_NODE_ID;
    case fb::AnyMessage_Rovix2WirelessDonglePairingRequest:
        return fb::Rovix2WirelessDonglePairingRequest::VT_NODE_ID;
    case fb::AnyMessage_VariablesChanged:
    case fb::AnyMessage_EventsEmitted:
    case fb::AnyMessage_VMExecutionStateChanged:
        // These messages have no request id, so node_id is field 0, at slot 4.
        return 4;
    default:
        // In the remaining messages with a request id, node_id is field 1, at slot 6, except in
        // the listed types, which have no node_id and give 0.
        return hasRequestId(type) && type != fb::AnyMessage_DeviceManagerShutdownRequest &&
                       type != fb::AnyMessage_RequestCompleted && type != fb::AnyMessage_Error &&
                       type != fb::AnyMessage_CompilationResultFailure &&
                       type != fb::AnyMessage_CompilationResultSuccess &&
                       type != fb::AnyMessage_SetBreakpointsResponse &&
                       type != fb::AnyMessage_Rovix2WirelessDonglePairingResponse
                   ? 6
                   : 0;
    }
}

} // namespace

ReceivedFrame ReceivedFrame::parse(const QByteArray& payload)
{
    ReceivedFrame frame;
    frame.payload = payload;
    const auto* data = reinterpret_cast<const uint8_t*>(frame.payload.constData());
    // Verification comes first because the getters below do not check bounds.
    frame.valid = frame::verifyMessage(data, size_t(frame.payload.size()));
    if (!frame.valid)
        return frame;
    const fb::Message* root = fb::GetMessage(data);
    frame.type = root->message_type();
    // The object form is shared, so copies of the frame do not unpack it again.
    frame.decoded = std::shared_ptr<const fb::MessageT>(root->UnPack());
    const auto* table = static_cast<const flatbuffers::Table*>(root->message());
    // A root that names a type but has no table, as withoutTable builds, keeps its type and
    // decoded form with request id 0 and no node id.
    if (!table)
        return frame;
    if (hasRequestId(frame.type))
        frame.requestId = table->GetField<uint32_t>(kRequestIdSlot, 0);
    if (const flatbuffers::voffset_t slot = nodeIdSlot(frame.type))
        frame.nodeId = uuidFromNodeId(table->GetPointer<const fb::NodeId*>(slot));
    return frame;
}

} // namespace tovra::test
