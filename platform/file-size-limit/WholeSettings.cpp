#include "WholeSettings.h"

#include "FileSizeLimit.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSettings>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rovix::file_size_limit {

namespace {

Q_LOGGING_CATEGORY(lcWholeSettings, "rovix.platform.file-size-limit")

// The file as it was, kept under a second name beside it while the new one
// is written.
const char kKeptSuffix[] = ".kept";

struct FileIdentity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode;
    }
};

FileIdentity identityOf(const QByteArray& path)
{
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0)
        return {};
    return {true, status.st_dev, status.st_ino};
}

QString reasonOf(QSettings::Status status, bool pastTheLimit)
{
    if (pastTheLimit)
        return qt_error_string(EFBIG);
    return status == QSettings::FormatError ? QStringLiteral("format error")
                                            : QStringLiteral("access refused");
}

} // namespace

bool syncWhole(QSettings& settings)
{
    const QByteArray path = QFile::encodeName(settings.fileName());
    const QByteArray kept = path + kKeptSuffix;
    // One left by a run that ended before it could drop it is older than
    // the file, or the file itself.
    ::unlink(kept.constData());
    const FileIdentity before = identityOf(path);
    // A second name writes no byte, so no limit applies; Qt puts a new file
    // in place and the old one lives on under this name.
    const bool keeping = before.exists && ::link(path.constData(), kept.constData()) == 0;
    const unsigned long hitsBefore = limitHits();
    // A status stays as it was set: an error from before (a file that read
    // badly, a scope without an organisation) says nothing of this write.
    const bool judgedByStatus = settings.status() == QSettings::NoError;
    settings.sync();
    const bool pastTheLimit = limitHits() != hitsBefore;
    const bool refused = judgedByStatus && settings.status() != QSettings::NoError;
    const bool written = !refused && !pastTheLimit;
    if (!written) {
        if (keeping)
            ::rename(kept.constData(), path.constData());
        // Without the old file under a second name, what this write put in
        // its place goes: no settings are better than cut ones.
        else if (!(identityOf(path) == before))
            ::unlink(path.constData());
        qCWarning(lcWholeSettings).noquote()
            << QStringLiteral("cannot write the settings to %1: %2")
                   .arg(settings.fileName(), reasonOf(settings.status(), pastTheLimit));
    }
    // Also where renaming did nothing: both names were the same file.
    if (keeping)
        ::unlink(kept.constData());
    return written;
}

} // namespace rovix::file_size_limit
