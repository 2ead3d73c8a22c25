#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDmClientConnection)
// What the client makes of device managers found by DNS-SD.
Q_DECLARE_LOGGING_CATEGORY(lcDmClientDiscovery)
// What the library refuses to decode or keep from a device manager.
Q_DECLARE_LOGGING_CATEGORY(lcDmClientLimits)
