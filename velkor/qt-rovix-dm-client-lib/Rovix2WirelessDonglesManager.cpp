/*
 * Keeps the dongles one device manager reports in a map keyed by uuid. updateDongle fills it,
 * clear empties it, and each emits donglesChanged. dongles() copies the map into a QVariantList
 * for QML. Pairing goes straight to the endpoint that is this object's parent.
 */
#include "Rovix2WirelessDonglesManager.h"

#include "RovixDeviceManagerClientEndpoint.h"

namespace tovra {

// With the endpoint as parent, Qt deletes this manager along with it, so m_endpoint lives at least
// as long as the manager does.
Rovix2WirelessDonglesManager::Rovix2WirelessDonglesManager(RovixDeviceManagerClientEndpoint* endpoint)
    : QObject(endpoint), m_endpoint(endpoint)
{
    // QML reads the list's values and the pairing request by these names.
    qRegisterMetaType<Rovix2WirelessDongle>("tovra::Rovix2WirelessDongle");
    qRegisterMetaType<Rovix2WirelessDonglePairingRequest>("tovra::Rovix2WirelessDonglePairingRequest");
}

QVariantList Rovix2WirelessDonglesManager::dongles() const
{
    QVariantList list;
    // QMap iterates in key order, so the list comes out sorted by uuid.
    for (const auto& dongle : m_dongles)
        list.append(QVariant::fromValue(dongle));
    return list;
}

Rovix2WirelessDonglePairingRequest Rovix2WirelessDonglesManager::pairRovix2Wireless(const QUuid& dongleId,
                                                                                    const QUuid& nodeId,
                                                                                    ushort networkId,
                                                                                    uchar channel)
{
    return m_endpoint->pairRovix2Wireless(dongleId, nodeId, networkId, channel);
}

void Rovix2WirelessDonglesManager::clear()
{
    m_dongles.clear();
    // Emitted even when the map was already empty.
    emit donglesChanged();
}

void Rovix2WirelessDonglesManager::updateDongle(const Rovix2WirelessDongle& dongle)
{
    // insert replaces any dongle stored under the same uuid, and the signal follows even when
    // nothing changed.
    m_dongles.insert(dongle.uuid(), dongle);
    emit donglesChanged();
}

} // namespace tovra
