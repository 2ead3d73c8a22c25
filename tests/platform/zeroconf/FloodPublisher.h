#pragma once

#include "QtAvahiPoll.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QVector>

class QTcpServer;
class QTcpSocket;

// Announces many fake device managers through the system's avahi-daemon:
// `services` services of one type, spread over `hosts` host names of their
// own, each resolving to an address 127.0.1.N where a listener accepts
// every connection and never says a word.
class FloodPublisher : public QObject
{
    Q_OBJECT
public:
    FloodPublisher(QString type, int services, int hosts, QObject* parent = nullptr);
    ~FloodPublisher() override;

    // Opens the listeners and starts announcing; false, with the reason,
    // when that cannot start.
    bool start(QString* error);

signals:
    // Every service is announced.
    void published(int services);
    void accepted();
    // A peer closed a connection after it was open that long.
    void closed(qint64 openMs);
    void failed(const QString& reason);

private:
    static void onClientState(AvahiClient* client, AvahiClientState state, void* self);
    static void onGroupState(AvahiEntryGroup* group, AvahiEntryGroupState state, void* self);
    void announce();
    AvahiEntryGroup* newGroup();
    void onNewConnection(QTcpServer* server);
    QByteArray hostName(int host) const;

    QString m_type;
    int m_services;
    int m_hosts;
    QVector<QTcpServer*> m_servers;
    QHash<QTcpSocket*, QElapsedTimer> m_open;
    QtAvahiPoll m_poll;
    AvahiClient* m_client = nullptr;
    QVector<AvahiEntryGroup*> m_groups;
    int m_established = 0;
    bool m_announced = false;
};
