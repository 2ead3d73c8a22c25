#pragma once

#include <QByteArray>
#include <QUrl>
#include <QUuid>

namespace tovra {

// What a "tovra:connect-to-device" URL asks for: a device manager to connect
// to (with its password) and a robot to follow, each optional.
struct ConnectionUrl
{
    // False for any other URL, which is then ignored as a whole.
    bool isConnectionUrl = false;
    bool hasEndpoint = false;
    QUrl endpoint;
    // UTF-8 bytes of the password; empty when the URL carries none.
    QByteArray password;
    bool hasUuid = false;
    // Null when the URL's robot id is not a UUID.
    QUuid uuid;

    static ConnectionUrl parse(const QUrl& url);
};

} // namespace tovra
