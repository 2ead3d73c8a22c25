#pragma once

#include "ZeroConfBackend.h"

#include <QMap>

// A DNS-SD backend that tests drive by hand. After `install()`, every new
// QZeroConf gets one; find it with `of(owner)`, where owner is the
// QZeroConf or any object above it (e.g. the object that made it).
class FakeZeroConfBackend : public ZeroConfBackend
{
    Q_OBJECT
public:
    static void install();
    static FakeZeroConfBackend* of(const QObject* owner);

    void startBrowser(const QString& type, QAbstractSocket::NetworkLayerProtocol protocol) override;
    void stopBrowser() override;
    bool browserExists() const override { return m_browsing; }

    void startServicePublish(const QZeroConfService& service) override;
    void updateServiceTxt(const TxtRecord::Map& txt) override;
    void stopServicePublish() override;
    bool publishExists() const override { return m_publishing; }

    // What the owner asked for.
    QString browsedType() const { return m_type; }
    QAbstractSocket::NetworkLayerProtocol browsedProtocol() const { return m_protocol; }
    int browserStarts() const { return m_starts; }
    QZeroConfService published() const { return m_published; }

    // The network side. A service of the browsed type (matched by name) is
    // added when new and updated when it comes back changed; nothing is
    // reported while no browser runs.
    void announce(const QZeroConfService& service);
    void withdraw(const QString& name);
    // The browser stops and `error` follows at once.
    void fail(QZeroConf::error_t error);

private:
    bool m_browsing = false;
    QString m_type;
    QAbstractSocket::NetworkLayerProtocol m_protocol = QAbstractSocket::UnknownNetworkLayerProtocol;
    int m_starts = 0;
    QMap<QString, QZeroConfService> m_seen;
    bool m_publishing = false;
    QZeroConfService m_published;
};
