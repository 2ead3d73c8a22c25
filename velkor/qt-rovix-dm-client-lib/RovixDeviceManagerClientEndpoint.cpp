#include "RovixDeviceManagerClientEndpoint.h"

#include "ClientLogging.h"
#include "ClientMessages.h"
#include "DispatchScope.h"
#include "Frame.h"
#include "LocalAddress.h"

#include <QTcpSocket>
#include <QTimerEvent>
#include <utility>

namespace tovra {

RovixDeviceManagerClientEndpoint::RovixDeviceManagerClientEndpoint(QTcpSocket* socket, QString hostName,
                                                                   QObject* parent)
    : QObject(parent), m_socket(socket), m_reader(socket, std::make_shared<UnfinishedFrameBudget>()),
      m_frameTimer(new QTimer(this)), m_hostName(std::move(hostName)), m_healthTimer(new QTimer(this))
{
    m_socket->setParent(this);
    // The socket takes at most one block from the system at a time, into
    // memory it reuses: during a burst it would otherwise copy megabytes at
    // once into fresh memory, which stalls the thread for tens of
    // milliseconds.
    m_socket->setReadBufferSize(FrameReader::kBlockBytes);
    connect(m_socket, &QTcpSocket::readyRead, this, &RovixDeviceManagerClientEndpoint::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this,
            &RovixDeviceManagerClientEndpoint::onSocketDisconnected);
    connect(m_socket, &QTcpSocket::connected, this, &RovixDeviceManagerClientEndpoint::onConnected);
    // Queued: a peer closing the connection reports an error just before
    // `disconnected`, and listeners must learn of the loss before the
    // requests end. Errors without a disconnection still end them.
    connect(m_socket, &QTcpSocket::errorOccurred, this, &RovixDeviceManagerClientEndpoint::cancelAllRequests,
            Qt::QueuedConnection);
    m_reader.setOnGaveWay([this](size_t held, size_t bound) { onFrameGaveWay(held, bound); });
    m_frameTimer->setSingleShot(true);
    connect(m_frameTimer, &QTimer::timeout, this, &RovixDeviceManagerClientEndpoint::onFrameDeadline);
    m_healthTimer->start(kDefaultHealthCheckIntervalMs);
    connect(m_healthTimer, &QTimer::timeout, this, &RovixDeviceManagerClientEndpoint::checkSocketHealth);
    connect(this, &RovixDeviceManagerClientEndpoint::nodeAdded, this,
            &RovixDeviceManagerClientEndpoint::nodesChanged);
    connect(this, &RovixDeviceManagerClientEndpoint::nodeRemoved, this,
            &RovixDeviceManagerClientEndpoint::nodesChanged);
}

RovixDeviceManagerClientEndpoint::~RovixDeviceManagerClientEndpoint()
{
    // The socket goes with us; its last signals must not reach a half
    // destroyed endpoint.
    if (m_socket)
        m_socket->disconnect(this);
    cancelAllRequests();
}

void RovixDeviceManagerClientEndpoint::onSocketDisconnected()
{
    // What is still buffered belongs to a connection that is over: read
    // now, a robot list would bring its robots back into an endpoint that
    // nobody lists any more.
    m_closed = true;
    m_readTimer.stop();
    m_frameTimer->stop();
    m_healthTimer->stop();
    // A frame that will never be whole gives its room back to the other
    // connections, even while robots of this one are still held.
    m_reader.discard();
    if (m_handshakeTimer)
        m_handshakeTimer->stop();
    emit disconnected();
    cancelAllRequests();
    // Robots hold their endpoint, and the endpoint its robots: a lost
    // connection lets go of them, or neither would ever be freed. Listeners
    // of `disconnected` still saw every robot.
    releaseNodes();
}

void RovixDeviceManagerClientEndpoint::close()
{
    if (m_closed)
        return;
    // A connected socket reports its disconnection from inside abort().
    if (m_socket)
        m_socket->abort();
    if (!m_closed)
        onSocketDisconnected();
}

void RovixDeviceManagerClientEndpoint::setHandshakeDeadline(int deadlineMs)
{
    if (m_handshakeCompleted || m_closed)
        return;
    if (!m_handshakeTimer) {
        m_handshakeTimer = new QTimer(this);
        m_handshakeTimer->setSingleShot(true);
        connect(m_handshakeTimer, &QTimer::timeout, this,
                &RovixDeviceManagerClientEndpoint::onHandshakeDeadline);
    }
    m_handshakeTimer->start(deadlineMs);
}

void RovixDeviceManagerClientEndpoint::onHandshakeDeadline()
{
    if (m_handshakeCompleted || m_closed)
        return;
    qCWarning(lcDmClientConnection).noquote()
        << QStringLiteral("No handshake from %1 in time; connection closed").arg(m_hostName);
    close();
    emit handshakeTimedOut();
}

void RovixDeviceManagerClientEndpoint::onFrameDeadline()
{
    if (m_closed || !m_reader.isMidFrame())
        return;
    qCWarning(lcDmClientConnection).noquote()
        << QStringLiteral("A frame from %1 did not arrive whole within %2 ms; connection closed")
               .arg(m_hostName)
               .arg(m_frameDeadlineMs);
    close();
}

void RovixDeviceManagerClientEndpoint::onFrameGaveWay(size_t held, size_t bound)
{
    if (m_closed || m_frameGaveWay)
        return;
    m_frameGaveWay = true;
    qCWarning(lcDmClientLimits).noquote()
        << QStringLiteral("Frames not yet whole of all connections would take more than %1 bytes; "
                          "connection to %2, which held the most of them (%3 bytes), dropped")
               .arg(bound)
               .arg(m_hostName)
               .arg(held);
    // Told from inside another connection's read: that one goes on with its
    // frame before this one's listeners learn of the loss.
    QMetaObject::invokeMethod(this, &RovixDeviceManagerClientEndpoint::close, Qt::QueuedConnection);
}

void RovixDeviceManagerClientEndpoint::setFrameBudget(std::shared_ptr<UnfinishedFrameBudget> budget)
{
    m_reader.setBudget(std::move(budget));
}

void RovixDeviceManagerClientEndpoint::setPassword(const QByteArray& password)
{
    m_password = password;
    emit passwordChanged();
}

QHostAddress RovixDeviceManagerClientEndpoint::peerAddress() const
{
    return m_socket ? m_socket->peerAddress() : QHostAddress();
}

QUrl RovixDeviceManagerClientEndpoint::websocketConnectionUrl() const
{
    if (m_websocketPort == 0)
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(peerAddress().toString());
    url.setPort(m_websocketPort);
    return url;
}

QUrl RovixDeviceManagerClientEndpoint::tcpConnectionUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("tcp"));
    url.setHost(peerAddress().toString());
    if (m_socket)
        url.setPort(m_socket->peerPort());
    return url;
}

void RovixDeviceManagerClientEndpoint::setHealthCheckIntervals(int checkIntervalMs, int silenceLimitMs)
{
    m_silenceLimitMs = silenceLimitMs;
    m_healthTimer->start(checkIntervalMs);
}

void RovixDeviceManagerClientEndpoint::onReadyRead()
{
    if (m_closed)
        return;
    // While the reading timer runs, data that arrives waits for it: reading
    // here as well would handle two messages per pass, and every further
    // readyRead of a burst would add another message to each pass.
    if (m_readTimer.isActive())
        return;
    readOneMessage();
}

void RovixDeviceManagerClientEndpoint::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_readTimer.timerId())
        return QObject::timerEvent(event);
    // A timer started while the event loop dispatches may fire later in that
    // same pass; the message after the one that started it waits for the
    // next pass, behind whatever its handlers posted.
    if (std::exchange(m_readTimerJustStarted, false))
        return;
    readOneMessage();
}

void RovixDeviceManagerClientEndpoint::readOneMessage()
{
    if (!m_socket || m_closed) {
        m_readTimer.stop();
        return;
    }
    fb_message_ptr msg;
    const FrameReader::Status status = m_reader.readNext(msg);
    // A frame that has begun must be whole in time; its bytes come from a
    // peer that may never send the rest.
    if (!m_reader.isMidFrame())
        m_frameTimer->stop();
    else if (!m_frameTimer->isActive())
        m_frameTimer->start(m_frameDeadlineMs);
    switch (status) {
    case FrameReader::Status::NeedMore:
        m_readTimer.stop();
        return;
    case FrameReader::Status::Oversized:
        qCWarning(lcDmClientConnection).noquote()
            << QStringLiteral("Frame of %1 bytes exceeds the limit of %2 bytes; "
                              "connection to %3 dropped")
                   .arg(*m_reader.pendingLength())
                   .arg(frame::kMaxPayloadSize)
                   .arg(m_hostName);
        close();
        return;
    case FrameReader::Status::Refused:
        if (m_frameGaveWay) {
            close();
            return;
        }
        // This connection held the most of the frames not yet whole.
        qCWarning(lcDmClientLimits).noquote()
            << QStringLiteral("Frames not yet whole of all connections would take more than %1 bytes; "
                              "connection to %2 dropped")
                   .arg(m_reader.budgetBound())
                   .arg(m_hostName);
        close();
        return;
    case FrameReader::Status::Invalid:
        qCWarning(lcDmClientConnection) << "Invalid incomming message";
        break;
    case FrameReader::Status::Message: {
        const detail::DispatchScope dispatch([this] { keepReadingDuringWait(); });
        handleIncommingMessage(msg);
        break;
    }
    }
    if (m_closed)
        return;
    // One message per pass: the rest of a burst waits for the next pass, so
    // the user interface keeps running in between. A zero timer fires once
    // per pass, after the events posted before it, and unlike a posted call
    // it does not wake the event loop through the system on every message.
    // A slot that ran the event loop inside the dispatch may have started it
    // already.
    if (!m_readTimer.isActive()) {
        m_readTimerJustStarted = true;
        m_readTimer.start(0, this);
    }
}

void RovixDeviceManagerClientEndpoint::keepReadingDuringWait()
{
    if (m_closed)
        return;
    // The reading timer does not fire again while its own tick runs, and a
    // readyRead is not emitted again inside its own slot: a fresh timer
    // reads one message per pass of the wait's event loop.
    m_readTimer.stop();
    m_readTimerJustStarted = false;
    m_readTimer.start(0, this);
}

void RovixDeviceManagerClientEndpoint::onConnected()
{
    m_reader.setPeerOnThisComputer(m_socket && isAddressOfThisComputer(m_socket->peerAddress()));
    write(messages::connectionHandshake(m_password));
}

void RovixDeviceManagerClientEndpoint::cancelAllRequests()
{
    // Taken out first: a slot woken by a cancellation may file new requests,
    // which belong to the connection's future, not to this walk.
    auto pending = std::exchange(m_pendingRequests, {});
    for (auto& entry : pending)
        entry.second->cancel();
}

void RovixDeviceManagerClientEndpoint::checkSocketHealth()
{
    if (m_lastMessage.isValid() && m_lastMessage.elapsed() > m_silenceLimitMs)
        qCWarning(lcDmClientConnection) << "Connection timed out";
}

void RovixDeviceManagerClientEndpoint::write(const flatbuffers::DetachedBuffer& buffer)
{
    if (!m_socket || m_closed)
        return;
    m_socket->write(frame::header(uint32_t(buffer.size())));
    m_socket->write(reinterpret_cast<const char*>(buffer.data()), qint64(buffer.size()));
    m_socket->flush();
}

void RovixDeviceManagerClientEndpoint::write(const tagged_detached_flatbuffer& buffer)
{
    write(buffer.buffer);
}

std::shared_ptr<detail::RequestDataBase> RovixDeviceManagerClientEndpoint::get_request(uint32_t id)
{
    const auto it = m_pendingRequests.find(id);
    if (it == m_pendingRequests.end())
        return nullptr;
    auto request = std::move(it->second);
    m_pendingRequests.erase(it);
    return request;
}

template <typename T> BasicRequest<T> RovixDeviceManagerClientEndpoint::prepare_request()
{
    // An id still pending is drawn again, so an answer always reaches the
    // request it was meant for and no request is pushed out of the table.
    BasicRequest<T> request = BasicRequest<T>::create();
    while (m_pendingRequests.count(request.id()))
        request = BasicRequest<T>::create();
    m_pendingRequests.emplace(request.id(), request.data());
    // No answer can come on a connection that is over; the request ends
    // from the event loop, once its caller had the chance to watch it.
    if (m_closed)
        QMetaObject::invokeMethod(this, &RovixDeviceManagerClientEndpoint::cancelAllRequests,
                                  Qt::QueuedConnection);
    return request;
}

template <typename T, typename Build> BasicRequest<T> RovixDeviceManagerClientEndpoint::send(Build build)
{
    BasicRequest<T> request = prepare_request<T>();
    write(build(request.id()));
    return request;
}

Request RovixDeviceManagerClientEndpoint::requestDeviceManagerShutdown()
{
    return send<SimpleRequestResult>([](uint32_t id) { return messages::deviceManagerShutdownRequest(id); });
}

Request RovixDeviceManagerClientEndpoint::renameNode(const QUuid& nodeId, const QString& name)
{
    return send<SimpleRequestResult>([&](uint32_t id) { return messages::renameNode(id, nodeId, name); });
}

Request RovixDeviceManagerClientEndpoint::setNodeExecutionState(const QUuid& nodeId,
                                                                fb::VMExecutionStateCommand command)
{
    return send<SimpleRequestResult>(
        [&](uint32_t id) { return messages::setVMExecutionState(id, nodeId, command); });
}

BreakpointsRequest RovixDeviceManagerClientEndpoint::setNodeBreakPoints(const QUuid& nodeId,
                                                                        const QVector<unsigned int>& lines)
{
    return send<SetBreakpointRequestResult>(
        [&](uint32_t id) { return messages::setBreakpoints(id, nodeId, lines); });
}

Request RovixDeviceManagerClientEndpoint::lock(const QUuid& nodeId)
{
    return send<SimpleRequestResult>([&](uint32_t id) { return messages::lockNode(id, nodeId); });
}

Request RovixDeviceManagerClientEndpoint::unlock(const QUuid& nodeId)
{
    return send<SimpleRequestResult>([&](uint32_t id) { return messages::unlockNode(id, nodeId); });
}

CompilationRequest RovixDeviceManagerClientEndpoint::send_code(const QUuid& nodeId, const QByteArray& code,
                                                               fb::ProgrammingLanguage language,
                                                               fb::CompilationOptions options)
{
    return send<CompilationResult>(
        [&](uint32_t id) { return messages::compileAndLoadCodeOnVM(id, nodeId, code, language, options); });
}

CompilationRequest RovixDeviceManagerClientEndpoint::save_code(const QUuid& nodeId, const QByteArray& code,
                                                               fb::ProgrammingLanguage language,
                                                               fb::CompilationOptions options)
{
    return send<CompilationResult>(
        [&](uint32_t id) { return messages::compileAndSave(id, nodeId, code, language, options); });
}

Request RovixDeviceManagerClientEndpoint::send_kesh(const QUuid& groupId, const QByteArray& document)
{
    return send<SimpleRequestResult>([&](uint32_t id) {
        return messages::compileAndLoadCodeOnVM(id, groupId, document, fb::ProgrammingLanguage_Kesh,
                                                fb::CompilationOptions_NoOption);
    });
}

Request RovixDeviceManagerClientEndpoint::set_watch_flags(const QUuid& nodeId, int flags)
{
    return send<SimpleRequestResult>([&](uint32_t id) { return messages::watchNode(id, nodeId, flags); });
}

VelkorVMDescriptionRequest RovixDeviceManagerClientEndpoint::fetchVelkorVMDescription(const QUuid& nodeId)
{
    return send<VelkorVMDescriptionRequestResult>(
        [&](uint32_t id) { return messages::requestNodeVelkorVMDescription(id, nodeId); });
}

Request RovixDeviceManagerClientEndpoint::setVariables(const QUuid& nodeId, const VariableMap& variables)
{
    return send<SimpleRequestResult>(
        [&](uint32_t id) { return messages::setVariables(id, nodeId, variables); });
}

Request RovixDeviceManagerClientEndpoint::setNodeVariables(const QUuid& nodeId, const VariableMap& variables)
{
    return setVariables(nodeId, variables);
}

Request RovixDeviceManagerClientEndpoint::setGroupVariables(const QUuid& groupId,
                                                            const VariableMap& variables)
{
    return setVariables(groupId, variables);
}

Request RovixDeviceManagerClientEndpoint::setNodeEventsTable(const QUuid& nodeId,
                                                             const QVector<EventDescription>& events)
{
    return send<SimpleRequestResult>(
        [&](uint32_t id) { return messages::registerEvents(id, nodeId, events); });
}

Request RovixDeviceManagerClientEndpoint::emitNodeEvents(const QUuid& nodeId, const EventMap& events)
{
    return send<SimpleRequestResult>([&](uint32_t id) { return messages::sendEvents(id, nodeId, events); });
}

Request RovixDeviceManagerClientEndpoint::setScratchPad(const QUuid& scratchpadId, const QByteArray& data,
                                                        fb::ProgrammingLanguage language)
{
    return send<SimpleRequestResult>(
        [&](uint32_t id) { return messages::scratchpadUpdate(id, scratchpadId, data, language); });
}

Request RovixDeviceManagerClientEndpoint::upgradeFirmware(const QUuid& nodeId)
{
    return send<SimpleRequestResult>(
        [&](uint32_t id) { return messages::firmwareUpgradeRequest(id, nodeId); });
}

Request RovixDeviceManagerClientEndpoint::enableWirelessPairingMode()
{
    // The message carries no id: the request ends only with the connection.
    return send<SimpleRequestResult>([](uint32_t) { return messages::enableRovix2PairingMode(true); });
}

Request RovixDeviceManagerClientEndpoint::disableWirelessPairingMode()
{
    return send<SimpleRequestResult>([](uint32_t) { return messages::enableRovix2PairingMode(false); });
}

Rovix2WirelessDonglePairingRequest
RovixDeviceManagerClientEndpoint::pairRovix2Wireless(const QUuid& dongleId, const QUuid& nodeId,
                                                     unsigned short networkId, unsigned char channel)
{
    return send<Rovix2WirelessDonglePairingResult>([&](uint32_t id) {
        return messages::rovix2WirelessDonglePairingRequest(id, dongleId, nodeId, networkId, channel);
    });
}

} // namespace tovra
