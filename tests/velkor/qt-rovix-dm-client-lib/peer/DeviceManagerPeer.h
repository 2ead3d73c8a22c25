#pragma once

#include "PeerMessages.h"
#include "PeerReply.h"
#include "ReceivedFrame.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVector>
#include <functional>
#include <map>

namespace tovra::test {

// The device-manager side of the protocol, in the test's own process and
// thread, listening on 127.0.0.1 at a port the system picks. It records every
// frame it receives and answers each command by a rule per message type.
// Everything it sends goes to the latest accepted connection.
class DeviceManagerPeer : public QObject
{
    Q_OBJECT
public:
    explicit DeviceManagerPeer(QObject* parent = nullptr);

    bool listen(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
    QHostAddress address() const { return m_server.serverAddress(); }
    quint16 port() const { return m_server.serverPort(); }
    bool isConnected() const;

    // The reply to a client's handshake; sent at once unless disabled.
    void setHandshakeReply(const peer::Handshake& reply) { m_handshake = reply; }
    void setAnswersHandshake(bool answer) { m_answerHandshake = answer; }
    // Overrides how commands of one type are answered.
    void setReply(fb::AnyMessage type, const PeerReply& reply);
    void resetReplies() { m_replies.clear(); }

    const QVector<ReceivedFrame>& frames() const { return m_frames; }
    // Received frames of one type, in order.
    QVector<ReceivedFrame> framesOf(fb::AnyMessage type) const;
    void clearFrames() { m_frames.clear(); }

    // Sending. `payload` is one finished message; `frame` prefixes its length.
    void sendMessage(const QByteArray& payload);
    void sendMessage(const tagged_detached_flatbuffer& message) { sendMessage(peer::payload(message)); }
    void sendRaw(const QByteArray& bytes);
    static QByteArray frame(const QByteArray& payload);
    // Sends the bytes in pieces of `pieceSize`, one piece per `intervalMs`,
    // so that they reach the client in separate reads.
    void sendInPieces(const QByteArray& bytes, int pieceSize, int intervalMs = 5);
    void close();
    void abort();

    // Runs the event loop until the condition holds or the time is up.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
    bool waitForConnection(int timeoutMs = 5000);
    bool waitForFrames(int count, int timeoutMs = 5000);

signals:
    void clientConnected();
    void clientDisconnected();
    void frameReceived(const tovra::test::ReceivedFrame& frame);

private:
    void onNewConnection();
    void onReadyRead();
    void onFrame(const QByteArray& payload);
    void answer(const ReceivedFrame& frame);

    QTcpServer m_server;
    QPointer<QTcpSocket> m_connection;
    QByteArray m_buffer;
    QVector<ReceivedFrame> m_frames;
    std::map<int, PeerReply> m_replies;
    peer::Handshake m_handshake;
    bool m_answerHandshake = true;
};

} // namespace tovra::test
