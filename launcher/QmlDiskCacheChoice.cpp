/*
 * Sets QML_DISABLE_DISK_CACHE for the life of the object when a file-size limit applies and the
 * variable is not already set. The destructor removes it only if this object set it successfully.
 */
#include "QmlDiskCacheChoice.h"

#include "FileSizeLimit.h"
#include "LauncherProgramLogging.h"

#include <QtGlobal>

namespace tovra {

namespace {

const char kSwitch[] = "QML_DISABLE_DISK_CACHE";

} // namespace

QmlDiskCacheChoice::QmlDiskCacheChoice()
{
    if (!rovix::file_size_limit::limited() || qEnvironmentVariableIsSet(kSwitch))
        return;
    m_switchedOff = qputenv(kSwitch, "1");
    qCInfo(lcLauncherProgram, "QML disk cache off: the file-size limit would leave its files cut");
}

QmlDiskCacheChoice::~QmlDiskCacheChoice()
{
    if (m_switchedOff)
        qunsetenv(kSwitch);
}

} // namespace tovra
