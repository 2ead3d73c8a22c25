#include "RequestBridgeLogging.h"

namespace tovra::qml {

Q_LOGGING_CATEGORY(lcRequestBridge, "rovix.launcher.request")

} // namespace tovra::qml
