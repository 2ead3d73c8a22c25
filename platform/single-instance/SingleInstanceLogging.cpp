/*
 * Defines the logging category for all single-instance warnings and debug output.
 */
#include "SingleInstanceLogging.h"

namespace tovra {

Q_LOGGING_CATEGORY(lcPlatformSingleInstance, "rovix.platform.single-instance")

} // namespace tovra
