#include "EditorLogging.h"

namespace Velkor {
Q_LOGGING_CATEGORY(lcEditor, "rovix.editor")
} // namespace Velkor
