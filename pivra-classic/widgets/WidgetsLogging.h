/*
 * Declares the editor widgets' logging category for other files to use.
 */
#pragma once

#include <QLoggingCategory>

namespace Velkor {
Q_DECLARE_LOGGING_CATEGORY(lcEditorWidgets)
} // namespace Velkor
