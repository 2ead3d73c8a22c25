/*
 * In the child, before exec, restores default signals and unblocks all.
 */
#include "DefaultSignalsProcess.h"

#include "DefaultSignals.h"

namespace rovix::launching {

void DefaultSignalsProcess::setupChildProcess()
{
    restoreDefaultSignals();
}

} // namespace rovix::launching
