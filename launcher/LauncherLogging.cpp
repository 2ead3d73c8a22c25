#include "LauncherLogging.h"

Q_LOGGING_CATEGORY(lcLauncherUtils, "rovix.launcher.utils")
