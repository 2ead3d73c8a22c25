#pragma once

#include "Protocol.h"
#include "fb_message_ptr.h"

#include <QHash>
#include <QObject>
#include <QUuid>

class QTcpSocket;

namespace tovra::sim {

// One client of the simulator: reads and writes frames on its socket and
// keeps what the client asked to watch.
class SimulatorConnection : public QObject
{
    Q_OBJECT
public:
    // Unless `loopbackIsLocal`, a client on the loopback interface counts
    // as one on another computer.
    SimulatorConnection(QTcpSocket* socket, bool loopbackIsLocal, QObject* parent);

    void send(tagged_detached_flatbuffer message);
    // Drops the connection; `closed` follows.
    void close();

    bool isLocal() const;
    QString peerName() const;
    bool handshakeDone() const { return m_handshakeDone; }
    void setHandshakeDone() { m_handshakeDone = true; }

    uint32_t watchFlags(const QUuid& id) const { return m_watchFlags.value(id); }
    void setWatchFlags(const QUuid& id, uint32_t flags) { m_watchFlags.insert(id, flags); }

signals:
    void messageReceived(const tovra::fb_message_ptr& message);
    void closed();

private:
    void readFrames();

    QTcpSocket* m_socket;
    bool m_loopbackIsLocal;
    QHash<QUuid, uint32_t> m_watchFlags;
    bool m_handshakeDone = false;
};

} // namespace tovra::sim
