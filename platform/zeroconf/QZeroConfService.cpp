/*
 * Value comparison and debug printing for one DNS-SD service record.
 */
#include "QZeroConfService.h"

#include <QDebug>

bool QZeroConfService::operator==(const QZeroConfService& other) const
{
    // Every field counts, interface index included, so the same service seen on another interface
    // compares unequal. The fake backend's != check therefore reports such a change as an update.
    return m_name == other.m_name && m_type == other.m_type && m_domain == other.m_domain &&
           m_host == other.m_host && m_ip == other.m_ip && m_port == other.m_port && m_txt == other.m_txt &&
           m_interfaceIndex == other.m_interfaceIndex;
}

QDebug operator<<(QDebug debug, const QZeroConfService& service)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "QZeroConfService(" << service.name() << ", " << service.type() << ", "
                    << service.domain() << ", host " << service.host() << ", " << service.ip().toString()
                    << ":" << service.port() << ", txt " << service.txt() << ")";
    return debug;
}
