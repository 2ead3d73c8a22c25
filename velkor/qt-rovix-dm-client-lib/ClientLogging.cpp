#include "ClientLogging.h"

Q_LOGGING_CATEGORY(lcDmClient, "tovra.dmclient")
Q_LOGGING_CATEGORY(lcDmLimits, "rovix.dmclient.limits")
