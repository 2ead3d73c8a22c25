#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <chrono>

namespace tovra {
class RemoteConnectionRequest;
class RovixDeviceManagerClient;
} // namespace tovra

namespace Velkor {

// Keeps the editor connected to the device manager it was given by address
// (which, restarted by the launcher after a crash, comes back on the same
// port): whenever the client holds no connection to it, connects again,
// quietly, about once a second, one attempt at a time. The robots of the
// new connection reach the main window through the client as usual.
class EndpointReconnector : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRetryInterval{1000};
    // An attempt that has not ended by then (a host that never answers) is
    // given up, so that attempts never pile up.
    static constexpr std::chrono::milliseconds kAttemptDeadline{5000};

    // `endpoint` as tcp://host:port; without a port, the device manager's
    // usual one.
    EndpointReconnector(tovra::RovixDeviceManagerClient* client, const QUrl& endpoint, QByteArray password,
                        QObject* parent = nullptr);

    // Connects from the event loop, then keeps the connection.
    void start();

private:
    void check();
    void attempt();
    void endAttempt();

    tovra::RovixDeviceManagerClient* client;
    QString host;
    quint16 port;
    QByteArray password;
    QTimer retryTimer;
    // The attempt under way, a child: it ends with this object at the latest.
    QPointer<tovra::RemoteConnectionRequest> current;
    QElapsedTimer attemptAge;
    // The device manager last reached at that address.
    QUuid reached;
};

} // namespace Velkor
