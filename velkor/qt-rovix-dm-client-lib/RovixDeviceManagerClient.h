#pragma once

#include "DiscoveryQueue.h"
#include "QZeroConfService.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixNode.h"
#include "UnfinishedFrameBudget.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <memory>

class QZeroConf;

namespace tovra {

class RemoteConnectionRequest;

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
    // past a bound wait in a queue of their own bound (DiscoveryQueue, fair
    // between addresses) until a place is free. A connection waiting for
    // its handshake costs a descriptor and less than 100 KiB.
    static constexpr int kMaxAwaitingHandshake = 32;
    static constexpr int kMaxEndpointsPerAddress = 4;
    static constexpr int kMaxDiscoveredEndpoints = 128;
    static constexpr int kMaxQueuedServices = 256;
    // A device manager that has not answered the handshake by then, from
    // the start of the connection, is dropped: one found by DNS-SD, and one
    // connected to by address (the attempt then ends with an error).
    static constexpr int kHandshakeDeadlineMs = 10000;
    // A connection to a newly announced device manager that has not
    // answered within this time, from its start, gives its place up while
    // an announcement that has not had one waits, and waits for a second
    // turn, which lasts until the handshake deadline: hosts that never
    // answer (or never accept) take short turns, so the fresh addresses of
    // a flood are all tried within seconds (kMaxAwaitingHandshake of them
    // per turn), not one round per handshake deadline. A device manager
    // answers within milliseconds.
    static constexpr int kFirstTurnMs = 500;
    // Of the connections waiting for their handshake, those in their second
    // turn may hold at most this many, so announcements that have had no
    // turn yet always find places that turn over.
    static constexpr int kMaxAwaitingSecondTurn = kMaxAwaitingHandshake / 2;
    // While every place is taken and a newly announced device manager
    // waits, a discovered one that has shown no robot for this long since
    // its handshake gives up its place (and waits for one again): peers
    // that only answer cannot keep the device managers of a classroom out.
    static constexpr int kRobotlessPlaceMs = 5000;
    // For tests: another deadline for the connections opened from now on.
    void setHandshakeDeadline(int deadlineMs) { m_handshakeDeadlineMs = deadlineMs; }
    int handshakeDeadline() const { return m_handshakeDeadlineMs; }
    // For tests: another time for kRobotlessPlaceMs.
    void setRobotlessPlaceTime(int ms) { m_robotlessPlaceMs = ms; }
    // For tests: another time for kFirstTurnMs.
    void setFirstTurnTime(int ms) { m_firstTurnMs = ms; }

    explicit RovixDeviceManagerClient(QObject* parent = nullptr);
    ~RovixDeviceManagerClient() override;

    std::shared_ptr<RovixNode> node(const QUuid& id) const;
    // Every robot of every registered endpoint, by id.
    const NodeMap& nodes() const { return m_nodes; }
    bool isZeroconfBrowserConnected() const;
    bool hasEndpoint(QUuid id) const;
    std::shared_ptr<Endpoint> endpoint(const QUuid& id) const { return m_endpoints.value(id); }
    // What frames not yet whole may hold on all connections of this
    // client together, and hold now.
    std::shared_ptr<UnfinishedFrameBudget> frameBudget() const { return m_frameBudget; }

    // The outcome shows through the client's signals, and through those of
    // the attempt that `connectToRemoteEndpoint` returns: the client's
    // child, which deletes itself once it has ended.
    void connectToRemoteUrlEndpoint(QUrl url, QByteArray password);
    RemoteConnectionRequest* connectToRemoteEndpoint(QString host, unsigned short port, QByteArray password);
    // Files the endpoint under `id`. One endpoint per device manager: of
    // this one and one registered under `id`, a connection to this computer
    // wins over one elsewhere (any peer can answer with any id), then one
    // that answered over one still waiting for its handshake, then the one
    // registered. The registered one, when it loses, is closed; when this
    // one loses, the call returns false and changes nothing.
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
    // A connection in its first turn gives its place up after kFirstTurnMs
    // when others wait.
    void connectDiscovered(const QUuid& id, const QZeroConfService& service, bool firstTurn = true);
    // Whether one more connection to a discovered device manager at
    // `address` (in its second turn or not) stays within the bounds, once
    // `freedPlaces` places and `freedAwaiting` places of connections
    // waiting for their handshake are free.
    bool admitsDiscovered(const QHostAddress& address, bool secondTurn = false, int freedPlaces = 0,
                          int freedAwaiting = 0) const;
    void queueService(const QUuid& id, const QZeroConfService& service, bool yielded = false);
    // Connects the queued services that fit now.
    void drainQueuedServices();
    // Takes a place from a discovered device manager without robots for a
    // newly announced one that waits only for a place, or sets the timer
    // for when one may give it up.
    void makeRoomForWaiting();
    // Ends the first turn of the connection that has waited longest for
    // its handshake past kFirstTurnMs, for an announcement that has had no
    // turn and waits only for such a place; false when there is none.
    bool endAFirstTurn();
    // The discovered connection gives its place up and waits for another.
    void giveUpPlace(const Endpoint* endpoint);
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
    // Whether `candidate` may be filed under `id` (which it is not here);
    // when it may, the endpoint registered under `id`, if any, is closed.
    bool settleClaim(const QUuid& id, const std::shared_ptr<Endpoint>& candidate);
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
    // Registered endpoints found by DNS-SD.
    struct Discovered
    {
        QZeroConfService service;
        // Since its handshake; invalid before.
        QElapsedTimer answered;
        // Since the connection began.
        QElapsedTimer started;
        bool firstTurn = true;
    };
    QHash<const Endpoint*, Discovered> m_discovered;
    DiscoveryQueue m_queuedServices{kMaxQueuedServices};
    // The last announcement of a connected device manager's id that leads
    // elsewhere than its connection: where it went if it restarted while
    // that connection still looked alive (a computer that vanishes sends no
    // end, which only the health check finds). Followed when it ends.
    QHash<QUuid, QZeroConfService> m_movedTo;
    QTimer m_placeTimer;
    bool m_drainScheduled = false;
    bool m_queueFullWarned = false;
    int m_nodeUpdateDepth = 0;
    int m_handshakeDeadlineMs = kHandshakeDeadlineMs;
    int m_robotlessPlaceMs = kRobotlessPlaceMs;
    int m_firstTurnMs = kFirstTurnMs;
    // Shared by every connection the client makes.
    std::shared_ptr<UnfinishedFrameBudget> m_frameBudget = std::make_shared<UnfinishedFrameBudget>();
};

// The device-manager id a DNS-SD service carries in its TXT "uuid"; null
// when it has none.
QUuid service_id(const QZeroConfService& service);

} // namespace tovra
