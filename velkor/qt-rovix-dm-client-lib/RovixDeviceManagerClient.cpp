#include "RovixDeviceManagerClient.h"

#include "ClientLogging.h"
#include "QZeroConf.h"
#include "RemoteConnectionRequest.h"
#include "ZeroConfLogging.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace tovra {

namespace {

// Endpoints may be held by slots of the signals being emitted; their
// deletion waits for the event loop.
void deleteFromEventLoop(QObject* object)
{
    object->deleteLater();
}

} // namespace

QUuid service_id(const QZeroConfService& service)
{
    return QUuid::fromString(QString::fromLatin1(service.txt().value(QByteArrayLiteral("uuid"))));
}

RovixDeviceManagerClient::RovixDeviceManagerClient(QObject* parent)
    : QObject(parent), m_browser(new QZeroConf(this))
{
    qRegisterMetaType<std::shared_ptr<tovra::RovixNode>>();
    connect(m_browser, &QZeroConf::error, this, &RovixDeviceManagerClient::zeroconfBrowserStatusChanged);
    connect(m_browser, &QZeroConf::serviceAdded, this, &RovixDeviceManagerClient::onServiceAdded);
    connect(m_browser, &QZeroConf::serviceUpdated, this, &RovixDeviceManagerClient::onServiceAdded);
    connect(m_browser, &QZeroConf::serviceRemoved, this, &RovixDeviceManagerClient::onServiceRemoved);
    restartBrowser();
}

RovixDeviceManagerClient::~RovixDeviceManagerClient()
{
    // Robots first: they hold their endpoints.
    m_nodes.clear();
    m_endpoints.clear();
}

void RovixDeviceManagerClient::restartBrowser()
{
    m_browser->startBrowser(kServiceType, QAbstractSocket::IPv4Protocol);
}

std::shared_ptr<RovixNode> RovixDeviceManagerClient::node(const QUuid& id) const
{
    return m_nodes.value(id);
}

bool RovixDeviceManagerClient::isZeroconfBrowserConnected() const
{
    return m_browser->browserExists();
}

bool RovixDeviceManagerClient::hasEndpoint(QUuid id) const
{
    return m_endpoints.value(id) != nullptr;
}

void RovixDeviceManagerClient::connectToRemoteUrlEndpoint(QUrl url, QByteArray password)
{
    // Without a port the user means the device manager's usual one.
    connectToRemoteEndpoint(url.host(QUrl::FullyDecoded), ushort(url.port(kDefaultDeviceManagerPort)),
                            std::move(password));
}

void RovixDeviceManagerClient::connectToRemoteEndpoint(QString host, unsigned short port, QByteArray password)
{
    auto* request = new RemoteConnectionRequest(this, host, port, std::move(password), this);
    connect(request, &RemoteConnectionRequest::done, request, &QObject::deleteLater, Qt::DirectConnection);
    connect(request, &RemoteConnectionRequest::error, request, &QObject::deleteLater, Qt::DirectConnection);
    connect(request, &RemoteConnectionRequest::reached, this,
            [this, host, port](const QUuid& id) { emit deviceManagerReached(host, port, id); });
    QTimer::singleShot(0, request, &RemoteConnectionRequest::start);
}

bool RovixDeviceManagerClient::registerEndpoint(QUuid id, std::shared_ptr<Endpoint> endpoint)
{
    if (hasEndpoint(id) || !endpoint)
        return false;
    connectEndpoint(endpoint);
    m_endpoints.insert(id, endpoint);
    if (endpoint->isLocalhostPeer())
        emit localEndpointChanged();
    return true;
}

RovixDeviceManagerClientEndpoint* RovixDeviceManagerClient::qml_localEndpoint() const
{
    for (const auto& endpoint : m_endpoints) {
        if (endpoint && endpoint->isLocalhostPeer())
            return endpoint.get();
    }
    return nullptr;
}

void RovixDeviceManagerClient::requestDeviceManagersShutdown()
{
    for (const auto& endpoint : m_endpoints) {
        if (endpoint && endpoint->isLocalhostPeer()) {
            endpoint->requestDeviceManagerShutdown();
            return;
        }
    }
    emit localPeerDisconnected();
}

bool RovixDeviceManagerClient::requestDeviceManagerShutdown(const QUuid& id)
{
    const std::shared_ptr<Endpoint> endpoint = m_endpoints.value(id);
    if (!endpoint || !endpoint->isLocalhostPeer())
        return false;
    endpoint->requestDeviceManagerShutdown();
    return true;
}

void RovixDeviceManagerClient::onServiceAdded(const QZeroConfService& service)
{
    // Written under the DNS-SD layer's "zeroconf", beside what it reports
    // itself, so one logging rule shows every service as it is found.
    qCDebug(lcPlatformZeroConf) << "RovixDeviceManagerClient::onServiceAdded: " << service;
    const QUuid id = service_id(service);
    qCDebug(lcPlatformZeroConf) << "RovixDeviceManagerClient::onServiceAdded: id: " << id;
    if (id.isNull())
        return;

    std::shared_ptr<Endpoint> endpoint = m_endpoints.value(id);
    // An endpoint still connecting (it has no peer yet) may be trying where
    // the device manager was: one that restarts announces itself again, on
    // another port. The newest announcement is the one to follow.
    if (endpoint && endpoint->peerAddress().isNull()) {
        endpoint->disconnect(this);
        m_endpoints.remove(id);
        endpoint.reset();
    }
    if (!endpoint) {
        auto* socket = new QTcpSocket;
        endpoint = std::shared_ptr<Endpoint>(new Endpoint(socket, service.host()), deleteFromEventLoop);
        const std::weak_ptr<Endpoint> weak = endpoint;
        // A connection that never comes up reports no `disconnected`; the
        // endpoint would stay registered and block both rediscovery and a
        // direct connection to the same device manager.
        connect(
            socket, &QAbstractSocket::errorOccurred, this,
            [this, weak, socket = QPointer<QTcpSocket>(socket)] {
                const auto failed = weak.lock();
                if (failed && socket && socket->state() == QAbstractSocket::UnconnectedState)
                    onDiscoveredConnectionFailed(failed.get());
            },
            Qt::QueuedConnection);
        // Whether the device manager runs on this computer is known only
        // from its handshake.
        connect(endpoint.get(), &Endpoint::handshakeCompleted, this, [this, weak] {
            const auto found = weak.lock();
            if (found && found->isLocalhostPeer() && m_endpoints.key(found) != QUuid())
                emit localEndpointChanged();
        });
        connectEndpoint(endpoint);
        m_endpoints.insert(id, endpoint);
        socket->connectToHost(service.ip(), service.port(), QIODevice::ReadWrite);
    } else if (endpoint->peerAddress() != service.ip()) {
        return;
    }

    bool valid = false;
    const uint wsPort = service.txt().value(QByteArrayLiteral("ws-port")).toUInt(&valid, 10);
    // A value that does not fit a port is wrong, not a port to truncate.
    if (valid && wsPort != 0 && wsPort <= 0xFFFF)
        endpoint->setWebSocketMatchingPort(ushort(wsPort));
}

void RovixDeviceManagerClient::onServiceRemoved(const QZeroConfService& service)
{
    // Endpoints go only when their connection drops.
    qCDebug(lcDmClientDiscovery) << "RovixDeviceManagerClient::onServiceRemoved: id: " << service_id(service);
}

void RovixDeviceManagerClient::connectEndpoint(const std::shared_ptr<Endpoint>& endpoint)
{
    Endpoint* raw = endpoint.get();
    connect(raw, &Endpoint::disconnected, this, [this, raw] { onEndpointDisconnected(raw); });
    connect(raw, &Endpoint::nodeAdded, this, &RovixDeviceManagerClient::onNodeAdded);
    connect(raw, &Endpoint::nodeModified, this, &RovixDeviceManagerClient::nodeModified);
    connect(raw, &Endpoint::nodeRemoved, this, &RovixDeviceManagerClient::onNodeRemoved);
}

void RovixDeviceManagerClient::onNodeAdded(std::shared_ptr<RovixNode> node)
{
    if (!node)
        return;
    m_nodes.insert(node->uuid(), node);
    emit nodeAdded(node);
}

void RovixDeviceManagerClient::onNodeRemoved(std::shared_ptr<RovixNode> node)
{
    if (!node)
        return;
    // Another device manager's robot of the same id may be the one listed.
    const auto listed = m_nodes.find(node->uuid());
    if (listed == m_nodes.end() || listed.value() != node)
        return;
    unlistNode(node->uuid(), static_cast<Endpoint*>(node->endpoint_qml()));
}

void RovixDeviceManagerClient::unlistNode(const QUuid& id, const Endpoint* goneEndpoint)
{
    const std::shared_ptr<RovixNode> robot = m_nodes.take(id);
    std::shared_ptr<RovixNode> other;
    for (const auto& endpoint : m_endpoints) {
        if (endpoint && endpoint.get() != goneEndpoint && (other = endpoint->node(id)))
            break;
    }
    if (robot)
        emit nodeRemoved(robot);
    if (other && !m_nodes.contains(id)) {
        m_nodes.insert(id, other);
        emit nodeAdded(other);
    }
}

void RovixDeviceManagerClient::onEndpointDisconnected(Endpoint* endpoint)
{
    auto entry = m_endpoints.begin();
    while (entry != m_endpoints.end() && entry.value().get() != endpoint)
        ++entry;
    if (entry != m_endpoints.end()) {
        const std::shared_ptr<Endpoint> keep = entry.value();
        const QUuid endpointId = entry.key();
        // Listeners learn of the loss while the robots still read as before;
        // they turn Disconnected right after.
        QList<QUuid> gone;
        for (auto node = m_nodes.cbegin(); node != m_nodes.cend(); ++node) {
            if (!node.value() || node.value()->endpoint_qml() == endpoint)
                gone.append(node.key());
        }
        for (const QUuid& id : gone)
            unlistNode(id, endpoint);
        if (m_endpoints.value(endpointId) == keep)
            m_endpoints.remove(endpointId);
    }
    if (endpoint->isLocalhostPeer()) {
        emit localPeerDisconnected();
        emit localEndpointChanged();
    }
}

void RovixDeviceManagerClient::onDiscoveredConnectionFailed(Endpoint* endpoint)
{
    // A lost connection was already handled through `disconnected`.
    for (const auto& registered : m_endpoints) {
        if (registered.get() == endpoint) {
            qCDebug(lcDmClientDiscovery)
                << "RovixDeviceManagerClient: no connection to" << endpoint->hostName()
                << "; its endpoint is dropped until the service is announced again";
            onEndpointDisconnected(endpoint);
            return;
        }
    }
}

} // namespace tovra
