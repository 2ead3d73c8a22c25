#pragma once

#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QUuid>
#include <QVector>

#include <memory>
#include <vector>

// Peers that answer the handshake of every connection with a device-manager
// id of its own and then stay silent: one listener on each address, on a
// port the system picks, the same for all when `samePort` (for a network of
// the test's own, where no one else takes ports). Those of the first
// address also show a robot each when `firstShowsRobots`.
class AnsweringPeers
{
public:
    AnsweringPeers(const QList<QHostAddress>& addresses, bool firstShowsRobots, bool samePort = false);

    // All listen.
    bool listening() const { return listening_; }
    // The port of all when `samePort`.
    quint16 port() const { return port_; }
    const std::vector<std::unique_ptr<QTcpServer>>& servers() const { return servers_; }

    // The robots shown, by id.
    QVector<QUuid> robots;
    int open = 0;
    int closed = 0;
    int closedShowingRobots = 0;

private:
    void onConnection(QTcpServer* server, bool showsRobots);

    std::vector<std::unique_ptr<QTcpServer>> servers_;
    quint16 port_ = 0;
    bool listening_ = true;
};

// `count` consecutive IPv4 addresses from `first` on.
QList<QHostAddress> consecutiveAddresses(const QHostAddress& first, int count);
