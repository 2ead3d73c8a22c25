#pragma once

#include "TxtRecord.h"

#include <QHostAddress>
#include <QMetaType>
#include <QString>

class QDebug;

// One DNS-SD service instance as found by a browser (name, type and domain
// plus what resolving it gave) or as handed to a publisher.
class QZeroConfService
{
public:
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }
    QString domain() const { return m_domain; }
    void setDomain(const QString& domain) { m_domain = domain; }

    // The host name the service runs on, e.g. "box.local".
    QString host() const { return m_host; }
    void setHost(const QString& host) { m_host = host; }
    QHostAddress ip() const { return m_ip; }
    void setIp(const QHostAddress& ip) { m_ip = ip; }
    quint16 port() const { return m_port; }
    void setPort(quint16 port) { m_port = port; }
    TxtRecord::Map txt() const { return m_txt; }
    void setTxt(const TxtRecord::Map& txt) { m_txt = txt; }
    // Index of the network interface it was found on; 0 when unknown.
    int interfaceIndex() const { return m_interfaceIndex; }
    void setInterfaceIndex(int index) { m_interfaceIndex = index; }

    bool operator==(const QZeroConfService& other) const;
    bool operator!=(const QZeroConfService& other) const { return !(*this == other); }

private:
    QString m_name;
    QString m_type;
    QString m_domain;
    QString m_host;
    QHostAddress m_ip;
    quint16 m_port = 0;
    TxtRecord::Map m_txt;
    int m_interfaceIndex = 0;
};

QDebug operator<<(QDebug debug, const QZeroConfService& service);

Q_DECLARE_METATYPE(QZeroConfService)
