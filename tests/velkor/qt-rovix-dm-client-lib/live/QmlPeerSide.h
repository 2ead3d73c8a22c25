#pragma once

#include "DeviceManagerPeer.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>

// The device manager's side of the QML tests: a local device manager with a
// password, a WebSocket port, two robots and two dongles; what the robots'
// and dongles' commands put on the wire; reports and answers on request.
class QmlPeerSide : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastCommand MEMBER m_lastCommand NOTIFY lastCommandChanged)
    // The last pairing request: "dongle" and "robot" ids as text,
    // "networkId", "channel".
    Q_PROPERTY(QVariantMap lastPairing MEMBER m_lastPairing NOTIFY lastPairingChanged)
    Q_PROPERTY(QString password READ password CONSTANT)
    Q_PROPERTY(int webSocketPort READ webSocketPort CONSTANT)
    Q_PROPERTY(int port READ port CONSTANT)
    Q_PROPERTY(QString wirelessRobotId READ wirelessRobotId CONSTANT)
    Q_PROPERTY(QString usbRobotId READ usbRobotId CONSTANT)
    Q_PROPERTY(QString factoryDongleId READ factoryDongleId CONSTANT)

public:
    static const QUuid kManager;
    static const QUuid kWirelessRobot;
    static const QUuid kUsbRobot;

    explicit QmlPeerSide(tovra::test::DeviceManagerPeer& peer, QObject* parent = nullptr);

    // The handshake reply and the answers; then the first reports, once a
    // client connected.
    void prepare();
    void reportInitialState();

    QString password() const;
    int webSocketPort() const;
    int port() const { return m_peer.port(); }
    QString wirelessRobotId() const { return kWirelessRobot.toString(); }
    QString usbRobotId() const { return kUsbRobot.toString(); }
    QString factoryDongleId() const;

    // Pairing answers with that error code, or succeeds with 0.
    Q_INVOKABLE void failPairingWith(int code);
    // The device manager reports the first `count` of its dongles.
    Q_INVOKABLE void reportDongles(int count);
    // A third robot is plugged in or unplugged.
    Q_INVOKABLE void plugExtraRobot(bool plugged);
    // How a request handle that went through QML stands: "pending",
    // "network N channel C", "done", "error N", "canceled", or "not a
    // request" for any other value.
    Q_INVOKABLE QString outcome(const QVariant& request) const;

signals:
    void lastCommandChanged();
    void lastPairingChanged();

private:
    void onFrame(const tovra::test::ReceivedFrame& frame);

    tovra::test::DeviceManagerPeer& m_peer;
    QString m_lastCommand;
    QVariantMap m_lastPairing;
};
