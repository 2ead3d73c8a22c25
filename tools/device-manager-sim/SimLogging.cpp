#include "SimLogging.h"

Q_LOGGING_CATEGORY(simLog, "devicemanager.sim")
