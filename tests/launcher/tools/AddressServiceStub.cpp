/*
 * Answers loopback HTTP requests with a fixed body for each address family. Each accepted socket
 * is answered when it becomes readable, with the body chosen by the request path, and then closed
 * after that one reply. The requests count covers only answered GET requests.
 */
#include "AddressServiceStub.h"

#include <QHostAddress>
#include <QTcpSocket>

AddressServiceStub::AddressServiceStub(QObject* parent) : QObject(parent)
{
    // Port 0 lets the OS choose a port; url() reads it back from the server.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl AddressServiceStub::url(bool ipv6) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(ipv6 ? "v6" : "v4"));
}

void AddressServiceStub::setAnswers(const QString& ipv4, const QString& ipv6)
{
    m_ipv4 = ipv4.toUtf8();
    m_ipv6 = ipv6.toUtf8();
}

void AddressServiceStub::answer(QTcpSocket* socket)
{
    const QByteArray request = socket->readAll();
    // The whole request is expected in a single read. A read that does not start with "GET " is
    // ignored and not counted.
    if (!request.startsWith("GET "))
        return;
    // Any GET path other than one starting with /v6 gets the IPv4 answer.
    const QByteArray body = request.startsWith("GET /v6") ? m_ipv6 : m_ipv4;
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
    ++m_requests;
    emit requestsChanged();
}
