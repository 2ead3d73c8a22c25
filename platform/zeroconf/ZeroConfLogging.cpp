#include "ZeroConfLogging.h"

Q_LOGGING_CATEGORY(zeroconfLog, "zeroconf")
