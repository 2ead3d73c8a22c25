/*
 * Lists both program events with their sizes in words, pair_run first.
 */
#include "ProgramEvents.h"

namespace Velkor {

QVector<tovra::EventDescription> programEvents()
{
    return {{QStringLiteral("pair_run"), 1}, {QStringLiteral("debug_log"), 14}};
}

} // namespace Velkor
