#pragma once

#include <QByteArray>

namespace tovra {

// The launcher keeps no QML disk cache, neither for its own QML nor for Qt's
// QML modules: Qt writes the cache's files without checking the writes, so a
// full disk, a quota, a file-size limit or a kill leaves a cut file in place,
// and every later start crashes loading it. An old cache is not read either.
// The launcher's own QML is compiled into the program ahead of time; Qt's
// modules are compiled at each start, which costs no time that shows.
//
// Qt reads its two switches (QML_DISABLE_DISK_CACHE, and
// QML_FORCE_DISK_CACHE, which overrides it) once, on the first QML file it
// loads, and keeps what they said for the life of the process; the programs
// the launcher starts inherit them. So they are set for the life of this
// object, which is to span the window's first load, and then put back as the
// user had them (set, empty or absent) for the programs started afterwards.
class QmlDiskCacheOff
{
public:
    QmlDiskCacheOff();
    ~QmlDiskCacheOff();
    QmlDiskCacheOff(const QmlDiskCacheOff&) = delete;
    QmlDiskCacheOff& operator=(const QmlDiskCacheOff&) = delete;

private:
    // A variable as the user's environment holds it.
    struct Saved
    {
        const char* name;
        bool set;
        QByteArray value;
    };
    static Saved save(const char* name);
    static void restore(const Saved& saved);

    const Saved m_disable;
    const Saved m_force;
};

} // namespace tovra
