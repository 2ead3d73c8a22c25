#pragma once

#include <QObject>
#include <QTcpServer>

namespace tovra {
class RovixDeviceManagerClient;
}

// A loopback server that accepts connections and never writes a byte, the
// way a device manager that hangs, or something else on its port, behaves.
// It counts the connections still open; from QML it also sets the client's
// handshake deadline, so that a test need not wait the real one.
class SilentServer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int port READ port CONSTANT)
    Q_PROPERTY(int openConnections READ openConnections NOTIFY openConnectionsChanged)
public:
    explicit SilentServer(tovra::RovixDeviceManagerClient& client, QObject* parent = nullptr);

    int port() const { return m_server.serverPort(); }
    int openConnections() const { return m_open; }
    // 0 gives the client its usual deadline back.
    Q_INVOKABLE void setHandshakeDeadline(int deadlineMs);

signals:
    void openConnectionsChanged();

private:
    tovra::RovixDeviceManagerClient& m_client;
    QTcpServer m_server;
    int m_open = 0;
};
