#include "SingleInstanceLogging.h"

namespace tovra {

Q_LOGGING_CATEGORY(lcSingleInstance, "rovix.platform.single-instance")

} // namespace tovra
