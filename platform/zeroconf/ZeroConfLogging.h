#pragma once

#include <QLoggingCategory>

// Diagnostics of DNS-SD browsing and publishing, and the client's report of
// each service it is told about. DNS-SD diagnostics keep the name "zeroconf"
// that users' logging rules filter on, outside the rovix.<area>.<part> scheme.
Q_DECLARE_LOGGING_CATEGORY(lcPlatformZeroConf)
