/*
 * A copyable value that describes one wireless dongle: its uuid, network id, dongle id and radio
 * channel. Q_GADGET and the properties let QML read these fields by name from the value held in a
 * QVariant, and Q_DECLARE_METATYPE lets it be held there.
 */
#pragma once

#include <QMetaType>
#include <QUuid>

namespace tovra {

// One wireless dongle of a device manager: a robot talks through it when
// both share its network id and radio channel.
class Rovix2WirelessDongle
{
    // Q_GADGET gives the class named properties without making it a QObject, so it stays a plain
    // value that can be copied and compared.
    Q_GADGET
    Q_PROPERTY(QUuid uuid READ uuid WRITE setUuid)
    Q_PROPERTY(ushort networkId READ networkId WRITE setNetworkId)
    Q_PROPERTY(ushort dongleId READ dongleId WRITE setDongleId)
    Q_PROPERTY(uchar channel READ channel WRITE setChannel)
public:
    Rovix2WirelessDongle() = default;
    Rovix2WirelessDongle(const QUuid& uuid, ushort networkId, ushort dongleId, uchar channel)
        : m_uuid(uuid), m_networkId(networkId), m_dongleId(dongleId), m_channel(channel)
    {}

    QUuid uuid() const { return m_uuid; }
    ushort networkId() const { return m_networkId; }
    ushort dongleId() const { return m_dongleId; }
    uchar channel() const { return m_channel; }

    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    void setNetworkId(ushort networkId) { m_networkId = networkId; }
    void setDongleId(ushort dongleId) { m_dongleId = dongleId; }
    void setChannel(uchar channel) { m_channel = channel; }

    bool operator==(const Rovix2WirelessDongle& other) const
    {
        // All four fields must match: a dongle with the same uuid on another channel compares
        // unequal.
        return m_uuid == other.m_uuid && m_networkId == other.m_networkId && m_dongleId == other.m_dongleId &&
               m_channel == other.m_channel;
    }

private:
    QUuid m_uuid;
    // Zero until set, as the uuid is null in a default-constructed value.
    ushort m_networkId = 0;
    ushort m_dongleId = 0;
    uchar m_channel = 0;
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::Rovix2WirelessDongle)
