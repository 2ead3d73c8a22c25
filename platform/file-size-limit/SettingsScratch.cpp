/*
 * Makes a folder beside the target with QTemporaryDir, after removing any left by earlier writers,
 * copies the target into it with the same permissions, and later renames the copy over the target.
 * prepare must succeed first: copyPath, copyInode, folder and putInPlace all use the folder it
 * makes.
 */
#include "SettingsScratch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace rovix::file_size_limit {

namespace {

// After the file's name; six letters or digits follow.
const QString kScratchSuffix = QStringLiteral(".scratch-");
// QTemporaryDir puts random letters or digits in place of these six, which is the pattern
// removeLeftFolders looks for.
const QString kScratchTemplate = QStringLiteral("XXXXXX");

// Every byte, or false with the reason: a write stopped midway reports
// only the bytes that made it; writing on until one fails gives the reason.
bool writeAll(QFile& file, const QByteArray& content, QString* reason)
{
    qint64 written = 0;
    while (written < content.size()) {
        const qint64 more = file.write(content.constData() + written, content.size() - written);
        if (more <= 0) {
            *reason = file.errorString();
            return false;
        }
        written += more;
    }
    return true;
}

} // namespace

SettingsScratch::SettingsScratch(const QString& target, const QString& name) : target(target), name(name) {}

bool SettingsScratch::prepare(QString* reason)
{
    // Runs before the new folder exists, so the new folder is never removed along with the old
    // ones.
    removeLeftFolders();
    dir = std::make_unique<QTemporaryDir>(target + kScratchSuffix + kScratchTemplate);
    if (!dir->isValid()) {
        *reason = dir->errorString();
        return false;
    }
    QFile file(target);
    // No target file leaves the folder empty, so copyInode gives 0 until a writer makes the copy.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    QFile copy(copyPath());
    // NewOnly fails if a copy already stands in the new folder; Unbuffered makes a failed write
    // show up in writeAll rather than when the file is closed.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        *reason = copy.errorString();
        return false;
    }
    if (!writeAll(copy, content, reason))
        return false;
    // Qt keeps the copy's permissions when it writes it anew.
    if (!copy.setPermissions(file.permissions())) {
        *reason = copy.errorString();
        return false;
    }
    return true;
}

QString SettingsScratch::copyPath() const
{
    return dir->filePath(name);
}

ino_t SettingsScratch::copyInode() const
{
    struct stat status = {};
    return ::stat(QFile::encodeName(copyPath()).constData(), &status) == 0 ? status.st_ino : 0;
}

bool SettingsScratch::putInPlace(QString* reason)
{
    // The folder sits in the target's own directory, so the rename stays within one file system
    // and replaces the target in one step.
    if (::rename(QFile::encodeName(copyPath()).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *reason = qt_error_string(errno);
    return false;
}

void SettingsScratch::removeLeftFolders() const
{
    const QFileInfo file(target);
    const QDir folder = file.absoluteDir();
    // For a target "a.conf", this matches "a.conf.scratch-Ab12Cd" but not "a.conf.scratch-Ab12" or
    // "a.conf".
    const QRegularExpression left(QStringLiteral("^%1[A-Za-z0-9]{6}$")
                                      .arg(QRegularExpression::escape(file.fileName() + kScratchSuffix)));
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!left.match(name).hasMatch())
            continue;
        const QFileInfo entry(folder.filePath(name));
        // A symbolic link is removed as a link, never followed into the folder it names.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

} // namespace rovix::file_size_limit
