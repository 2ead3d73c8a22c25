/*
 * Follows one browser's signals to keep the latest data of each service by name, dropping a
 * service when it is removed. It also keeps a text line for every report. waitFor then runs the
 * event loop until one of the kept services satisfies a predicate.
 */
#include "BrowsedServices.h"

#include <QDebug>
#include <QTest>
#include <QUuid>

BrowsedServices::BrowsedServices(QZeroConf& browser)
{
    // The connections use m_context as their context, so Qt breaks them when this object is
    // destroyed, and the lambdas never run on a dead `this`.
    QObject::connect(&browser, &QZeroConf::serviceAdded, &m_context, [this](const QZeroConfService& service) {
        seen("added", service);
        m_latest.insert(service.name(), service);
    });
    QObject::connect(&browser, &QZeroConf::serviceUpdated, &m_context,
                     [this](const QZeroConfService& service) {
                         seen("updated", service);
                         m_latest.insert(service.name(), service);
                     });
    QObject::connect(&browser, &QZeroConf::serviceRemoved, &m_context,
                     [this](const QZeroConfService& service) {
                         seen("removed", service);
                         m_latest.remove(service.name());
                     });
}

std::optional<QZeroConfService> BrowsedServices::waitFor(const Match& match, int timeoutMs)
{
    std::optional<QZeroConfService> found;
    const bool matched = QTest::qWaitFor(
        [&] {
            // qWaitFor processes events between checks, so the handlers above refresh m_latest
            // while this waits. When several services match, the one returned follows the hash's
            // iteration order.
            for (const QZeroConfService& service : qAsConst(m_latest)) {
                if (match(service)) {
                    found = service;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return matched ? found : std::nullopt;
}

BrowsedServices::Match BrowsedServices::idAndPort(const QUuid& id, quint16 port)
{
    return [id, port](const QZeroConfService& service) {
        return service.port() == port &&
               QUuid::fromString(QString::fromLatin1(service.txt().value("uuid"))) == id;
    };
}

void BrowsedServices::seen(const char* what, const QZeroConfService& service)
{
    QString line;
    // The service is written into the line through its QDebug output.
    QDebug(&line) << what << service;
    m_history.append(line);
}
