/*
 * Defines the logging category under which the simulator writes its warnings.
 */
#include "SimLogging.h"

Q_LOGGING_CATEGORY(lcToolsDeviceManagerSim, "rovix.tools.device-manager-sim")
