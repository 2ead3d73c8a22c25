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
// registered with the client) or `error`: also when the handshake has not
// come within the client's handshake deadline from the start, and when its
// owner cancels it. It never deletes itself.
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
    // Gives up an attempt still under way: its connection closes and
    // `error` tells. A connection the client took over stays.
    void cancel();

private slots:
    void onTcpError(QAbstractSocket::SocketError error);
    void onConnected();
    void onHandshakeCompleted(QUuid id);
    void onHandshakeTimedOut();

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
