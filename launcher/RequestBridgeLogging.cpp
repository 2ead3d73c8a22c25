/*
 * Defines the request bridge's logging category, rovix.launcher.request.
 */
#include "RequestBridgeLogging.h"

namespace tovra::qml {

Q_LOGGING_CATEGORY(lcLauncherRequest, "rovix.launcher.request")

} // namespace tovra::qml
