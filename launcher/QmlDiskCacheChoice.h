#pragma once

namespace tovra {

// Qt keeps the QML it compiled in a disk cache in the user's cache folder,
// and writes its files without checking the writes: past the user's
// file-size limit it puts cut files in place, and every later start then
// crashes loading them, with or without a limit. Under a limit the launcher
// runs without that cache; once the limit is lifted, the cache comes back.
//
// Qt reads its switch (QML_DISABLE_DISK_CACHE) once, on the first QML it
// loads, and programs inherit it: the switch is set for the life of this
// object, which is to span the window's first load, so that the programs
// started afterwards (the device manager, the environments) use their own
// caches as usual. A switch the user set is left alone.
class QmlDiskCacheChoice
{
public:
    QmlDiskCacheChoice();
    ~QmlDiskCacheChoice();
    QmlDiskCacheChoice(const QmlDiskCacheChoice&) = delete;
    QmlDiskCacheChoice& operator=(const QmlDiskCacheChoice&) = delete;

private:
    bool m_switchedOff = false;
};

} // namespace tovra
