/*
 * Defines the logging category the editor's debug messages are written to.
 */
#include "EditorLogging.h"

namespace Velkor {
Q_LOGGING_CATEGORY(lcEditorProgram, "rovix.editor.program")
} // namespace Velkor
