/*
 * Keeps the device manager client connected to the device manager that the supervisor runs, on the
 * loopback address. Each `started` resets the state and makes one attempt. A failed attempt, or
 * the loss of the reached connection, arms a single-shot timer that tries again only while
 * wantsAttempt still holds. m_attempt holds the one request under way and is cleared when that
 * request ends. stop, which runs on `stopped` and in the destructor, stops the timer and deletes
 * any request.
 */
#include "LocalDeviceManagerConnection.h"

#include "LauncherLogging.h"
#include "LocalAddress.h"
#include "RDMSupervisor.h"
#include "RemoteConnectionRequest.h"

#include <QHostAddress>
#include <utility>

namespace tovra {

LocalDeviceManagerConnection::LocalDeviceManagerConnection(const RDMSupervisor& supervisor,
                                                           RovixDeviceManagerClient& client, quint16 port,
                                                           QObject* parent)
    : QObject(parent), m_supervisor(supervisor), m_client(client), m_port(port)
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryPause);
    // Checked again at the timeout because, during the pause, the device manager may have stopped
    // or a connection may have come up.
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        if (wantsAttempt())
            attempt();
    });
    connect(&supervisor, &RDMSupervisor::started, this, &LocalDeviceManagerConnection::onStarted);
    connect(&supervisor, &RDMSupervisor::stopped, this, &LocalDeviceManagerConnection::stop);
}

LocalDeviceManagerConnection::~LocalDeviceManagerConnection()
{
    stop();
}

bool LocalDeviceManagerConnection::isConnected() const
{
    // A null id means no device manager has been reached yet.
    if (m_reached.isNull())
        return false;
    const auto endpoint = m_client.endpoint(m_reached);
    // Any peer elsewhere may answer with the id of ours.
    return endpoint && !endpoint->isClosed() && isAddressOfThisComputer(endpoint->peerAddress());
}

void LocalDeviceManagerConnection::onStarted()
{
    // A new device manager, or the one that already ran here: whatever was
    // under way was for the one before.
    stop();
    m_delayReported = false;
    attempt();
}

void LocalDeviceManagerConnection::stop()
{
    m_retryTimer.stop();
    if (m_attempt) {
        // Disconnected first, so the request's reached, done and error handlers here no longer run
        // for it as it is deleted.
        m_attempt->disconnect(this);
        delete m_attempt.data();
    }
}

void LocalDeviceManagerConnection::attempt()
{
    // The attempt always goes to the loopback address on the configured port, so a device manager
    // on another computer is never tried here.
    auto* request = m_client.connectToRemoteEndpoint(QHostAddress(QHostAddress::LocalHost).toString(), m_port,
                                                     QByteArray());
    m_attempt = request;
    connect(request, &RemoteConnectionRequest::reached, this, &LocalDeviceManagerConnection::onReached);
    // Clearing the pointer on done lets wantsAttempt allow the next attempt.
    connect(request, &RemoteConnectionRequest::done, this, [this] { m_attempt.clear(); });
    connect(request, &RemoteConnectionRequest::error, this, [this](const QString& message) {
        m_attempt.clear();
        // Also after `reached`: the client had a connection to it already.
        if (!wantsAttempt())
            return;
        // exchange returns the old flag and sets it. The first failure after a `started` or a
        // reach is logged at info level, for example with "every 2000 ms", and later failures only
        // at debug level.
        if (!std::exchange(m_delayReported, true))
            qCInfo(lcLauncherConnection).noquote()
                << QStringLiteral("The device manager on this computer is not reached yet (%1); trying "
                                  "again every %2 ms while it runs")
                       .arg(message)
                       .arg(m_retryTimer.interval());
        else
            qCDebug(lcLauncherConnection).noquote() << "Device manager not reached:" << message;
        // A single-shot start; calling it again only restarts the pause.
        m_retryTimer.start();
    });
}

bool LocalDeviceManagerConnection::wantsAttempt() const
{
    return !m_attempt && !isConnected() && m_supervisor.deviceManagerRuns();
}

void LocalDeviceManagerConnection::retryLater()
{
    // Runs when the reached connection is lost. Nothing is scheduled if the device manager
    // stopped, an attempt is under way, or a connection still holds.
    if (wantsAttempt())
        m_retryTimer.start();
}

void LocalDeviceManagerConnection::onReached(const QUuid& id)
{
    m_reached = id;
    // Reset so that a slow answer after this connection is reported again at info level.
    m_delayReported = false;
    // Lost while the device manager still runs: it is reached again.
    disconnect(m_watch);
    // At most one `disconnected` watch stays. If the client has no endpoint for the id, no watch
    // is set, and a loss of that connection schedules no retry.
    if (const auto endpoint = m_client.endpoint(id))
        m_watch = connect(endpoint.get(), &RovixDeviceManagerClientEndpoint::disconnected, this,
                          &LocalDeviceManagerConnection::retryLater);
}

} // namespace tovra
