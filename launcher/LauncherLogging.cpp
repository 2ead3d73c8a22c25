/*
 * Defines the utilities and connection logging categories declared in LauncherLogging.h, with the
 * names used to filter them.
 */
#include "LauncherLogging.h"

Q_LOGGING_CATEGORY(lcLauncherUtils, "rovix.launcher.utils")
Q_LOGGING_CATEGORY(lcLauncherConnection, "rovix.launcher.connection")
