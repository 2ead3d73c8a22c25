/*
 * Builds a folder tree inside a QTemporaryDir and resolves each relative name against its root.
 * Each writer builds on the one before it: writeFile creates parent folders and truncates,
 * writeScript adds the #!/bin/sh line and execute bits, and writeRecorder's script reports how it
 * was started into the file that recordOf names.
 */
#include "InstallTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

InstallTree::InstallTree()
{
    for (const char* folder : {"bin", "Helpers", "Resources", "path"})
        makeFolder(QString::fromLatin1(folder));
}

QString InstallTree::path(const QString& relative) const
{
    return m_dir.filePath(relative);
}

void InstallTree::makeFolder(const QString& relative) const
{
    QDir(m_dir.path()).mkpath(relative);
}

void InstallTree::writeFile(const QString& relative, const QByteArray& content) const
{
    // A bare name such as "notes.txt" gives ".", so only the root itself is asked for.
    makeFolder(QFileInfo(relative).path());
    QFile file(path(relative));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

void InstallTree::writeScript(const QString& relative, const QByteArray& body) const
{
    writeFile(relative, "#!/bin/sh\n" + body);
    QFile::setPermissions(path(relative), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup);
}

QString InstallTree::recordOf(const QString& program) const
{
    return path(program + QStringLiteral(".record"));
}

void InstallTree::writeRecorder(const QString& relative) const
{
    const QByteArray record = recordOf(QFileInfo(relative).fileName()).toUtf8();
    // Writing "$out.part" and then renaming it means a poller never reads a half-written record;
    // ${ROVIX_DM_PASSWORD-(unset)} prints "(unset)" only when the variable is absent, so an empty
    // password shows as empty.
    writeScript(relative, "out='" + record +
                              "'\n"
                              "{\n"
                              "  for a in \"$@\"; do printf 'arg:%s\\n' \"$a\"; done\n"
                              "  printf 'password:%s\\n' \"${ROVIX_DM_PASSWORD-(unset)}\"\n"
                              "  printf 'cmdline:'; tr '\\000' ' ' < /proc/$$/cmdline; printf '\\n'\n"
                              "} > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
}
