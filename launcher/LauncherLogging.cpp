#include "LauncherLogging.h"

Q_LOGGING_CATEGORY(lcLauncher, "rovix.launcher.utils")
