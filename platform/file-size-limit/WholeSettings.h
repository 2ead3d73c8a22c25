#pragma once

#include <QPair>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace rovix::file_size_limit {

// A change of a settings file that replaces the file only with one written
// whole: after any failure (a full disk, a quota, the user's file-size
// limit, a folder that may not be written, a kill at any moment) the file
// is the old one or the new one, never cut, empty or gone. Qt writes
// settings buffered and puts the file in place even when emptying its
// buffer failed, so Qt never writes the file itself: under the file's lock
// (the one every QSettings writer of it takes), the file is copied into a
// scratch folder beside it, Qt writes the copy, the copy is judged by what
// stands on disk, and only a whole one is renamed over the file. A
// symbolic link is written through, as Qt does. The object is short-lived:
// made, given values, committed.
class WholeSettings
{
public:
    // The file that `file` reads and writes, in its format.
    explicit WholeSettings(const QSettings& file);

    // Kept until commit().
    void setValue(const QString& key, const QVariant& value);

    // Writes the values set. False, with a warning naming the file and the
    // reason, when the file stays as it was.
    bool commit();

    // The same, with `write` making further changes (after the values set)
    // on settings that read the file as it is under its lock, and writing
    // them (QSettings::sync, or a writer of Qt's own that uses the same
    // file name in the settings' folder).
    bool commit(const std::function<void(QSettings& scratch)>& write);

private:
    QString name;
    QSettings::Format format;
    QVector<QPair<QString, QVariant>> values;
};

} // namespace rovix::file_size_limit
