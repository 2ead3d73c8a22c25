#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDmClient)
// What the library refuses to decode or keep from a device manager.
Q_DECLARE_LOGGING_CATEGORY(lcDmLimits)
