#include "ClientLogging.h"

Q_LOGGING_CATEGORY(lcDmClient, "tovra.dmclient")
