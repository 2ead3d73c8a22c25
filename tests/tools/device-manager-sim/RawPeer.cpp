/*
 * Implements RawPeer, a blocking protocol client over QTcpSocket, and two helpers that count how
 * many peers the other side has closed. A frame is a header carrying the payload length, then the
 * payload. next() consumes a frame only once all of it has arrived.
 */
#include "RawPeer.h"

#include "ClientMessages.h"
#include "Frame.h"

#include <QDeadlineTimer>
#include <QThread>

bool RawPeer::connectTo(quint16 port, const QHostAddress& from)
{
    // Binding before connecting picks the source address, and a failed bind fails the whole
    // connection.
    if (!from.isNull() && !m_socket.bind(from))
        return false;
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    return m_socket.waitForConnected(5000);
}

void RawPeer::send(tovra::tagged_detached_flatbuffer message)
{
    sendRaw(tovra::frame::header(uint32_t(message.buffer.size())) +
            QByteArray(reinterpret_cast<const char*>(message.buffer.data()), int(message.buffer.size())));
}

void RawPeer::sendRaw(const QByteArray& bytes)
{
    m_socket.write(bytes);
    m_socket.waitForBytesWritten(5000);
}

bool RawPeer::waitFor(qint64 bytes, int timeoutMs)
{
    // If a wait fails or the deadline passes, the method still reports whether enough bytes
    // arrived anyway. Each wait gets the remaining time, but never less than 1 ms.
    QDeadlineTimer deadline(timeoutMs);
    while (m_socket.bytesAvailable() < bytes) {
        if (deadline.hasExpired() ||
            !m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return m_socket.bytesAvailable() >= bytes;
    }
    return true;
}

tovra::fb_message_ptr RawPeer::next(int timeoutMs)
{
    for (;;) {
        if (!waitFor(tovra::frame::kHeaderSize, timeoutMs))
            return {};
        char header[tovra::frame::kHeaderSize];
        // Peeking leaves the header in the buffer, so a frame that is still incomplete is read
        // whole by a later call. Each of the two waits gets the full time-out, so one call can
        // take up to twice that long.
        m_socket.peek(header, sizeof header);
        const uint32_t length = tovra::frame::readLength(header);
        if (!waitFor(tovra::frame::kHeaderSize + qint64(length), timeoutMs))
            return {};
        m_socket.skip(tovra::frame::kHeaderSize);
        std::vector<uint8_t> payload(length);
        m_socket.read(reinterpret_cast<char*>(payload.data()), qint64(length));
        tovra::fb_message_ptr message = tovra::fb_message_ptr::accept(std::move(payload));
        // An empty message ends the loop and is returned; a ping is dropped and the next frame is
        // read.
        if (!message || message.type() != tovra::fb::AnyMessage_Ping)
            return message;
    }
}

tovra::fb_message_ptr RawPeer::nextOf(tovra::fb::AnyMessage type, int timeoutMs)
{
    // One deadline covers every message skipped along the way.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        tovra::fb_message_ptr message = next(int(qMax<qint64>(1, deadline.remainingTime())));
        if (!message || message.type() == type)
            return message;
    }
}

bool RawPeer::handshake(const QByteArray& password)
{
    send(tovra::messages::connectionHandshake(password));
    // The && chain stops reading at the first reply of the wrong type.
    return next().type() == tovra::fb::AnyMessage_ConnectionHandshake &&
           next().type() == tovra::fb::AnyMessage_NodesChanged &&
           next().type() == tovra::fb::AnyMessage_Rovix2WirelessDonglesChanged;
}

bool RawPeer::closedByPeer(int timeoutMs)
{
    // A socket that is already unconnected answers at once, without waiting.
    return m_socket.state() == QAbstractSocket::UnconnectedState || m_socket.waitForDisconnected(timeoutMs);
}

int stillOpen(const std::vector<std::unique_ptr<RawPeer>>& peers)
{
    int open = 0;
    for (const auto& peer : peers)
        open += peer->closedByPeer(0) ? 0 : 1;
    return open;
}

bool atMostOpen(const std::vector<std::unique_ptr<RawPeer>>& peers, int most, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (stillOpen(peers) > most) {
        if (deadline.hasExpired())
            return false;
        // Checks again every 20 ms until the count drops or the deadline passes.
        QThread::msleep(20);
    }
    return true;
}
