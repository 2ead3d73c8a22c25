/*
 * Defines the program logging category, filtered under the name rovix.launcher.program.
 */
#include "LauncherProgramLogging.h"

Q_LOGGING_CATEGORY(lcLauncherProgram, "rovix.launcher.program")
