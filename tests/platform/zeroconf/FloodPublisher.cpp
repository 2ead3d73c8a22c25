/*
 * Stands up fake hosts for a DNS-SD flood. start opens one silent TCP listener per host address,
 * unless the services are served elsewhere, and then creates an Avahi client on the Qt-driven
 * poll. When the client reaches the running state, announce commits one entry group per host,
 * holding its address record and its share of the services. onGroupState counts the established
 * groups and emits `published` once every host is up, or emits `failed` on a collision or failure.
 * Each connection to a listener is timed from acceptance until the peer closes it.
 */
#include "FloodPublisher.h"

#include <avahi-common/address.h>
#include <avahi-common/error.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUuid>

FloodPublisher::FloodPublisher(QString type, int services, int hosts, QObject* parent)
    : QObject(parent), m_type(std::move(type)), m_services(services), m_hosts(hosts)
{}

FloodPublisher::~FloodPublisher()
{
    // Frees the entry groups with it.
    if (m_client)
        avahi_client_free(m_client);
}

QHostAddress FloodPublisher::hostAddress(int host) const
{
    return QHostAddress(m_firstAddress.toIPv4Address() + quint32(host));
}

quint16 FloodPublisher::hostPort(int host) const
{
    // Without a served port, each host uses the port its own listener got. Listening with no port
    // picks a free one, so the hosts' ports may differ.
    return m_servedPort != 0 ? m_servedPort : m_servers.at(host)->serverPort();
}

bool FloodPublisher::start(QString* error)
{
    // When a served port is set the loop does not run and m_servers stays empty. Otherwise each
    // server's index in m_servers matches its host index.
    for (int host = 0; host < m_hosts && m_servedPort == 0; ++host) {
        auto* server = new QTcpServer(this);
        if (!server->listen(hostAddress(host))) {
            *error = QStringLiteral("cannot listen on %1: %2")
                         .arg(hostAddress(host).toString(), server->errorString());
            return false;
        }
        connect(server, &QTcpServer::newConnection, this, [this, server] { onNewConnection(server); });
        m_servers.append(server);
    }
    int code = 0;
    // The state callback may run inside this call and announce at once.
    m_client =
        avahi_client_new(m_poll.api(), AvahiClientFlags(0), &FloodPublisher::onClientState, this, &code);
    if (!m_client) {
        *error = QStringLiteral("no DNS-SD daemon: %1").arg(QString::fromUtf8(avahi_strerror(code)));
        return false;
    }
    return true;
}

void FloodPublisher::onNewConnection(QTcpServer* server)
{
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        // Each accepted socket is timed from now until its peer disconnects. The loop takes every
        // pending connection in one call.
        m_open[socket].start();
        emit accepted();
        // Whatever arrives is left unread: the peer never answers.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            emit closed(m_open.take(socket).elapsed());
            // The socket is deleted later because this code runs inside the socket's own signal.
            socket->deleteLater();
        });
    }
}

QByteArray FloodPublisher::hostName(int host) const
{
    return QByteArrayLiteral("rovix-flood-") + QByteArray::number(host + 1) + QByteArrayLiteral(".local");
}

void FloodPublisher::onClientState(AvahiClient* client, AvahiClientState state, void* userdata)
{
    auto* self = static_cast<FloodPublisher*>(userdata);
    // The pointer is stored here because this callback may run before avahi_client_new has
    // returned and set m_client, and announce needs it.
    self->m_client = client;
    // m_announced keeps a later return to the running state from announcing everything a second
    // time.
    if (state == AVAHI_CLIENT_S_RUNNING && !self->m_announced)
        self->announce();
    else if (state == AVAHI_CLIENT_FAILURE)
        emit self->failed(QStringLiteral("lost the DNS-SD daemon: %1")
                              .arg(QString::fromUtf8(avahi_strerror(avahi_client_errno(client)))));
}

AvahiEntryGroup* FloodPublisher::newGroup()
{
    AvahiEntryGroup* group = avahi_entry_group_new(m_client, &FloodPublisher::onGroupState, this);
    if (group)
        m_groups.append(group);
    return group;
}

void FloodPublisher::announce()
{
    m_announced = true;
    // One group per host: its address and its services (the daemon allows
    // few entries per group, and few groups per client).
    const QByteArray type = m_type.toUtf8();
    for (int host = 0; host < m_hosts; ++host) {
        AvahiAddress address;
        AvahiEntryGroup* group = newGroup();
        // Each step runs only if the one before succeeded. A failed step leaves `added` false, so
        // no service is added to that group.
        bool added =
            group &&
            avahi_address_parse(hostAddress(host).toString().toLatin1().constData(), AVAHI_PROTO_INET,
                                &address) &&
            avahi_entry_group_add_address(group, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, AVAHI_PUBLISH_NO_REVERSE,
                                          hostName(host).constData(), &address) >= 0;
        // Services are dealt out round robin. With 150 services over 30 hosts, host 0 carries
        // services 0, 30, 60, 90 and 120, named Flood 1, Flood 31 and so on, five per host.
        for (int service = host; added && service < m_services; service += m_hosts) {
            const QByteArray name = QByteArrayLiteral("Flood ") + QByteArray::number(service + 1);
            const QByteArray uuid =
                QByteArrayLiteral("uuid=") + (m_id.isNull() ? QUuid::createUuid() : m_id).toByteArray();
            added = avahi_entry_group_add_service(group, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET,
                                                  AvahiPublishFlags(0), name.constData(), type.constData(),
                                                  nullptr, hostName(host).constData(), hostPort(host),
                                                  uuid.constData(), nullptr) >= 0;
        }
        // The first host that cannot be announced ends the loop and no later host is announced.
        // Fewer groups than hosts can then establish, so the count in onGroupState cannot reach
        // m_hosts.
        if (!added || avahi_entry_group_commit(group) < 0)
            return emit failed(QStringLiteral("cannot announce host %1: %2")
                                   .arg(host + 1)
                                   .arg(QString::fromUtf8(avahi_strerror(avahi_client_errno(m_client)))));
    }
}

void FloodPublisher::onGroupState(AvahiEntryGroup*, AvahiEntryGroupState state, void* userdata)
{
    auto* self = static_cast<FloodPublisher*>(userdata);
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        // published is emitted when the count of established groups reaches the number of hosts,
        // that is, when every host's group is up.
        if (++self->m_established == self->m_hosts)
            emit self->published(self->m_services);
        break;
    case AVAHI_ENTRY_GROUP_COLLISION:
    case AVAHI_ENTRY_GROUP_FAILURE:
        emit self->failed(QStringLiteral("an announcement failed: %1")
                              .arg(QString::fromUtf8(avahi_strerror(avahi_client_errno(self->m_client)))));
        break;
    case AVAHI_ENTRY_GROUP_UNCOMMITED:
    case AVAHI_ENTRY_GROUP_REGISTERING:
        break;
    }
}
