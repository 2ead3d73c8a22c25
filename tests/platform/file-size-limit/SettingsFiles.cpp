/*
 * Produces settings files: raw bytes written as given, and the file Qt writes in a throwaway
 * folder, to compare a hindered write against.
 */
#include "SettingsFiles.h"

#include "SettingsWriteChild.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace rovix::test {

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

QByteArray unhinderedWrite(const QByteArray* before, const QString& key, const QString& value)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.conf"));
    if (before)
        writeFile(path, *before);
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    // The file is read back after sync(). The temporary folder is removed only when dir leaves
    // scope, after this read.
    return see(path).content;
}

} // namespace rovix::test
