#include "PrivateRuntimeFolder.h"

#include "SingleInstanceLogging.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tovra {

namespace {

// Names tried in the temporary folder, in turn, while others hold the
// earlier ones.
constexpr int kFallbackNames = 10;

} // namespace

bool isPrivateFolder(const QString& path)
{
    struct stat status
    {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString privateRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
            return runtime;
        qCWarning(lcPlatformSingleInstance)
            << "XDG_RUNTIME_DIR" << runtime << "is not a folder of this user's alone; not using it";
    }
    const QString base = QDir::tempPath() + QStringLiteral("/rovix-suite-%1").arg(::geteuid());
    for (int i = 0; i < kFallbackNames; ++i) {
        const QString candidate = i == 0 ? base : base + QStringLiteral("-%1").arg(i);
        // mkdir makes it with the mode asked or fails: never one that was
        // there before, which is checked like any other.
        if (::mkdir(QFile::encodeName(candidate).constData(), S_IRWXU) != 0 && errno != EEXIST)
            continue;
        if (isPrivateFolder(candidate))
            return candidate;
        qCWarning(lcPlatformSingleInstance)
            << candidate << "belongs to someone else or is not private; skipped";
    }
    qCWarning(lcPlatformSingleInstance) << "no private runtime folder can be had";
    return QString();
}

} // namespace tovra
