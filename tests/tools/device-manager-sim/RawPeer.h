#pragma once

#include "Protocol.h"
#include "fb_message_ptr.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>
#include <vector>

// A bare protocol client: writes frames and reads them back, blocking,
// with no client library behind it. Pings are skipped when reading.
class RawPeer
{
public:
    // Connects to the loopback port, from the given loopback address
    // (127.0.0.2, say) when one is given.
    bool connectTo(quint16 port, const QHostAddress& from = QHostAddress());
    void send(tovra::tagged_detached_flatbuffer message);
    void sendRaw(const QByteArray& bytes);
    // The next message other than Ping; empty after the time-out.
    tovra::fb_message_ptr next(int timeoutMs = 5000);
    // The next message of that type, skipping others; empty after the time-out.
    tovra::fb_message_ptr nextOf(tovra::fb::AnyMessage type, int timeoutMs = 5000);
    // Sends the handshake and reads the reply, the robot list and the
    // dongle list that follow it.
    bool handshake(const QByteArray& password = QByteArray());
    void close() { m_socket.disconnectFromHost(); }
    // Whether the other side closed the connection within the time.
    bool closedByPeer(int timeoutMs = 5000);
    // From now on nothing more is taken from the system's buffers: the
    // peer's answers pile up on its side.
    void stopReading() { m_socket.setReadBufferSize(1); }
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

private:
    bool waitFor(qint64 bytes, int timeoutMs);
    QTcpSocket m_socket;
};

// How many of the peers the other side has not closed.
int stillOpen(const std::vector<std::unique_ptr<RawPeer>>& peers);
// Waits until the other side has closed all but at most `most` of the
// peers; false when more are still open after the time-out.
bool atMostOpen(const std::vector<std::unique_ptr<RawPeer>>& peers, int most, int timeoutMs);
