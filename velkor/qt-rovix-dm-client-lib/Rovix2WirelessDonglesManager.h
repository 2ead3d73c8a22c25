#pragma once

#include "Requests.h"
#include "Rovix2WirelessDongle.h"

#include <QMap>
#include <QObject>
#include <QUuid>
#include <QVariantList>

namespace tovra {

class RovixDeviceManagerClientEndpoint;

// The wireless dongles that one device manager reports, and the pairing of
// a robot with one of them.
class Rovix2WirelessDonglesManager : public QObject
{
    Q_OBJECT
public:
    // The endpoint is both the parent and the connection used for pairing.
    explicit Rovix2WirelessDonglesManager(RovixDeviceManagerClientEndpoint* endpoint);

    // One Rovix2WirelessDongle per known dongle, in id order.
    Q_INVOKABLE QVariantList dongles() const;
    // The result carries the network id and channel that were applied.
    Q_INVOKABLE tovra::Rovix2WirelessDonglePairingRequest
    pairRovix2Wireless(const QUuid& dongleId, const QUuid& nodeId, ushort networkId, uchar channel);

    void clear();
    // Adds the dongle or replaces the known one with the same id.
    void updateDongle(const Rovix2WirelessDongle& dongle);

signals:
    void donglesChanged();

private:
    RovixDeviceManagerClientEndpoint* m_endpoint;
    QMap<QUuid, Rovix2WirelessDongle> m_dongles;
};

} // namespace tovra
