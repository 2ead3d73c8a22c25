#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <memory>

class QTcpSocket;

namespace tovra {

class RovixDeviceManagerClient;
class RovixDeviceManagerClientEndpoint;

// One attempt to reach a device manager by host, port and password. Reports
// its progress through `message` and ends with `done` (the endpoint is then
// registered with the client) or `error`. It never deletes itself.
class RemoteConnectionRequest : public QObject
{
    Q_OBJECT
public:
    RemoteConnectionRequest(RovixDeviceManagerClient* client, const QString& host, unsigned short port,
                            QByteArray password, QObject* parent = nullptr);
    ~RemoteConnectionRequest() override;

signals:
    void error(QString message);
    void message(QString message);
    void done();
    // The handshake named the device manager, and the client now holds an
    // endpoint of it (this one or an earlier one); `done` or `error` follows
    // at once.
    void reached(QUuid id);

public slots:
    void start();

private slots:
    void onTcpError(QAbstractSocket::SocketError error);
    void onConnected();
    void onHandshakeCompleted(QUuid id);

private:
    // Ends the attempt: no later signal of the socket or the endpoint reaches
    // this request.
    void detach();
    void release();

    RovixDeviceManagerClient* m_client;
    QString m_host;
    QByteArray m_password;
    unsigned short m_port;
    std::shared_ptr<RovixDeviceManagerClientEndpoint> m_endpoint;
    QPointer<QTcpSocket> m_socket;
    bool m_handedOver = false;
};

} // namespace tovra
