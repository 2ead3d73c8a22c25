/*
 * A PeerReply pairs a builder function, which turns a received frame into payloads, with a delay.
 * The factories supply the standard answer, completion, an error, silence or a custom builder.
 * DeviceManagerPeer::answer calls answer() and sends each payload after delayMs.
 */
#include "PeerReply.h"

#include "PeerMessages.h"

namespace tovra::test {

PeerReply PeerReply::standard()
{
    return PeerReply(&standardAnswer);
}

PeerReply PeerReply::complete()
{
    return PeerReply([](const ReceivedFrame& f) {
        // The request id is echoed so the client can match the reply to its request; it is 0 for a
        // frame without one.
        return QByteArrayList{peer::payload(peer::requestCompleted(f.requestId))};
    });
}

PeerReply PeerReply::error(uint32_t code)
{
    return PeerReply([code](const ReceivedFrame& f) {
        // The code is cast to fb::ErrorType without a range check.
        return QByteArrayList{peer::payload(peer::error(f.requestId, fb::ErrorType(code)))};
    });
}

PeerReply PeerReply::none()
{
    return PeerReply([](const ReceivedFrame&) { return QByteArrayList(); });
}

PeerReply PeerReply::custom(Builder builder)
{
    return PeerReply(std::move(builder));
}

PeerReply PeerReply::delayed(int ms) const
{
    // The copy keeps the same builder; the original reply is left unchanged.
    PeerReply later = *this;
    later.m_delayMs = ms;
    return later;
}

QByteArrayList PeerReply::answer(const ReceivedFrame& frame) const
{
    // An empty builder, as custom can be given, answers with no payloads.
    return m_builder ? m_builder(frame) : QByteArrayList();
}

QByteArrayList standardAnswer(const ReceivedFrame& frame)
{
    switch (frame.type) {
    case fb::AnyMessage_ConnectionHandshake:
    case fb::AnyMessage_EnableRovix2PairingMode:
    case fb::AnyMessage_NONE:
        // The peer answers handshakes itself; pairing mode and frames without a type get nothing.
        return {};
    case fb::AnyMessage_CompileAndLoadCodeOnVM:
        return {peer::payload(peer::compilationSuccess(frame.requestId, 10, 2, 100, 20))};
    case fb::AnyMessage_CompileAndSave:
        return {peer::payload(peer::saveBytecode(frame.requestId, frame.nodeId, "bytecode"))};
    case fb::AnyMessage_RequestNodeVelkorVMDescription:
        return {peer::payload(peer::vmDescription(frame.requestId, frame.nodeId, {}))};
    case fb::AnyMessage_SetBreakpoints: {
        QVector<unsigned int> lines;
        // `as` gives null when the frame was not unpacked as SetBreakpoints, and then an empty
        // line list is sent.
        if (const auto* t = frame.as<fb::SetBreakpointsT>()) {
            for (const auto& b : t->breakpoints)
                lines.append(b ? b->line : 0);
        }
        return {peer::payload(peer::breakpointsResponse(frame.requestId, lines))};
    }
    case fb::AnyMessage_Rovix2WirelessDonglePairingRequest: {
        const auto* t = frame.as<fb::Rovix2WirelessDonglePairingRequestT>();
        // A missing table answers with network id and channel 0.
        return {
            peer::payload(peer::pairingResponse(frame.requestId, t ? t->network_id : 0, t ? t->channel : 0))};
    }
    default:
        return {peer::payload(peer::requestCompleted(frame.requestId))};
    }
}

} // namespace tovra::test
