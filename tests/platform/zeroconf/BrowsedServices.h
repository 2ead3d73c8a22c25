#pragma once

#include "QZeroConf.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

// What one browser knows of each service at the moment: the data of its
// last addition or update, until it is removed. A service that comes back
// under a name the responder still holds is reported as an update of the
// one before, not as an addition, and its data may settle in more than one
// step (port and TXT record apart): a test that waits for a service must
// follow both signals until the data it expects are there.
class BrowsedServices
{
public:
    using Match = std::function<bool(const QZeroConfService&)>;

    explicit BrowsedServices(QZeroConf& browser);

    // Waits until the data of some service satisfy `match`.
    std::optional<QZeroConfService> waitFor(const Match& match, int timeoutMs);
    // Every report seen so far, a line each, for a failure message.
    QString history() const { return m_history.join(QLatin1Char('\n')); }

    // A service whose TXT "uuid" is `id` and that leads to `port`.
    static Match idAndPort(const QUuid& id, quint16 port);

private:
    void seen(const char* what, const QZeroConfService& service);

    QObject m_context;
    QHash<QString, QZeroConfService> m_latest;
    QStringList m_history;
};
