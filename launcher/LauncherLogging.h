/*
 * Declares the utilities and connection logging categories for use with qCDebug, qCInfo and
 * qCWarning.
 */
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLauncherUtils)
Q_DECLARE_LOGGING_CATEGORY(lcLauncherConnection)
