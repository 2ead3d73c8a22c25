/*
 * Keeps at most one connection request under way: start runs check from the event loop and then
 * every second; check returns while the client still holds the device manager last reached, or
 * while an attempt younger than the deadline is pending, and otherwise gives up the pending
 * attempt and starts a new one. Each attempt records the device manager it reaches and is ended
 * when done or on error.
 */
#include "EndpointReconnector.h"

#include "EditorLogging.h"
#include "RemoteConnectionRequest.h"
#include "RovixDeviceManagerClient.h"

namespace Velkor {

EndpointReconnector::EndpointReconnector(tovra::RovixDeviceManagerClient* client, const QUrl& endpoint,
                                         QByteArray password, QObject* parent)
    : QObject(parent), client(client), host(endpoint.host(QUrl::FullyDecoded)),
      port(quint16(endpoint.port(tovra::RovixDeviceManagerClient::kDefaultDeviceManagerPort))),
      password(std::move(password))
{
    retryTimer.setInterval(kRetryInterval);
    connect(&retryTimer, &QTimer::timeout, this, &EndpointReconnector::check);
}

void EndpointReconnector::start()
{
    retryTimer.start();
    QTimer::singleShot(0, this, &EndpointReconnector::check);
}

void EndpointReconnector::check()
{
    // Until an attempt reaches a device manager, reached stays null and every tick goes on to an
    // attempt.
    if (!reached.isNull() && client->hasEndpoint(reached))
        return;
    if (current) {
        if (attemptAge.elapsed() < kAttemptDeadline.count())
            return;
        qCDebug(lcEditorProgram) << "Device manager at" << host << port << "did not answer; trying again";
        endAttempt();
    }
    attempt();
}

void EndpointReconnector::attempt()
{
    if (!reached.isNull())
        qCDebug(lcEditorProgram) << "Connecting again to the device manager at" << host << port;
    auto* request = new tovra::RemoteConnectionRequest(client, host, port, password, this);
    current = request;
    attemptAge.start();
    // Registered, or the client already holds a connection to it (found by
    // DNS-SD, say): either way the client now follows that device manager.
    connect(request, &tovra::RemoteConnectionRequest::reached, this,
            [this](const QUuid& id) { reached = id; });
    connect(request, &tovra::RemoteConnectionRequest::done, this, &EndpointReconnector::endAttempt);
    connect(request, &tovra::RemoteConnectionRequest::error, this, [this](const QString& message) {
        qCDebug(lcEditorProgram) << "Device manager at" << host << port << "not reached:" << message;
        endAttempt();
    });
    request->start();
}

void EndpointReconnector::endAttempt()
{
    if (current) {
        // Disconnected first so a late done or error from the dropped request cannot end the next
        // attempt; deleteLater because this can run inside that request's own signal.
        current->disconnect(this);
        current->deleteLater();
        current.clear();
    }
}

} // namespace Velkor
