/*
 * Defines the logging category that the header declares.
 */
#include "ZeroConfLogging.h"

Q_LOGGING_CATEGORY(lcPlatformZeroConf, "zeroconf")
