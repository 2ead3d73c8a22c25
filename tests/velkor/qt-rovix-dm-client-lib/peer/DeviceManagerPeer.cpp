/*
 * Acts as the device manager on a local TCP server. onNewConnection adopts the latest socket,
 * onReadyRead cuts its bytes into length-prefixed frames, and onFrame records each one as a
 * ReceivedFrame. A handshake gets the stored handshake reply; any other command is passed to
 * answer, which picks a PeerReply by message type. Sending goes through sendRaw to m_connection.
 * Reads, replies and timers advance only while the event loop runs, for example inside the wait
 * helpers.
 */
#include "DeviceManagerPeer.h"

#include "Frame.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace tovra::test {

DeviceManagerPeer::DeviceManagerPeer(QObject* parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &DeviceManagerPeer::onNewConnection);
}

bool DeviceManagerPeer::listen(const QHostAddress& address)
{
    // Port 0 lets the system pick a free port, which port() reads back.
    return m_server.listen(address, 0);
}

bool DeviceManagerPeer::isConnected() const
{
    return m_connection && m_connection->state() == QAbstractSocket::ConnectedState;
}

void DeviceManagerPeer::setReply(fb::AnyMessage type, const PeerReply& reply)
{
    // A later rule for the same type replaces the earlier one.
    m_replies.insert_or_assign(int(type), reply);
}

QVector<ReceivedFrame> DeviceManagerPeer::framesOf(fb::AnyMessage type) const
{
    QVector<ReceivedFrame> result;
    for (const ReceivedFrame& f : m_frames) {
        if (f.valid && f.type == type)
            result.append(f);
    }
    return result;
}

QByteArray DeviceManagerPeer::frame(const QByteArray& payload)
{
    // The length in the header counts only the payload, not the header itself.
    return frame::header(uint32_t(payload.size())) + payload;
}

void DeviceManagerPeer::sendMessage(const QByteArray& payload)
{
    sendRaw(frame(payload));
}

void DeviceManagerPeer::sendRaw(const QByteArray& bytes)
{
    // With no connection the bytes are dropped, not queued for a later one.
    if (!m_connection)
        return;
    m_connection->write(bytes);
    m_connection->flush();
}

void DeviceManagerPeer::sendInPieces(const QByteArray& bytes, int pieceSize, int intervalMs)
{
    int delay = 0;
    // Each piece gets a later delay; 10 bytes with pieceSize 4 and interval 5 go as 4, 4 and 2
    // bytes at 0, 5 and 10 ms.
    for (int offset = 0; offset < bytes.size(); offset += pieceSize, delay += intervalMs) {
        const QByteArray piece = bytes.mid(offset, pieceSize);
        // The piece is captured by value, and the timer's context is this, so pending pieces are
        // dropped if the peer is destroyed first.
        QTimer::singleShot(delay, this, [this, piece] { sendRaw(piece); });
    }
}

void DeviceManagerPeer::close()
{
    if (m_connection)
        m_connection->disconnectFromHost();
}

void DeviceManagerPeer::abort()
{
    if (m_connection)
        m_connection->abort();
}

bool DeviceManagerPeer::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

bool DeviceManagerPeer::waitForConnection(int timeoutMs)
{
    return waitUntil([this] { return isConnected(); }, timeoutMs);
}

bool DeviceManagerPeer::waitForFrames(int count, int timeoutMs)
{
    return waitUntil([this, count] { return m_frames.size() >= count; }, timeoutMs);
}

void DeviceManagerPeer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The previous socket only stops feeding this peer; it is not closed.
        if (m_connection)
            m_connection->disconnect(this);
        m_connection = socket;
        // A half frame left from the old connection must not be joined to the new stream.
        m_buffer.clear();
        connect(socket, &QTcpSocket::readyRead, this, &DeviceManagerPeer::onReadyRead);
        connect(socket, &QTcpSocket::disconnected, this, &DeviceManagerPeer::clientDisconnected);
        // Once the socket is deleted the QPointer turns null, so isConnected and sendRaw see no
        // connection.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        emit clientConnected();
    }
}

void DeviceManagerPeer::onReadyRead()
{
    m_buffer += m_connection->readAll();
    // One read may hold several frames, so frames are cut until fewer than a header remains.
    while (m_buffer.size() >= frame::kHeaderSize) {
        const uint32_t length = frame::readLength(m_buffer.constData());
        // An incomplete payload stays in the buffer and is completed by a later readyRead.
        if (uint32_t(m_buffer.size() - frame::kHeaderSize) < length)
            return;
        const QByteArray payload = m_buffer.mid(frame::kHeaderSize, int(length));
        // Removing header and payload leaves the next header at the front for the next pass.
        m_buffer.remove(0, frame::kHeaderSize + int(length));
        onFrame(payload);
    }
}

void DeviceManagerPeer::onFrame(const QByteArray& payload)
{
    const ReceivedFrame received = ReceivedFrame::parse(payload);
    // Invalid frames are recorded and signalled too; only framesOf filters them out.
    m_frames.append(received);
    emit frameReceived(received);
    if (!received.valid)
        return;
    // Handshakes are answered from m_handshake alone and never through m_replies.
    if (received.type == fb::AnyMessage_ConnectionHandshake) {
        if (m_answerHandshake)
            sendMessage(peer::handshake(m_handshake));
        return;
    }
    answer(received);
}

void DeviceManagerPeer::answer(const ReceivedFrame& frame)
{
    const auto rule = m_replies.find(int(frame.type));
    // A type without its own rule gets the standard answer.
    const PeerReply reply = rule != m_replies.end() ? rule->second : PeerReply::standard();
    const QByteArrayList payloads = reply.answer(frame);
    // The payloads are captured by value, so a delayed send still has them after the frame is
    // gone.
    auto send = [this, payloads] {
        for (const QByteArray& p : payloads)
            sendMessage(p);
    };
    if (reply.delayMs() > 0)
        QTimer::singleShot(reply.delayMs(), this, send);
    else
        send();
}

} // namespace tovra::test
