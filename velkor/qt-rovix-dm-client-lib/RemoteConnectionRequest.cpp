#include "RemoteConnectionRequest.h"

#include "ClientLogging.h"
#include "RovixDeviceManagerClient.h"
#include "RovixDeviceManagerClientEndpoint.h"

#include <QTcpSocket>
#include <utility>

namespace tovra {

namespace {

void deleteFromEventLoop(QObject* object)
{
    object->deleteLater();
}

} // namespace

RemoteConnectionRequest::RemoteConnectionRequest(RovixDeviceManagerClient* client, const QString& host,
                                                 unsigned short port, QByteArray password, QObject* parent)
    : QObject(parent), m_client(client), m_host(host), m_password(std::move(password)), m_port(port)
{}

RemoteConnectionRequest::~RemoteConnectionRequest()
{
    // A connection the client took over lives on; any other ends with us.
    release();
}

void RemoteConnectionRequest::start()
{
    emit message(tr("Connecting..."));
    // A second start begins a new attempt; the first one's signals are over.
    release();
    m_handedOver = false;
    auto* socket = new QTcpSocket;
    m_socket = socket;
    m_endpoint = std::shared_ptr<RovixDeviceManagerClientEndpoint>(
        new RovixDeviceManagerClientEndpoint(socket, m_host), deleteFromEventLoop);
    m_endpoint->setPassword(m_password);
    if (m_client)
        m_endpoint->setFrameBudget(m_client->frameBudget());
    connect(socket, &QAbstractSocket::errorOccurred, this, &RemoteConnectionRequest::onTcpError);
    connect(socket, &QAbstractSocket::connected, this, &RemoteConnectionRequest::onConnected);
    connect(m_endpoint.get(), &RovixDeviceManagerClientEndpoint::handshakeCompleted, this,
            &RemoteConnectionRequest::onHandshakeCompleted);
    // A peer that accepts and stays silent, or a host that never answers
    // the connection, would leave the attempt under way for ever.
    connect(m_endpoint.get(), &RovixDeviceManagerClientEndpoint::handshakeTimedOut, this,
            &RemoteConnectionRequest::onHandshakeTimedOut);
    m_endpoint->setHandshakeDeadline(m_client ? m_client->handshakeDeadline()
                                              : RovixDeviceManagerClient::kHandshakeDeadlineMs);
    socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void RemoteConnectionRequest::onConnected()
{
    qCDebug(lcDmClientConnection) << "RemoteConnectionRequest: connected";
    emit message(tr("Handshake..."));
}

void RemoteConnectionRequest::onHandshakeCompleted(QUuid id)
{
    const bool registered = m_client && m_client->registerEndpoint(id, m_endpoint);
    if (registered) {
        // The client watches the connection from now on.
        m_handedOver = true;
        detach();
    } else {
        release();
    }
    // Either way the client now holds an endpoint of that device manager.
    emit reached(id);
    if (registered)
        emit done();
    else
        emit error(tr("You are already connected to this server"));
}

void RemoteConnectionRequest::onHandshakeTimedOut()
{
    release();
    emit error(tr("The server did not answer in time"));
}

void RemoteConnectionRequest::cancel()
{
    if (!m_endpoint || m_handedOver)
        return;
    release();
    emit error(tr("Connection canceled"));
}

void RemoteConnectionRequest::onTcpError(QAbstractSocket::SocketError)
{
    const QString text = m_socket ? m_socket->errorString() : QString();
    qCDebug(lcDmClientConnection) << "RemoteConnectionRequest:" << text;
    release();
    emit error(text);
}

void RemoteConnectionRequest::detach()
{
    if (m_socket)
        m_socket->disconnect(this);
    if (m_endpoint)
        m_endpoint->disconnect(this);
}

void RemoteConnectionRequest::release()
{
    detach();
    m_socket.clear();
    // Closed rather than only dropped: robots it announced before its
    // handshake would otherwise keep it, and its socket, alive.
    // A connection the client took over is the client's to end.
    if (const auto endpoint = std::exchange(m_endpoint, nullptr); endpoint && !m_handedOver)
        endpoint->close();
}

} // namespace tovra
