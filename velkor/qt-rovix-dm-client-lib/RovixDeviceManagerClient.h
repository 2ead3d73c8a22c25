#pragma once

#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixNode.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QUrl>
#include <QUuid>
#include <memory>

class QZeroConf;
class QZeroConfService;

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

    // The first registered endpoint, in id order, whose device manager runs
    // on this computer.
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
    void zeroconfBrowserStatusChanged();

private slots:
    void onServiceAdded(const QZeroConfService& service);
    void onServiceRemoved(const QZeroConfService& service);
    void onNodeAdded(std::shared_ptr<tovra::RovixNode> node);
    void onNodeRemoved(std::shared_ptr<tovra::RovixNode> node);

private:
    void connectEndpoint(const std::shared_ptr<Endpoint>& endpoint);
    void onEndpointDisconnected(Endpoint* endpoint);
    void onDiscoveredConnectionFailed(Endpoint* endpoint);
    // Drops the robot listed under `id` and lists instead the robot of that
    // id that another endpoint still reports, if any.
    void unlistNode(const QUuid& id, const Endpoint* goneEndpoint);

    QZeroConf* m_browser;
    QMap<QUuid, std::shared_ptr<Endpoint>> m_endpoints;
    NodeMap m_nodes;
};

// The device-manager id a DNS-SD service carries in its TXT "uuid"; null
// when it has none.
QUuid service_id(const QZeroConfService& service);

} // namespace tovra
