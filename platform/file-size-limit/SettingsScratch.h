#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

#include <memory>

namespace rovix::file_size_limit {

// A folder beside a settings file in which a copy of it is written anew,
// then renamed over it: a rename within one file system replaces the file
// at once, whatever else fails or whenever the writer is killed. Made by
// the one writer that holds the file's lock, which first removes the
// folders that writers killed before it left.
class SettingsScratch
{
public:
    // `target` is the file replaced (symbolic links followed); `name` the
    // copy's name in the folder (the settings' own file name, which Qt's
    // writers of the file put after the folder they are given).
    SettingsScratch(const QString& target, const QString& name);

    // Makes the folder and copies the file into it as it is now, with its
    // permissions; none where there is no file. False, with the reason.
    bool prepare(QString* reason);

    QString folder() const { return dir->path(); }
    QString copyPath() const;

    // The copy's inode, 0 while there is none: a writer that replaced it
    // made a new one.
    ino_t copyInode() const;

    // Puts the copy in place of the file. False, with the reason.
    bool putInPlace(QString* reason);

private:
    void removeLeftFolders() const;

    QString target;
    QString name;
    std::unique_ptr<QTemporaryDir> dir;
};

} // namespace rovix::file_size_limit
