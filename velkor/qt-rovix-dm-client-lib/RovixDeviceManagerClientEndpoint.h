#pragma once

#include "EventDescription.h"
#include "FrameReader.h"
#include "Protocol.h"
#include "Requests.h"
#include "Rovix2WirelessDonglesManager.h"
#include "RovixNode.h"
#include "RovixVariable.h"
#include "StoredStateBudget.h"
#include "UnfinishedFrameBudget.h"
#include "fb_message_ptr.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVector>
#include <map>
#include <memory>
#include <set>

class QTcpSocket;

namespace tovra {

class RovixGroup;

// One TCP connection to one device manager: framing, handshake, health
// check, the commands it sends and the requests they wait on.
class RovixDeviceManagerClientEndpoint : public QObject,
                                         public std::enable_shared_from_this<RovixDeviceManagerClientEndpoint>
{
    Q_OBJECT
    Q_PROPERTY(QString hostName READ hostName CONSTANT)
    // QML reads the password as text: a byte array would reach it as an
    // ArrayBuffer, which turns into "[object ArrayBuffer]" in a string.
    Q_PROPERTY(QString password READ passwordText NOTIFY passwordChanged)
    Q_PROPERTY(bool isLocalhostPeer READ isLocalhostPeer CONSTANT)
    Q_PROPERTY(QUrl websocketConnectionUrl READ websocketConnectionUrl CONSTANT)
    Q_PROPERTY(tovra::Rovix2WirelessDonglesManager* donglesManager READ donglesManager CONSTANT)
    Q_PROPERTY(QQmlListProperty<tovra::RovixNode> nodes READ qmlNodes NOTIFY nodesChanged)

public:
    static constexpr int kDefaultHealthCheckIntervalMs = 15000;
    static constexpr int kDefaultSilenceLimitMs = 10000;

    RovixDeviceManagerClientEndpoint(QTcpSocket* socket, QString hostName, QObject* parent = nullptr);
    ~RovixDeviceManagerClientEndpoint() override;

    QString hostName() const { return m_hostName; }
    QByteArray password() const { return m_password; }
    QString passwordText() const { return QString::fromUtf8(m_password); }
    void setPassword(const QByteArray& password);
    bool isLocalhostPeer() const { return m_localhostPeer; }
    QUuid deviceManagerId() const { return m_managerId; }
    QHostAddress peerAddress() const;
    void setWebSocketMatchingPort(ushort port) { m_websocketPort = port; }
    QUrl websocketConnectionUrl() const;
    QUrl tcpConnectionUrl() const;

    // How often the connection's health is checked and how long the device
    // manager may stay silent before a warning.
    void setHealthCheckIntervals(int checkIntervalMs, int silenceLimitMs);
    // Closes a connection whose handshake reply has not come within
    // `deadlineMs` from now; `handshakeTimedOut` follows.
    void setHandshakeDeadline(int deadlineMs);
    // For tests: another time than frame::kWholeFrameDeadlineMs for a
    // frame to arrive whole.
    void setFrameDeadline(int deadlineMs) { m_frameDeadlineMs = deadlineMs; }
    // What frames not yet whole may take, shared with the other connections
    // of a client (by default the endpoint has one of its own). Set before
    // the connection is made.
    void setFrameBudget(std::shared_ptr<UnfinishedFrameBudget> budget);
    bool hasCompletedHandshake() const { return m_handshakeCompleted; }

    // Ends the connection for good: nothing more is read or dispatched, the
    // robots are let go and every request ends canceled. The peer sees the
    // connection close.
    void close();
    // The connection was lost or closed; requests sent now end canceled.
    bool isClosed() const { return m_closed; }

    static flatbuffers::Offset<fb::NodeId> serialize_uuid(flatbuffers::FlatBufferBuilder& builder,
                                                          const QUuid& id)
    {
        return serializeUuid(builder, id);
    }

    // Commands. Each files a request under a fresh id, then writes one frame.
    Request requestDeviceManagerShutdown();
    Request renameNode(const QUuid& nodeId, const QString& name);
    Request setNodeExecutionState(const QUuid& nodeId, fb::VMExecutionStateCommand command);
    BreakpointsRequest setNodeBreakPoints(const QUuid& nodeId, const QVector<unsigned int>& lines);
    Request lock(const QUuid& nodeId);
    Request unlock(const QUuid& nodeId);
    CompilationRequest send_code(const QUuid& nodeId, const QByteArray& code,
                                 fb::ProgrammingLanguage language, fb::CompilationOptions options);
    CompilationRequest save_code(const QUuid& nodeId, const QByteArray& code,
                                 fb::ProgrammingLanguage language, fb::CompilationOptions options);
    Request send_kesh(const QUuid& groupId, const QByteArray& document);
    Request set_watch_flags(const QUuid& id, int flags);
    VelkorVMDescriptionRequest fetchVelkorVMDescription(const QUuid& nodeId);
    Request setVariables(const QUuid& id, const VariableMap& variables);
    Request setNodeVariables(const QUuid& nodeId, const VariableMap& variables);
    Request setGroupVariables(const QUuid& groupId, const VariableMap& variables);
    Request setNodeEventsTable(const QUuid& id, const QVector<EventDescription>& events);
    Request emitNodeEvents(const QUuid& nodeId, const EventMap& events);
    Request setScratchPad(const QUuid& id, const QByteArray& data, fb::ProgrammingLanguage language);
    Request upgradeFirmware(const QUuid& id);
    Q_INVOKABLE tovra::Request enableWirelessPairingMode();
    Q_INVOKABLE tovra::Request disableWirelessPairingMode();
    Rovix2WirelessDonglePairingRequest pairRovix2Wireless(const QUuid& dongleId, const QUuid& nodeId,
                                                          unsigned short networkId, unsigned char channel);

    // Dispatches one accepted message; the endpoint's reading calls it once
    // per message.
    void handleIncommingMessage(const fb_message_ptr& msg);

    // The robots this device manager announced, and their groups.
    Rovix2WirelessDonglesManager* donglesManager() const { return m_donglesManager; }
    void onNodesChanged(const fb::NodesChangedT& message);
    std::shared_ptr<RovixNode> node(const QUuid& id) const;
    int nodeCount() const { return int(m_nodes.size()); }
    // The robot with this id, or the robots of the group with this id.
    std::vector<std::shared_ptr<RovixNode>> nodes(const QUuid& id) const;
    std::shared_ptr<RovixGroup> group_from_group_id(const QUuid& id) const;
    // A robot's id stands for its group.
    std::shared_ptr<RovixGroup> group_from_id(const QUuid& id) const;
    QQmlListProperty<RovixNode> qmlNodes();
    // Bounds what is kept of this device manager's reports.
    StoredStateBudget& storedState() { return m_storedState; }

    // Takes the pending request filed under the id out of the table.
    std::shared_ptr<detail::RequestDataBase> get_request(uint32_t id);
    size_t pendingRequestCount() const { return m_pendingRequests.size(); }

signals:
    void passwordChanged();
    void nodesChanged();
    void nodeAdded(std::shared_ptr<tovra::RovixNode> node);
    void nodeRemoved(std::shared_ptr<tovra::RovixNode> node);
    void nodeModified(std::shared_ptr<tovra::RovixNode> node);
    void onMessage(const tovra::fb_message_ptr& msg) const;
    void disconnected();
    void handshakeCompleted(QUuid id);
    // The handshake reply did not come in time; the connection is closed.
    void handshakeTimedOut();
    // Around the robot changes of one robot list: listeners may hold their
    // work for the whole list until `nodeUpdatesEnd`.
    void nodeUpdatesBegin();
    void nodeUpdatesEnd();

private slots:
    void onReadyRead();
    void onConnected();
    void cancelAllRequests();
    void checkSocketHealth();
    void onSocketDisconnected();
    void onHandshakeDeadline();
    void onFrameDeadline();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Reads and dispatches at most one message, then arms the next pass.
    void readOneMessage();
    // A handler of the message being dispatched waits for an answer.
    void keepReadingDuringWait();
    template <typename T> BasicRequest<T> prepare_request();
    template <typename T, typename Build> BasicRequest<T> send(Build build);

    void write(const flatbuffers::DetachedBuffer& buffer);
    void write(const tagged_detached_flatbuffer& buffer);

    void onHandshakeReply(const fb::ConnectionHandshake* reply);
    template <typename T, typename Table, typename MakeResult>
    void finishRequest(const Table* reply, MakeResult makeResult);
    void failRequest(const fb::Error* reply);
    void onSaveBytecode(const fb_message_ptr& msg);
    // Robot, group and dongle reports.
    void handleRegistryMessage(const fb_message_ptr& msg);
    void onVariablesReport(const fb::VariablesChanged* report, size_t frameBytes);
    void onEventsDescriptionsReport(const fb::EventsDescriptionsChanged* report);
    void releaseNodes();
    // Another connection's frame needed the room this one's held.
    void onFrameGaveWay(size_t held, size_t bound);
    // The registry's index of groups, kept in step with the robots' groups.
    void indexJoin(const QUuid& robotId, const std::shared_ptr<RovixGroup>& group);
    void indexLeave(const QUuid& robotId, const QUuid& groupId);

    QPointer<QTcpSocket> m_socket;
    FrameReader m_reader;
    // Runs from the first byte of a frame until the frame is whole.
    QTimer* m_frameTimer;
    int m_frameDeadlineMs = frame::kWholeFrameDeadlineMs;
    // Runs while a burst is being read, one message per tick; a readyRead
    // meanwhile must not start a second chain of reads.
    QBasicTimer m_readTimer;
    bool m_readTimerJustStarted = false;
    QUuid m_managerId;
    ushort m_websocketPort = 0;
    QByteArray m_password;
    bool m_localhostPeer = false;
    bool m_handshakeCompleted = false;
    bool m_closed = false;
    bool m_frameGaveWay = false;
    QTimer* m_handshakeTimer = nullptr;
    std::map<uint32_t, std::shared_ptr<detail::RequestDataBase>> m_pendingRequests;
    const QString m_hostName;
    // Monotonic, so a change of the wall clock cannot fake a silence.
    QElapsedTimer m_lastMessage;
    QTimer* m_healthTimer;
    int m_silenceLimitMs = kDefaultSilenceLimitMs;
    std::map<QUuid, std::shared_ptr<RovixNode>> m_nodes;
    // The group of the robots of m_nodes by group id, with their ids in
    // robot id order: finds what a walk over the robots would find, in
    // logarithmic time. The robots keep the groups alive.
    struct GroupEntry
    {
        std::weak_ptr<RovixGroup> group;
        std::set<QUuid> robots;
    };
    QHash<QUuid, GroupEntry> m_groups;
    StoredStateBudget m_storedState;
    Rovix2WirelessDonglesManager* m_donglesManager = new Rovix2WirelessDonglesManager(this);
};

} // namespace tovra
