#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary install tree: ROOT/bin (the launcher's folder), ROOT/Helpers,
// ROOT/Resources, and ROOT/path, a folder for the search path.
class InstallTree
{
public:
    InstallTree();

    QString root() const { return m_dir.path(); }
    QString bin() const { return path(QStringLiteral("bin")); }
    QString searchPath() const { return path(QStringLiteral("path")); }
    QString path(const QString& relative) const;

    void makeFolder(const QString& relative) const;
    void writeFile(const QString& relative, const QByteArray& content) const;
    // An executable shell script with this body after its "#!/bin/sh" line.
    void writeScript(const QString& relative, const QByteArray& body) const;
    // A script that records its arguments, the password variable and its
    // own command line in ROOT/<its file name>.record, written whole at once.
    void writeRecorder(const QString& relative) const;
    QString recordOf(const QString& program) const;

private:
    QTemporaryDir m_dir;
};
