// Dispatch of received messages: answers to requests and the handshake here,
// robot, group and dongle reports in handleRegistryMessage.
#include "ClientLogging.h"
#include "LocalAddress.h"
#include "RovixDeviceManagerClientEndpoint.h"

namespace tovra {

// Routes each received message by its union type. Request answers go to finishRequest or
// failRequest, the handshake goes to onHandshakeReply, and robot, group and dongle reports go to
// handleRegistryMessage. Any other type is passed on unchanged through onMessage.
void RovixDeviceManagerClientEndpoint::handleIncommingMessage(const fb_message_ptr& msg)
{
    const fb::AnyMessage type = msg.type();
    qCDebug(lcDmClientConnection).noquote()
        << "RovixDeviceManagerClientEndpoint::handleIncommingMessage" << fb::EnumNameAnyMessage(type);
    // Restarted for every message, whatever its type, so m_lastMessage measures the time since
    // anything at all arrived from the peer.
    m_lastMessage.start();

    switch (type) {
    case fb::AnyMessage_ConnectionHandshake:
        // A message whose payload does not read as a handshake is dropped, and the handshake is
        // not marked done.
        if (const auto* reply = msg->message_as_ConnectionHandshake())
            onHandshakeReply(reply);
        break;
    case fb::AnyMessage_NodeVelkorVMDescription:
        // The lambda runs only when a pending request of that id exists and waits for this result
        // type. The reply table is unpacked into its object form first.
        finishRequest<VelkorVMDescriptionRequestResult>(msg->message_as_NodeVelkorVMDescription(),
                                                        [](const fb::NodeVelkorVMDescription* reply) {
                                                            fb::NodeVelkorVMDescriptionT unpacked;
                                                            reply->UnPackTo(&unpacked);
                                                            return VelkorVMDescriptionRequestResult(unpacked);
                                                        });
        break;
    case fb::AnyMessage_RequestCompleted:
        finishRequest<SimpleRequestResult>(msg->message_as_RequestCompleted(),
                                           [](const fb::RequestCompleted*) { return SimpleRequestResult(); });
        break;
    case fb::AnyMessage_Error:
        // An Error answer fails whatever request has its id, whatever result type that request
        // waits for.
        failRequest(msg->message_as_Error());
        break;
    case fb::AnyMessage_CompilationResultFailure:
        finishRequest<CompilationResult>(
            msg->message_as_CompilationResultFailure(), [](const fb::CompilationResultFailure* reply) {
                return CompilationResult::failure(
                    {toQString(reply->message()), reply->character(), reply->line(), reply->column()});
            });
        break;
    case fb::AnyMessage_CompilationResultSuccess:
        finishRequest<CompilationResult>(
            msg->message_as_CompilationResultSuccess(), [](const fb::CompilationResultSuccess* reply) {
                return CompilationResult::successful(reply->bytecode_size(), reply->variables_size(),
                                                     reply->bytecode_total_size(),
                                                     reply->variables_total_size());
            });
        break;
    case fb::AnyMessage_SetBreakpointsResponse:
        finishRequest<SetBreakpointRequestResult>(msg->message_as_SetBreakpointsResponse(),
                                                  [](const fb::SetBreakpointsResponse* reply) {
                                                      fb::SetBreakpointsResponseT unpacked;
                                                      reply->UnPackTo(&unpacked);
                                                      QVector<uint> lines;
                                                      // Null entries of the unpacked list are skipped, so
                                                      // the result can hold fewer lines than the reply
                                                      // listed. For example, breakpoints [3, null, 7] give
                                                      // lines {3, 7}.
                                                      for (const auto& breakpoint : unpacked.breakpoints) {
                                                          if (breakpoint)
                                                              lines.append(breakpoint->line);
                                                      }
                                                      return SetBreakpointRequestResult(lines);
                                                  });
        break;
    case fb::AnyMessage_Rovix2WirelessDonglePairingResponse:
        finishRequest<Rovix2WirelessDonglePairingResult>(
            msg->message_as_Rovix2WirelessDonglePairingResponse(),
            [](const fb::Rovix2WirelessDonglePairingResponse* reply) {
                return Rovix2WirelessDonglePairingResult(reply->network_id(), reply->channel());
            });
        break;
    case fb::AnyMessage_SaveBytecode:
        // SaveBytecode both answers a request and carries bytecode for a robot, so it has its own
        // handler rather than finishRequest.
        onSaveBytecode(msg);
        break;
    // These are reports, not answers; none of them ends a request.
    case fb::AnyMessage_NodesChanged:
    case fb::AnyMessage_VariablesChanged:
    case fb::AnyMessage_EventsDescriptionsChanged:
    case fb::AnyMessage_EventsEmitted:
    case fb::AnyMessage_VMExecutionStateChanged:
    case fb::AnyMessage_ScratchpadUpdate:
    case fb::AnyMessage_FirmwareUpgradeStatus:
    case fb::AnyMessage_Rovix2WirelessDonglesChanged:
        handleRegistryMessage(msg);
        break;
    default:
        emit onMessage(msg);
        break;
    }
}

// Every field is stored before passwordChanged and then handshakeCompleted are emitted, so slots
// of either signal already see the new id, port and password.
void RovixDeviceManagerClientEndpoint::onHandshakeReply(const fb::ConnectionHandshake* reply)
{
    m_handshakeCompleted = true;
    // The timer, if one exists, is stopped so it cannot fire once the reply is in.
    if (m_handshakeTimer)
        m_handshakeTimer->stop();
    // Any peer can claim to run here; only one whose address is one of
    // this computer's is believed.
    m_localhostPeer = reply->localhost_peer() && isAddressOfThisComputer(peerAddress());
    m_managerId = uuidFromNodeId(reply->uuid());
    // A device manager that names no port here may have named one in its
    // DNS-SD record already: that one stays.
    if (reply->ws_port() != 0)
        m_websocketPort = reply->ws_port();
    // An absent password becomes an empty array. The size is passed explicitly, so bytes after an
    // embedded zero are kept too.
    m_password = reply->password() ? QByteArray(reply->password()->c_str(), int(reply->password()->size()))
                                   : QByteArray();
    // Emitted on every handshake, even when the password equals the previous one.
    emit passwordChanged();
    emit handshakeCompleted(m_managerId);
}

// Completes the pending request named by request_id with makeResult(reply), but only if that
// request expects a T. A null reply or an id with no pending request is ignored.
template <typename T, typename Table, typename MakeResult>
void RovixDeviceManagerClientEndpoint::finishRequest(const Table* reply, MakeResult makeResult)
{
    if (!reply)
        return;
    const std::shared_ptr<detail::RequestDataBase> request = get_request(reply->request_id());
    if (!request)
        return;
    // request_cast yields null when the request waits for another result type, for example a
    // RequestCompleted answer to a compilation request.
    if (auto* typed = detail::request_cast<T>(request.get())) {
        typed->setResult(makeResult(reply));
        return;
    }
    // An answer of another kind can never complete this request, and it has
    // left the table, so no later answer or disconnection would end it.
    request->cancel();
}

// Stores the reply's error code on the request of that id. A null reply or an unknown id changes
// nothing.
void RovixDeviceManagerClientEndpoint::failRequest(const fb::Error* reply)
{
    if (!reply)
        return;
    if (const auto request = get_request(reply->request_id()))
        request->setError(Error(Error::E(reply->error())));
}

void RovixDeviceManagerClientEndpoint::onSaveBytecode(const fb_message_ptr& msg)
{
    const auto* reply = msg->message_as_SaveBytecode();
    if (!reply)
        return;
    const std::shared_ptr<detail::RequestDataBase> request = get_request(reply->request_id());
    // Bytecode whose request id matches no pending request is dropped entirely, so it is not
    // emitted for its robot either.
    if (!request)
        return;
    // The registry makes the robot named in the message emit ReadyBytecode with the text.
    handleRegistryMessage(msg);
    // The bytecode is the answer; the request itself holds no result for it.
    request->cancel();
}

} // namespace tovra
