/*
 * Saves both QML disk-cache variables, turns the cache off by setting the disable switch and
 * removing the force switch, and on destruction puts each variable back, set with its saved value
 * or unset.
 */
#include "QmlDiskCacheOff.h"

#include <QtGlobal>

namespace tovra {

namespace {

const char kDisable[] = "QML_DISABLE_DISK_CACHE";
const char kForce[] = "QML_FORCE_DISK_CACHE";

} // namespace

QmlDiskCacheOff::QmlDiskCacheOff() : m_disable(save(kDisable)), m_force(save(kForce))
{
    qputenv(kDisable, "1");
    qunsetenv(kForce);
}

QmlDiskCacheOff::~QmlDiskCacheOff()
{
    restore(m_disable);
    restore(m_force);
}

QmlDiskCacheOff::Saved QmlDiskCacheOff::save(const char* name)
{
    // The set flag tells an empty variable from an absent one, since qgetenv gives an empty value
    // for both.
    return {name, qEnvironmentVariableIsSet(name), qgetenv(name)};
}

void QmlDiskCacheOff::restore(const Saved& saved)
{
    if (saved.set)
        qputenv(saved.name, saved.value);
    else
        qunsetenv(saved.name);
}

} // namespace tovra
