/*
 * Turns off debug messages of every logging category.
 */
#include "DebugOutput.h"

#include <QLoggingCategory>

namespace tovra {

void quietDebugOutput()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
}

} // namespace tovra
