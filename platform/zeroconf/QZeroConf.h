#pragma once

#include "QZeroConfService.h"

#include <QAbstractSocket>
#include <QObject>

#include <functional>
#include <memory>

class ZeroConfBackend;

// DNS-SD for the Qt event loop: browses for the services of one type and
// publishes one service. Everything runs on the thread that owns the
// object; no call blocks. A missing DNS-SD daemon is reported through
// `error`; a browser then starts by itself when the daemon comes, or
// comes back after a restart (`browserStateChanged`).
//
// The work is done by a backend: the system's DNS-SD daemon by default,
// or whatever the factory set with `setBackendFactory` makes (tests).
class QZeroConf : public QObject
{
    Q_OBJECT
public:
    enum error_t
    {
        noError = 0,
        // No DNS-SD daemon to talk to, or it went away.
        daemonUnavailable,
        browserFailed,
        serviceRegistrationFailed,
    };
    Q_ENUM(error_t)

    using BackendFactory = std::function<std::unique_ptr<ZeroConfBackend>()>;

    explicit QZeroConf(QObject* parent = nullptr);
    ~QZeroConf() override;

    // Browses for services of `type` (e.g. "_http._tcp") on every interface,
    // resolving addresses of the given protocol (IPv4, IPv6 or any). Replaces
    // a browser that runs; services it had found are reported removed.
    void startBrowser(const QString& type,
                      QAbstractSocket::NetworkLayerProtocol protocol = QAbstractSocket::AnyIPProtocol);
    void stopBrowser();
    bool browserExists() const;

    // Announces one service on every interface; an empty domain means the
    // default one. On a name clash the backend picks another name and says
    // so in `servicePublished`. Replaces a service this object publishes.
    void startServicePublish(const QString& name, const QString& type, const QString& domain, quint16 port);
    void stopServicePublish();
    bool publishExists() const;
    // TXT entries of the published service; changes while it is published
    // are announced at once.
    void addServiceTxtRecord(const QByteArray& key, const QByteArray& value = QByteArray());
    void clearServiceTxtRecords();

    // Null restores the default backend. Objects made before keep theirs.
    static void setBackendFactory(BackendFactory factory);

signals:
    void serviceAdded(const QZeroConfService& service);
    // A service found before changed (address, port or TXT record).
    void serviceUpdated(const QZeroConfService& service);
    void serviceRemoved(const QZeroConfService& service);
    // The published service is announced under `name`.
    void servicePublished(const QString& name);
    void error(QZeroConf::error_t error);
    // `browserExists` changed its answer, for instance when browsing
    // resumes by itself after the DNS-SD daemon came back.
    void browserStateChanged();

private:
    std::unique_ptr<ZeroConfBackend> m_backend;
    QZeroConfService m_published;
};
