#pragma once

#include "QtAvahiPoll.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QUuid>
#include <QVector>

class QTcpServer;
class QTcpSocket;

// Announces many fake device managers through the system's avahi-daemon:
// `services` services of one type, spread over `hosts` host names of their
// own, each resolving to an address of its own (127.0.1.1, 127.0.1.2, ...
// unless told otherwise) where a listener accepts every connection and
// never says a word.
class FloodPublisher : public QObject
{
    Q_OBJECT
public:
    FloodPublisher(QString type, int services, int hosts, QObject* parent = nullptr);

    // The hosts' addresses count up from this one.
    void setFirstAddress(const QHostAddress& address) { m_firstAddress = address; }
    // The services are at this port of their hosts, where something else
    // serves them: no listener is opened.
    void setServedElsewhere(quint16 port) { m_servedPort = port; }
    // Every service carries this id as its TXT "uuid" (a fresh one each
    // when null).
    void setId(const QUuid& id) { m_id = id; }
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
    QHostAddress hostAddress(int host) const;
    quint16 hostPort(int host) const;

    QString m_type;
    int m_services;
    int m_hosts;
    QHostAddress m_firstAddress{QStringLiteral("127.0.1.1")};
    quint16 m_servedPort = 0;
    QUuid m_id;
    QVector<QTcpServer*> m_servers;
    QHash<QTcpSocket*, QElapsedTimer> m_open;
    QtAvahiPoll m_poll;
    AvahiClient* m_client = nullptr;
    QVector<AvahiEntryGroup*> m_groups;
    int m_established = 0;
    bool m_announced = false;
};
