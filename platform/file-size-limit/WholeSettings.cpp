#include "WholeSettings.h"

#include "SettingsScratch.h"
#include "WholeIni.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>

namespace rovix::file_size_limit {

namespace {

Q_LOGGING_CATEGORY(lcWholeSettings, "rovix.platform.file-size-limit")

// The lock file of every QSettings writer of a file.
const char kLockSuffix[] = ".lock";

// Room enough, with twice the file written, to meet again what stopped a
// settings write (a full disk, a quota, a file-size limit) although the
// failed write's own files (its lock, the copy it replaced) are gone.
constexpr qint64 kProbeBytes = 1024 * 1024;

// How deep QSaveFile follows symbolic links.
constexpr int kMaximumLinkDepth = 128;

// The file a symbolic link leads to, as QSaveFile finds it; the name
// itself when the links go round.
QString followLinks(const QString& name)
{
    QFileInfo file(name);
    for (int depth = 0; depth < kMaximumLinkDepth && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? name : file.filePath();
}

bool refuse(const QString& name, const QString& reason)
{
    qCWarning(lcWholeSettings).noquote()
        << QStringLiteral("cannot write the settings to %1: %2").arg(name, reason);
    return false;
}

// The system's reason for a failure that Qt reports without one, found by
// taking room again beside the file.
QString reasonOf(const QString& prefix, qint64 written, const QString& otherwise)
{
    const QString reason = reasonWritingFails(prefix, kProbeBytes + 2 * written);
    return reason.isEmpty() ? otherwise : reason;
}

} // namespace

WholeSettings::WholeSettings(const QSettings& file) : name(file.fileName()), format(file.format()) {}

void WholeSettings::setValue(const QString& key, const QVariant& value)
{
    values.append({key, value});
}

bool WholeSettings::commit()
{
    return commit([](QSettings& scratch) { scratch.sync(); });
}

bool WholeSettings::commit(const std::function<void(QSettings& scratch)>& write)
{
    const QFileInfo file(name);
    // Qt makes the folder when it first writes a settings file.
    if (!QDir().mkpath(file.absolutePath()))
        return refuse(name, QStringLiteral("its folder cannot be made"));
    // Held until the file is replaced: no other writer reads it meanwhile
    // and writes back what it read.
    QLockFile lock(name + QLatin1String(kLockSuffix));
    if (!lock.lock())
        return refuse(name, reasonOf(name + QStringLiteral(".scratch-"), 0,
                                     QStringLiteral("its lock file cannot be made")));

    SettingsScratch scratch(followLinks(name), file.fileName());
    QString reason;
    if (!scratch.prepare(&reason))
        return refuse(name, reason);
    const ino_t copy = scratch.copyInode();
    QStringList keys;
    {
        QSettings settings(scratch.copyPath(), format);
        for (const auto& value : qAsConst(values))
            settings.setValue(value.first, value.second);
        write(settings);
        // What the settings hold, not what the file says: a writer of
        // Qt's own shares them while it writes.
        keys = settings.allKeys();
    }
    const QString probe = scratch.folder() + QStringLiteral("/probe-");
    const ino_t written = scratch.copyInode();
    // Qt replaces the file it writes with a new one, or leaves it.
    if (written == 0 || written == copy)
        return refuse(name, reasonOf(probe, 0, QStringLiteral("nothing was written")));
    QFile result(scratch.copyPath());
    if (!result.open(QIODevice::ReadOnly))
        return refuse(name, result.errorString());
    const QByteArray bytes = result.readAll();
    if (!isWholeIni(bytes, keys))
        return refuse(name, reasonOf(probe, bytes.size(), QStringLiteral("it was written only in part")));
    if (!scratch.putInPlace(&reason))
        return refuse(name, reason);
    return true;
}

} // namespace rovix::file_size_limit
