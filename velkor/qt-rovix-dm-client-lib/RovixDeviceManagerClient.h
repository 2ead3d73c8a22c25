#pragma once

#include "QZeroConfService.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixNode.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QUrl>
#include <QUuid>
#include <memory>

class QZeroConf;

namespace tovra {

// The one object through which a program reaches every device manager:
// finds them by DNS-SD, connects to others on request, and keeps the robots
// of all of them by robot id.
class RovixDeviceManagerClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(tovra::RovixDeviceManagerClientEndpoint* localEndpoint READ qml_localEndpoint NOTIFY
                   localEndpointChanged)

public:
    using Endpoint = RovixDeviceManagerClientEndpoint;
    using NodeMap = QMap<QUuid, std::shared_ptr<RovixNode>>;

    // The port a device manager listens on when none is given.
    static constexpr unsigned short kDefaultDeviceManagerPort = 8596;
    static inline const QString kServiceType = QStringLiteral("_tovra._tcp");
    // Bounds on what DNS-SD announcements may open, so that a flood of them
    // cannot take the descriptors the program needs for its own work:
    // connections waiting for their handshake, connections to one address,
    // and connections to discovered device managers in all. Announcements
    // past a bound wait in a queue of their own bound until a place is free.
    static constexpr int kMaxAwaitingHandshake = 16;
    static constexpr int kMaxEndpointsPerAddress = 4;
    static constexpr int kMaxDiscoveredEndpoints = 128;
    static constexpr int kMaxQueuedServices = 256;
    // A device manager that has not answered the handshake by then, from
    // the start of the connection, is dropped: one found by DNS-SD, and one
    // connected to by address (the attempt then ends with an error).
    static constexpr int kHandshakeDeadlineMs = 10000;
    // For tests: another deadline for the connections opened from now on.
    void setHandshakeDeadline(int deadlineMs) { m_handshakeDeadlineMs = deadlineMs; }
    int handshakeDeadline() const { return m_handshakeDeadlineMs; }

    explicit RovixDeviceManagerClient(QObject* parent = nullptr);
    ~RovixDeviceManagerClient() override;

    std::shared_ptr<RovixNode> node(const QUuid& id) const;
    // Every robot of every registered endpoint, by id.
    const NodeMap& nodes() const { return m_nodes; }
    bool isZeroconfBrowserConnected() const;
    bool hasEndpoint(QUuid id) const;
    std::shared_ptr<Endpoint> endpoint(const QUuid& id) const { return m_endpoints.value(id); }

    // The outcome shows only through the client's signals.
    void connectToRemoteUrlEndpoint(QUrl url, QByteArray password);
    void connectToRemoteEndpoint(QString host, unsigned short port, QByteArray password);
    // False, changing nothing, when an endpoint is registered under `id`.
    bool registerEndpoint(QUuid id, std::shared_ptr<Endpoint> endpoint);

    // The endpoint of the device manager that runs on this computer: the one
    // a connection by address to a loopback host reached (the program's own
    // device manager), else the first registered local one in id order.
    Endpoint* qml_localEndpoint() const;
    // Asks the local device manager to quit, without waiting for it.
    Q_INVOKABLE void requestDeviceManagersShutdown();
    // Asks only the device manager registered under `id` to quit, and only
    // when it runs on this computer; false, sending nothing, otherwise. A
    // program that started a device manager stops that one and no other.
    bool requestDeviceManagerShutdown(const QUuid& id);
    void restartBrowser();

signals:
    void nodeAdded(std::shared_ptr<tovra::RovixNode> node);
    void nodeRemoved(std::shared_ptr<tovra::RovixNode> node);
    void nodeModified(std::shared_ptr<tovra::RovixNode> node);
    void localEndpointChanged();
    void localPeerDisconnected();
    // A connection asked for with `connectToRemoteEndpoint` reached the
    // device manager `id` at host and port: its handshake completed, whether
    // that connection was registered or the device manager already was
    // through another one.
    void deviceManagerReached(QString host, quint16 port, QUuid id);
    // Emitted when the DNS-SD browser reports an error and whenever
    // `isZeroconfBrowserConnected` changes its answer.
    void zeroconfBrowserStatusChanged();
    // Around the robot changes of one device manager's robot list or of a
    // lost connection: a listener may hold its work until the end.
    void nodeUpdatesBegin();
    void nodeUpdatesEnd();

private slots:
    void onServiceAdded(const QZeroConfService& service);
    void onServiceRemoved(const QZeroConfService& service);
    void onNodeAdded(std::shared_ptr<tovra::RovixNode> node);
    void onNodeRemoved(std::shared_ptr<tovra::RovixNode> node);

private:
    void connectEndpoint(const std::shared_ptr<Endpoint>& endpoint);
    void connectDiscovered(const QUuid& id, const QZeroConfService& service);
    // Whether one more connection to a discovered device manager at
    // `address` stays within the bounds.
    bool admitsDiscovered(const QHostAddress& address) const;
    void queueService(const QUuid& id, const QZeroConfService& service);
    // Connects the queued services that fit now.
    void drainQueuedServices();
    void scheduleDrain();
    void onBrowserStatus();
    void beginNodeUpdates();
    void endNodeUpdates();
    void onEndpointDisconnected(Endpoint* endpoint);
    // Unlists the endpoint and the robots it listed.
    void forgetEndpoint(Endpoint* endpoint);
    // Unlists the endpoint and closes its connection.
    void dropEndpoint(const std::shared_ptr<Endpoint>& endpoint);
    // Files a discovered endpoint under the id its handshake gave, when its
    // announcement named another; false when it was dropped instead (or is
    // no longer registered).
    bool fileUnderHandshakeId(const std::shared_ptr<Endpoint>& endpoint, const QUuid& managerId);
    void onDiscoveredConnectionFailed(Endpoint* endpoint);
    // Drops the robot listed under `id` and lists instead the robot of that
    // id that another endpoint still reports, if any.
    void unlistNode(const QUuid& id, const Endpoint* goneEndpoint);

    QZeroConf* m_browser;
    bool m_browserConnected = false;
    QMap<QUuid, std::shared_ptr<Endpoint>> m_endpoints;
    NodeMap m_nodes;
    // The device manager a connection by address to a loopback host reached.
    QUuid m_loopbackReached;
    // Registered endpoints found by DNS-SD, with the address announced.
    QHash<const Endpoint*, QHostAddress> m_discovered;
    QList<QPair<QUuid, QZeroConfService>> m_queuedServices;
    bool m_drainScheduled = false;
    bool m_queueFullWarned = false;
    int m_nodeUpdateDepth = 0;
    int m_handshakeDeadlineMs = kHandshakeDeadlineMs;
};

// The device-manager id a DNS-SD service carries in its TXT "uuid"; null
// when it has none.
QUuid service_id(const QZeroConfService& service);

} // namespace tovra
