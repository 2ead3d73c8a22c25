/*
 * Defines the lcPivraWidget category, under which the widget's warnings are logged.
 */
#include "WidgetLogging.h"

Q_LOGGING_CATEGORY(lcPivraWidget, "rovix.pivra.widget")
