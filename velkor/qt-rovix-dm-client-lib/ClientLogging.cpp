/*
 * Defines the client's logging categories under their rovix.dmclient names.
 */
#include "ClientLogging.h"

Q_LOGGING_CATEGORY(lcDmClientConnection, "rovix.dmclient.connection")
Q_LOGGING_CATEGORY(lcDmClientDiscovery, "rovix.dmclient.discovery")
Q_LOGGING_CATEGORY(lcDmClientLimits, "rovix.dmclient.limits")
