/*
 * Defines the logging category of the editor widgets, named rovix.editor.widgets.
 */
#include "WidgetsLogging.h"

namespace Velkor {
Q_LOGGING_CATEGORY(lcEditorWidgets, "rovix.editor.widgets")
} // namespace Velkor
