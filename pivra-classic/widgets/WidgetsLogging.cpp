#include "WidgetsLogging.h"

namespace Velkor {
Q_LOGGING_CATEGORY(lcWidgets, "rovix.widgets")
} // namespace Velkor
