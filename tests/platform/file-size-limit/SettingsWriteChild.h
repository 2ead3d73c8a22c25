#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace rovix::test {

// A settings file as a process saw it, through a symbolic link if it is
// one.
struct FileSeen
{
    bool exists = false;
    bool isLink = false;
    quint64 inode = 0;
    QByteArray content;
};

FileSeen see(const QString& path);

// What a child saw around its write.
struct WriteSeen
{
    // A step that could not be made in the child, with the system's reason;
    // empty when the write ran.
    QString failure;
    bool refusedForPrivilege = false;
    bool written = false;
    QStringList warnings;
    FileSeen before;
    FileSeen after;
    // The names beside the file (its own left out), before and after.
    QStringList besideBefore;
    QStringList besideAfter;
};

// Steps of the child around the write; each returns false, errno set, when
// it cannot be made.
struct WriteSteps
{
    // Files and mounts, before the file is seen.
    std::function<bool()> arrange;
    // The write's conditions.
    std::function<bool()> constrain;
    // What can be lifted again before the file is seen after.
    std::function<bool()> release;
};

// Sets `key` to `value` in the INI settings file `path` through
// WholeSettings in a forked child with `steps`, and tells what the child
// saw: a small disk mounted for it is its own. The test process itself
// reads the file through no QSettings: Qt keeps what a process read, and
// every child would inherit it.
class SettingsWriteChild
{
public:
    SettingsWriteChild(const QString& path, const QString& key, const QString& value,
                       const WriteSteps& steps = {});
    SettingsWriteChild(const SettingsWriteChild&) = delete;
    SettingsWriteChild& operator=(const SettingsWriteChild&) = delete;

    // Once, when the child is to end.
    WriteSeen wait();

private:
    int pid = -1;
    int report = -1;
};

WriteSeen writeInChild(const QString& path, const QString& key, const QString& value,
                       const WriteSteps& steps = {});

// The settings' one write in a process: `commit()`'s result.
bool writeSettings(const QString& path, const QString& key, const QString& value);

} // namespace rovix::test
