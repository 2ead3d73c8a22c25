/*
 * Declares the logging category that the request wrappers write their warnings to.
 */
#pragma once

#include <QLoggingCategory>

namespace tovra::qml {

Q_DECLARE_LOGGING_CATEGORY(lcLauncherRequest)

} // namespace tovra::qml
