/*
 * Accepts loopback connections and never reads from or writes to them. It counts the ones still
 * open, lowering the count and deleting each socket once it disconnects, and passes handshake
 * deadlines on to the client it was given.
 */
#include "SilentServer.h"

#include "RovixDeviceManagerClient.h"

#include <QTcpSocket>

SilentServer::SilentServer(tovra::RovixDeviceManagerClient& client, QObject* parent)
    : QObject(parent), m_client(client)
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_open;
            emit openConnectionsChanged();
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                --m_open;
                emit openConnectionsChanged();
                socket->deleteLater();
            });
        }
    });
}

void SilentServer::setHandshakeDeadline(int deadlineMs)
{
    // Zero or a negative value restores kHandshakeDeadlineMs.
    m_client.setHandshakeDeadline(deadlineMs > 0 ? deadlineMs
                                                 : tovra::RovixDeviceManagerClient::kHandshakeDeadlineMs);
}
