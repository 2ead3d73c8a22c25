#include "LocalAddress.h"

#include <QNetworkInterface>

namespace tovra {

namespace {

// An IPv4 address seen through an IPv6 socket compares as the IPv4 one.
QHostAddress plain(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

} // namespace

bool isAddressOfThisComputer(const QHostAddress& address)
{
    if (address.isNull())
        return false;
    const QHostAddress wanted = plain(address);
    if (wanted.isLoopback())
        return true;
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    for (const QHostAddress& candidate : own) {
        QHostAddress mine = plain(candidate);
        // Link-local addresses carry their interface as scope; the peer's
        // may not.
        mine.setScopeId(QString());
        QHostAddress peer = wanted;
        peer.setScopeId(QString());
        if (mine == peer)
            return true;
    }
    return false;
}

} // namespace tovra
