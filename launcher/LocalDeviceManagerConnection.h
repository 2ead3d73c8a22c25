#pragma once

#include "RovixDeviceManagerClient.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <chrono>

namespace tovra {

class RDMSupervisor;
class RemoteConnectionRequest;

// Connects the client to the device manager that the supervisor runs, on
// the loopback host, after each `started`; and while that device manager
// runs and the client holds no connection to it (an attempt it did not
// answer in time, as a loaded computer may not at start, or a connection
// lost), tries again after a pause, one attempt at a time. Connections to
// other device managers change nothing. A device manager that stops ends
// the attempts; the next `started` begins them again.
class LocalDeviceManagerConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRetryPause{2000};

    LocalDeviceManagerConnection(const RDMSupervisor& supervisor, RovixDeviceManagerClient& client,
                                 quint16 port = RovixDeviceManagerClient::kDefaultDeviceManagerPort,
                                 QObject* parent = nullptr);
    ~LocalDeviceManagerConnection() override;

    // For tests: another pause between attempts.
    void setRetryPause(std::chrono::milliseconds pause) { m_retryTimer.setInterval(pause); }
    // Whether the client holds a connection, to this computer, to the
    // device manager last reached.
    bool isConnected() const;
    // Whether an attempt is under way or due after the pause; once neither,
    // only the next `started` begins attempts again.
    bool isTrying() const { return m_attempt || m_retryTimer.isActive(); }

private:
    void onStarted();
    void stop();
    void attempt();
    // No attempt under way, no connection, and the device manager runs.
    bool wantsAttempt() const;
    void retryLater();
    void onReached(const QUuid& id);

    const RDMSupervisor& m_supervisor;
    RovixDeviceManagerClient& m_client;
    quint16 m_port;
    QTimer m_retryTimer;
    // The attempt under way; the client's, it deletes itself once it ends.
    QPointer<RemoteConnectionRequest> m_attempt;
    QUuid m_reached;
    // To the `disconnected` of the connection that reached it.
    QMetaObject::Connection m_watch;
    // A device manager slow to answer is told of once per `started`.
    bool m_delayReported = false;
};

} // namespace tovra
