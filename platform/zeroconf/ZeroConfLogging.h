#pragma once

#include <QLoggingCategory>

// Diagnostics of DNS-SD browsing and publishing, and of its callers.
Q_DECLARE_LOGGING_CATEGORY(zeroconfLog)
