#pragma once

#include "Protocol.h"
#include "UnfinishedFrameBudget.h"
#include "fb_message_ptr.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUuid>

#include <memory>

class QTcpSocket;

namespace tovra::sim {

// One client of the simulator: reads and writes frames on its socket and
// keeps what the client asked to watch. Until its handshake it may send
// only small frames and only for a while; each frame must arrive whole in
// time; a client that leaves too much unread is dropped. The start of a
// frame not yet whole counts against what all clients may make the
// simulator hold (`frameBudget`): where it would go past that, the client
// holding the most gives way, or this one when it would hold the most.
class SimulatorConnection : public QObject, public UnfinishedFrameBudget::Holder
{
    Q_OBJECT
public:
    // Unless `loopbackIsLocal`, a client on the loopback interface counts
    // as one on another computer.
    SimulatorConnection(QTcpSocket* socket, bool loopbackIsLocal, int frameDeadlineMs,
                        std::shared_ptr<UnfinishedFrameBudget> frameBudget, QObject* parent);
    ~SimulatorConnection() override;

    // Queues one frame; a message over the protocol's frame limit is never
    // sent (and logged).
    void send(tagged_detached_flatbuffer message);
    // Ends the connection politely, or at once; `closed` follows, once.
    void close();
    void drop(const char* reason);

    bool isLocal() const;
    QString peerName() const { return m_peerName; }
    QHostAddress peerAddress() const { return m_peerAddress; }
    bool handshakeDone() const { return m_handshakeDone; }
    bool isOpen() const { return !m_closed; }
    void setHandshakeDone();

    // Bytes of the payload of a frame that has begun to arrive and is not
    // whole yet, as counted in the budget.
    size_t heldBytes() const override { return m_heldBytes; }
    bool isOnThisComputer() const override { return isLocal(); }
    void giveWay(size_t bound) override;

    uint32_t watchFlags(const QUuid& id) const { return m_watchFlags.value(id); }
    void setWatchFlags(const QUuid& id, uint32_t flags) { m_watchFlags.insert(id, flags); }

signals:
    void messageReceived(const tovra::fb_message_ptr& message);
    void closed();

private:
    void readFrames();
    void readWholeFrames();
    // Brings what the budget counts for this client to what it holds of
    // its unfinished frame; drops it when there is no room.
    void countUnfinishedFrame();
    // Gives back what it holds and leaves the budget; again, it does nothing.
    void leaveFrameBudget();
    void onDisconnected();

    QTcpSocket* m_socket;
    // Kept: once the socket is closed it no longer knows its peer.
    QHostAddress m_peerAddress;
    QString m_peerName;
    QTimer m_handshakeDeadline;
    QTimer m_frameDeadline;
    bool m_closed = false;
    bool m_loopbackIsLocal;
    QHash<QUuid, uint32_t> m_watchFlags;
    bool m_handshakeDone = false;
    std::shared_ptr<UnfinishedFrameBudget> m_frameBudget;
    size_t m_heldBytes = 0;
};

} // namespace tovra::sim
