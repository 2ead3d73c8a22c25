/*
 * Reads a "tovra:connect-to-device" URL into a ConnectionUrl: its optional endpoint with password
 * and its optional uuid come from the query, and any other scheme or path leaves every flag false.
 */
#include "ConnectionUrl.h"

#include <QUrlQuery>

namespace tovra {

ConnectionUrl ConnectionUrl::parse(const QUrl& url)
{
    ConnectionUrl result;
    if (url.scheme() != QLatin1String("tovra") ||
        url.path(QUrl::FullyDecoded) != QLatin1String("connect-to-device"))
        return result;
    result.isConnectionUrl = true;

    // QUrlQuery keeps '+' as it is: a plus sign in a password stays a plus.
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("endpoint"))) {
        result.hasEndpoint = true;
        // Read only beside an endpoint; without a password item it comes out empty.
        result.password = query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded).toUtf8();
        result.endpoint =
            QUrl(query.queryItemValue(QStringLiteral("endpoint"), QUrl::FullyDecoded), QUrl::TolerantMode);
    }
    if (query.hasQueryItem(QStringLiteral("uuid"))) {
        result.hasUuid = true;
        result.uuid = QUuid(query.queryItemValue(QStringLiteral("uuid"), QUrl::FullyDecoded));
    }
    return result;
}

} // namespace tovra
