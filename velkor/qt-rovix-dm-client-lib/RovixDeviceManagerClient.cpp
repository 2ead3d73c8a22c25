#include "RovixDeviceManagerClient.h"

#include "ClientLogging.h"
#include "LocalAddress.h"
#include "QZeroConf.h"
#include "RemoteConnectionRequest.h"
#include "ZeroConfLogging.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace tovra {

namespace {

// Endpoints may be held by slots of the signals being emitted; their
// deletion waits for the event loop.
void deleteFromEventLoop(QObject* object)
{
    object->deleteLater();
}

// The WebSocket port a service announces in its TXT "ws-port".
void applyWebSocketPort(RovixDeviceManagerClientEndpoint& endpoint, const QZeroConfService& service)
{
    bool valid = false;
    const uint wsPort = service.txt().value(QByteArrayLiteral("ws-port")).toUInt(&valid, 10);
    // A value that does not fit a port is wrong, not a port to truncate.
    if (valid && wsPort != 0 && wsPort <= 0xFFFF)
        endpoint.setWebSocketMatchingPort(ushort(wsPort));
}

// Of two connections that claim one device-manager id, whether the one that
// holds it gives way to the other. A connection to this computer is never
// hidden by one elsewhere, whatever answered first: any peer on the network
// can answer with any id. Otherwise one that has not answered yet proves
// nothing, and of two that have, the first stays.
bool givesWay(bool holderAnswered, bool holderHere, bool candidateHere)
{
    if (holderHere != candidateHere)
        return candidateHere;
    return !holderAnswered;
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
    m_placeTimer.setSingleShot(true);
    connect(&m_placeTimer, &QTimer::timeout, this, &RovixDeviceManagerClient::scheduleDrain);
    connect(m_browser, &QZeroConf::error, this, [this] {
        m_browserConnected = isZeroconfBrowserConnected();
        emit zeroconfBrowserStatusChanged();
    });
    // Browsing may also start again by itself (a DNS-SD daemon that comes
    // back), which reports no error.
    connect(m_browser, &QZeroConf::browserStateChanged, this, &RovixDeviceManagerClient::onBrowserStatus);
    connect(m_browser, &QZeroConf::serviceAdded, this, &RovixDeviceManagerClient::onServiceAdded);
    connect(m_browser, &QZeroConf::serviceUpdated, this, &RovixDeviceManagerClient::onServiceAdded);
    connect(m_browser, &QZeroConf::serviceRemoved, this, &RovixDeviceManagerClient::onServiceRemoved);
    restartBrowser();
}

RovixDeviceManagerClient::~RovixDeviceManagerClient()
{
    // Robots and their endpoints hold each other: each connection is closed,
    // which lets go of its robots, so that both go from the event loop and
    // the device managers see the connections end.
    m_nodes.clear();
    const auto endpoints = std::exchange(m_endpoints, {});
    m_discovered.clear();
    for (const auto& endpoint : endpoints) {
        if (!endpoint)
            continue;
        endpoint->disconnect(this);
        endpoint->close();
    }
    // The connections still being made go with their requests, our children.
}

void RovixDeviceManagerClient::onBrowserStatus()
{
    const bool connected = isZeroconfBrowserConnected();
    if (connected == m_browserConnected)
        return;
    m_browserConnected = connected;
    emit zeroconfBrowserStatusChanged();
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

RemoteConnectionRequest* RovixDeviceManagerClient::connectToRemoteEndpoint(QString host, unsigned short port,
                                                                           QByteArray password)
{
    auto* request = new RemoteConnectionRequest(this, host, port, std::move(password), this);
    connect(request, &RemoteConnectionRequest::done, request, &QObject::deleteLater, Qt::DirectConnection);
    connect(request, &RemoteConnectionRequest::error, request, &QObject::deleteLater, Qt::DirectConnection);
    const bool loopback = QHostAddress(host).isLoopback() || host == QLatin1String("localhost");
    connect(request, &RemoteConnectionRequest::reached, this, [this, host, port, loopback](const QUuid& id) {
        if (loopback && m_loopbackReached != id) {
            const Endpoint* before = qml_localEndpoint();
            m_loopbackReached = id;
            if (qml_localEndpoint() != before)
                emit localEndpointChanged();
        }
        emit deviceManagerReached(host, port, id);
    });
    QTimer::singleShot(0, request, &RemoteConnectionRequest::start);
    return request;
}

bool RovixDeviceManagerClient::registerEndpoint(QUuid id, std::shared_ptr<Endpoint> endpoint)
{
    if (!endpoint || !settleClaim(id, endpoint))
        return false;
    connectEndpoint(endpoint);
    m_endpoints.insert(id, endpoint);
    if (endpoint->isLocalhostPeer())
        emit localEndpointChanged();
    return true;
}

RovixDeviceManagerClientEndpoint* RovixDeviceManagerClient::qml_localEndpoint() const
{
    // Several device managers may pass for local ones; the program's own is
    // the one it reached on loopback.
    if (const auto own = m_endpoints.value(m_loopbackReached); own && own->isLocalhostPeer())
        return own.get();
    for (const auto& endpoint : m_endpoints) {
        if (endpoint && endpoint->isLocalhostPeer())
            return endpoint.get();
    }
    return nullptr;
}

void RovixDeviceManagerClient::requestDeviceManagersShutdown()
{
    if (Endpoint* local = qml_localEndpoint()) {
        local->requestDeviceManagerShutdown();
        return;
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
        m_discovered.remove(endpoint.get());
        m_movedTo.remove(id);
        // Closed now rather than when the event loop deletes it: a
        // connection that came up meanwhile would be a second one to the
        // same device manager.
        endpoint->close();
        endpoint.reset();
    }
    if (!endpoint) {
        // Announcements already waiting go first, in their fair order.
        if (!m_queuedServices.isEmpty() || !admitsDiscovered(service.ip())) {
            queueService(id, service);
            return;
        }
        connectDiscovered(id, service);
        return;
    }
    const bool sameAddress = endpoint->peerAddress() == service.ip();
    if (sameAddress)
        applyWebSocketPort(*endpoint, service);
    if (sameAddress && endpoint->tcpConnectionUrl().port() == service.port())
        m_movedTo.remove(id);
    else
        m_movedTo.insert(id, service);
}

void RovixDeviceManagerClient::connectDiscovered(const QUuid& id, const QZeroConfService& service,
                                                 bool firstTurn)
{
    auto* socket = new QTcpSocket;
    auto endpoint = std::shared_ptr<Endpoint>(new Endpoint(socket, service.host()), deleteFromEventLoop);
    endpoint->setFrameBudget(m_frameBudget);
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
    connect(endpoint.get(), &Endpoint::handshakeCompleted, this, [this, weak](const QUuid& managerId) {
        const auto found = weak.lock();
        if (const auto discovered = m_discovered.find(found.get()); discovered != m_discovered.end())
            discovered->answered.start();
        if (found && fileUnderHandshakeId(found, managerId) && found->isLocalhostPeer())
            emit localEndpointChanged();
        // One place fewer taken by a connection waiting for its handshake.
        scheduleDrain();
    });
    // A peer that accepts and stays silent would hold its descriptor
    // for ever.
    connect(endpoint.get(), &Endpoint::handshakeTimedOut, this, [this, weak] {
        if (const auto failed = weak.lock())
            onDiscoveredConnectionFailed(failed.get());
    });
    endpoint->setHandshakeDeadline(m_handshakeDeadlineMs);
    connectEndpoint(endpoint);
    m_endpoints.insert(id, endpoint);
    Discovered& discovered = m_discovered[endpoint.get()];
    discovered.service = service;
    discovered.started.start();
    discovered.firstTurn = firstTurn;
    // Whoever waits then may take its place. Precise: a coarse timer may
    // fire a little before the turn is over, and nothing would look again.
    if (firstTurn)
        QTimer::singleShot(m_firstTurnMs, Qt::PreciseTimer, this, &RovixDeviceManagerClient::scheduleDrain);
    socket->connectToHost(service.ip(), service.port(), QIODevice::ReadWrite);
    applyWebSocketPort(*endpoint, service);
}

bool RovixDeviceManagerClient::fileUnderHandshakeId(const std::shared_ptr<Endpoint>& endpoint,
                                                    const QUuid& managerId)
{
    const QUuid filedAs = m_endpoints.key(endpoint);
    if (filedAs.isNull())
        return false;
    if (managerId.isNull() || managerId == filedAs)
        return true;
    // A device manager that restarts and takes the service name back may be
    // announced for a moment with its new port but the TXT record, and so
    // the id, of the one before: the connection reached another device
    // manager than its announcement named. One connection per device
    // manager.
    qCDebug(lcDmClientDiscovery) << "RovixDeviceManagerClient: the device manager announced as" << filedAs
                                 << "answered as" << managerId;
    if (!settleClaim(managerId, endpoint)) {
        dropEndpoint(endpoint);
        return false;
    }
    m_endpoints.remove(filedAs);
    m_endpoints.insert(managerId, endpoint);
    scheduleDrain();
    return true;
}

bool RovixDeviceManagerClient::settleClaim(const QUuid& id, const std::shared_ptr<Endpoint>& candidate)
{
    const std::shared_ptr<Endpoint> holder = m_endpoints.value(id);
    if (!holder || holder == candidate)
        return true;
    // A connection still being made is where it was announced.
    const auto isHere = [this](const Endpoint& endpoint) {
        const QHostAddress peer = endpoint.peerAddress();
        return isAddressOfThisComputer(peer.isNull() ? m_discovered.value(&endpoint).service.ip() : peer);
    };
    const bool holderHere = isHere(*holder);
    const bool candidateHere = isHere(*candidate);
    const bool candidateKept = givesWay(holder->hasCompletedHandshake(), holderHere, candidateHere);
    const Endpoint& closed = candidateKept ? *holder : *candidate;
    // A peer elsewhere that answers with the id of a device manager on this
    // computer poses as it.
    if (holderHere != candidateHere && closed.hasCompletedHandshake())
        qCWarning(lcDmClientDiscovery)
            << "A device manager at" << closed.peerAddress().toString() << "claims the id" << id
            << "of the one on this computer; it is closed";
    if (candidateKept)
        dropEndpoint(holder);
    return candidateKept;
}

void RovixDeviceManagerClient::dropEndpoint(const std::shared_ptr<Endpoint>& endpoint)
{
    // Its robots, if it listed any, are handed over as for a lost
    // connection; it is no lost device manager, so no local peer is missed.
    forgetEndpoint(endpoint.get());
    endpoint->disconnect(this);
    endpoint->close();
}

void RovixDeviceManagerClient::onServiceRemoved(const QZeroConfService& service)
{
    // Endpoints go only when their connection drops; a service still waiting
    // for a place is forgotten.
    const QUuid id = service_id(service);
    qCDebug(lcDmClientDiscovery) << "RovixDeviceManagerClient::onServiceRemoved: id: " << id;
    m_queuedServices.remove(id, service.ip());
    if (const auto moved = m_movedTo.find(id); moved != m_movedTo.end() && moved->ip() == service.ip())
        m_movedTo.erase(moved);
}

bool RovixDeviceManagerClient::admitsDiscovered(const QHostAddress& address, bool secondTurn, int freedPlaces,
                                                int freedAwaiting) const
{
    if (m_discovered.size() >= kMaxDiscoveredEndpoints + freedPlaces)
        return false;
    int awaiting = 0;
    int awaitingSecondTurn = 0;
    int atAddress = 0;
    for (auto it = m_discovered.cbegin(); it != m_discovered.cend(); ++it) {
        if (!it.key()->hasCompletedHandshake()) {
            ++awaiting;
            awaitingSecondTurn += it->firstTurn ? 0 : 1;
        }
        if (it->service.ip() == address)
            ++atAddress;
    }
    return awaiting < kMaxAwaitingHandshake + freedAwaiting && atAddress < kMaxEndpointsPerAddress &&
           (!secondTurn || awaitingSecondTurn < kMaxAwaitingSecondTurn);
}

void RovixDeviceManagerClient::queueService(const QUuid& id, const QZeroConfService& service, bool yielded)
{
    if (m_queuedServices.add({id, service, yielded}) && !std::exchange(m_queueFullWarned, true))
        qCWarning(lcDmClientDiscovery)
            << "Too many device managers announced at once; some announcements are dropped";
    // A place may have to be made for it.
    scheduleDrain();
}

void RovixDeviceManagerClient::scheduleDrain()
{
    if (m_queuedServices.isEmpty() || std::exchange(m_drainScheduled, true))
        return;
    QMetaObject::invokeMethod(this, &RovixDeviceManagerClient::drainQueuedServices, Qt::QueuedConnection);
}

void RovixDeviceManagerClient::drainQueuedServices()
{
    m_drainScheduled = false;
    m_queuedServices.removeIf([this](const DiscoveryQueue::Entry& entry) { return hasEndpoint(entry.id); });
    const auto admits = [this](const DiscoveryQueue::Entry& entry) {
        return admitsDiscovered(entry.service.ip(), entry.yielded);
    };
    do {
        while (const auto next = m_queuedServices.takeNext(admits))
            connectDiscovered(next->id, next->service, !next->yielded);
    } while (endAFirstTurn());
    if (m_queuedServices.isEmpty())
        m_queueFullWarned = false;
    else
        makeRoomForWaiting();
}

void RovixDeviceManagerClient::makeRoomForWaiting()
{
    // Only for an announcement that has not had a place yet, and that
    // nothing but the number of places holds back: one that gave its place
    // up waits for a free one, so that places are not passed round and
    // round.
    const bool wanted = m_queuedServices.anyOf([this](const DiscoveryQueue::Entry& entry) {
        return !entry.yielded && admitsDiscovered(entry.service.ip(), false, 1);
    });
    if (!wanted || m_discovered.size() < kMaxDiscoveredEndpoints)
        return;
    // The device manager without robots that has held its place longest.
    const Endpoint* robotless = nullptr;
    qint64 longest = -1;
    qint64 soonest = -1;
    for (auto it = m_discovered.cbegin(); it != m_discovered.cend(); ++it) {
        if (!it->answered.isValid() || it.key()->nodeCount() > 0)
            continue;
        const qint64 held = it->answered.elapsed();
        if (held >= m_robotlessPlaceMs && held > longest) {
            robotless = it.key();
            longest = held;
        } else if (held < m_robotlessPlaceMs && (soonest < 0 || m_robotlessPlaceMs - held < soonest)) {
            soonest = m_robotlessPlaceMs - held;
        }
    }
    if (!robotless) {
        if (soonest >= 0 && !m_placeTimer.isActive())
            m_placeTimer.start(int(soonest));
        return;
    }
    qCDebug(lcDmClientDiscovery) << "RovixDeviceManagerClient: the device manager at"
                                 << m_discovered.value(robotless).service.ip().toString()
                                 << "shows no robot; it gives up its place for another";
    giveUpPlace(robotless);
}

bool RovixDeviceManagerClient::endAFirstTurn()
{
    const bool wanted = m_queuedServices.anyOf([this](const DiscoveryQueue::Entry& entry) {
        return !entry.yielded && admitsDiscovered(entry.service.ip(), false, 1, 1);
    });
    if (!wanted)
        return false;
    const Endpoint* longest = nullptr;
    qint64 longestMs = -1;
    for (auto it = m_discovered.cbegin(); it != m_discovered.cend(); ++it) {
        if (!it->firstTurn || it.key()->hasCompletedHandshake())
            continue;
        const qint64 waited = it->started.elapsed();
        if (waited >= m_firstTurnMs && waited > longestMs) {
            longest = it.key();
            longestMs = waited;
        }
    }
    if (!longest)
        return false;
    qCDebug(lcDmClientDiscovery) << "RovixDeviceManagerClient: the device manager at"
                                 << m_discovered.value(longest).service.ip().toString()
                                 << "has not answered in its first turn; it waits for a second one";
    giveUpPlace(longest);
    return true;
}

void RovixDeviceManagerClient::giveUpPlace(const Endpoint* endpoint)
{
    const QZeroConfService service = m_discovered.value(endpoint).service;
    const auto registered = std::find_if(m_endpoints.cbegin(), m_endpoints.cend(),
                                         [endpoint](const auto& held) { return held.get() == endpoint; });
    if (registered != m_endpoints.cend()) {
        // A copy: dropping it takes it out of the map.
        const std::shared_ptr<Endpoint> held = *registered;
        dropEndpoint(held);
    } else {
        m_discovered.remove(endpoint);
    }
    // It may come back when a place is free.
    queueService(service_id(service), service, true);
}

void RovixDeviceManagerClient::connectEndpoint(const std::shared_ptr<Endpoint>& endpoint)
{
    Endpoint* raw = endpoint.get();
    connect(raw, &Endpoint::disconnected, this, [this, raw] { onEndpointDisconnected(raw); });
    connect(raw, &Endpoint::nodeAdded, this, &RovixDeviceManagerClient::onNodeAdded);
    connect(raw, &Endpoint::nodeModified, this, &RovixDeviceManagerClient::nodeModified);
    connect(raw, &Endpoint::nodeRemoved, this, &RovixDeviceManagerClient::onNodeRemoved);
    connect(raw, &Endpoint::nodeUpdatesBegin, this, &RovixDeviceManagerClient::beginNodeUpdates);
    connect(raw, &Endpoint::nodeUpdatesEnd, this, &RovixDeviceManagerClient::endNodeUpdates);
}

void RovixDeviceManagerClient::beginNodeUpdates()
{
    if (m_nodeUpdateDepth++ == 0)
        emit nodeUpdatesBegin();
}

void RovixDeviceManagerClient::endNodeUpdates()
{
    if (m_nodeUpdateDepth > 0 && --m_nodeUpdateDepth == 0)
        emit nodeUpdatesEnd();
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
    forgetEndpoint(endpoint);
    if (endpoint->isLocalhostPeer()) {
        emit localPeerDisconnected();
        emit localEndpointChanged();
    }
}

void RovixDeviceManagerClient::forgetEndpoint(Endpoint* endpoint)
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
        beginNodeUpdates();
        for (const QUuid& id : gone)
            unlistNode(id, endpoint);
        endNodeUpdates();
        if (m_endpoints.value(endpointId) == keep)
            m_endpoints.remove(endpointId);
        m_discovered.remove(endpoint);
        if (!hasEndpoint(endpointId) && m_movedTo.contains(endpointId))
            queueService(endpointId, m_movedTo.take(endpointId));
        scheduleDrain();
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
