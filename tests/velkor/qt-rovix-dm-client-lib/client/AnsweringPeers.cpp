/*
 * Opens one TCP listener per address and answers each accepted connection with a handshake under a
 * fresh id, plus one new robot when that listener shows robots. The public counters open, closed
 * and closedShowingRobots track sockets as they connect and disconnect.
 */
#include "AnsweringPeers.h"

#include "DeviceManagerPeer.h"

#include <QTcpSocket>

using namespace tovra;

AnsweringPeers::AnsweringPeers(const QList<QHostAddress>& addresses, bool firstShowsRobots, bool samePort)
{
    for (const QHostAddress& address : addresses) {
        auto server = std::make_unique<QTcpServer>();
        // port_ starts at 0, so the system picks the port; with samePort, later listeners reuse
        // the first port obtained. A failed listen clears listening_ and the loop goes on.
        if (!server->listen(address, port_)) {
            listening_ = false;
            continue;
        }
        if (samePort)
            port_ = server->serverPort();
        QTcpServer* raw = server.get();
        // Only the first listener that actually listens shows robots; if the first address fails,
        // the next successful one does.
        const bool showsRobots = firstShowsRobots && servers_.empty();
        QObject::connect(raw, &QTcpServer::newConnection,
                         [this, raw, showsRobots] { onConnection(raw, showsRobots); });
        servers_.push_back(std::move(server));
    }
}

void AnsweringPeers::onConnection(QTcpServer* server, bool showsRobots)
{
    // One newConnection signal may stand for several pending sockets, so the loop takes them until
    // none remain.
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        ++open;
        test::peer::Handshake reply;
        reply.uuid = QUuid::createUuid();
        socket->write(test::DeviceManagerPeer::frame(test::peer::payload(test::peer::handshake(reply))));
        if (showsRobots) {
            test::peer::Node robot;
            robot.id = QUuid::createUuid();
            robot.groupId = QUuid::createUuid();
            robots.append(robot.id);
            socket->write(
                test::DeviceManagerPeer::frame(test::peer::payload(test::peer::nodesChanged({robot}))));
        }
        // Whatever the client sends is left unread.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, showsRobots] {
            --open;
            ++closed;
            closedShowingRobots += showsRobots ? 1 : 0;
            socket->deleteLater();
        });
    }
}

QList<QHostAddress> consecutiveAddresses(const QHostAddress& first, int count)
{
    QList<QHostAddress> addresses;
    for (int i = 0; i < count; ++i)
        addresses.append(QHostAddress(first.toIPv4Address() + quint32(i)));
    return addresses;
}
