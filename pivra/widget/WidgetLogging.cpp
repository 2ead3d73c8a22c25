#include "WidgetLogging.h"

Q_LOGGING_CATEGORY(rovixPivraWidget, "rovix.pivra.widget")
