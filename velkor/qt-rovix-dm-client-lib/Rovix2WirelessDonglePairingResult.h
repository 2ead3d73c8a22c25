#pragma once

#include <QMetaType>
#include <cstdint>

namespace tovra {

// The wireless network that a robot and a dongle were paired on.
class Rovix2WirelessDonglePairingResult
{
    Q_GADGET
public:
    Rovix2WirelessDonglePairingResult() = default;
    Rovix2WirelessDonglePairingResult(uint16_t networkId, uint8_t channel)
        : m_networkId(networkId), m_channel(channel)
    {}

    Q_INVOKABLE ushort networkId() const { return m_networkId; }
    Q_INVOKABLE uchar channel() const { return m_channel; }

private:
    uint16_t m_networkId = 0;
    uint8_t m_channel = 0;
};

} // namespace tovra

Q_DECLARE_METATYPE(tovra::Rovix2WirelessDonglePairingResult)
