#include "ScriptFileWriter.h"

#include "WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Velkor::ScriptFileWriter {

namespace {

// The reason of a failure after the file was changed and could not be put
// back.
QString incomplete(int reason)
{
    return QCoreApplication::translate("Velkor::KeshDocument",
                                       "%1; the file could not be put back as it was and may be incomplete")
        .arg(qt_error_string(reason));
}

// Writes from the start of the file; false with errno set when not all of
// it could be written. `done`, when given, gets how many bytes were.
bool writeAt(int fd, const char* data, qint64 size, qint64* done = nullptr)
{
    qint64 offset = 0;
    const auto stop = [&](bool whole) {
        if (done)
            *done = offset;
        return whole;
    };
    while (offset < size) {
        const ssize_t written = ::pwrite(fd, data + offset, size_t(size - offset), off_t(offset));
        if (written < 0 && errno != EINTR)
            return stop(false);
        if (written == 0) {
            errno = EIO;
            return stop(false);
        }
        if (written > 0)
            offset += written;
    }
    return stop(true);
}

// The first `size` bytes, fewer when the file is shorter; false with errno
// set on a failure.
bool readStart(int fd, qint64 size, QByteArray* data)
{
    data->resize(int(size));
    qint64 offset = 0;
    while (offset < size) {
        const ssize_t read = ::pread(fd, data->data() + offset, size_t(size - offset), off_t(offset));
        if (read < 0 && errno != EINTR)
            return false;
        if (read == 0)
            break;
        if (read > 0)
            offset += read;
    }
    data->resize(int(offset));
    return true;
}

// Overwrites the file, then cuts what is left of a longer previous content:
// until then the previous content beyond the part kept is still there, and
// putting back that part restores the file whole.
bool writeInPlace(const QString& path, const QByteArray& content, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    // A file that may be written but not read is written all the same,
    // with nothing kept to put back.
    const bool readable = fd >= 0;
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return false;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        *error = qt_error_string(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = QCoreApplication::translate("Velkor::KeshDocument", "it is not a regular file");
        ::close(fd);
        return false;
    }
    const qint64 previousSize = status.st_size;
    QByteArray previous;
    if (readable && !readStart(fd, qMin(previousSize, qint64(content.size())), &previous)) {
        *error = qt_error_string(errno);
        ::close(fd);
        return false;
    }

    bool cut = false;
    // Only the bytes that were overwritten are put back: what stopped the
    // write (a file-size limit, a full disk) may stop a write beyond them
    // too, where the previous content is still in place. A file of which
    // nothing was overwritten is whole, read or not.
    qint64 overwritten = 0;
    const auto fail = [&](int reason) {
        const qint64 changed = qMin(overwritten, qint64(previous.size()));
        const bool whole =
            !cut && (overwritten == 0 || (readable && writeAt(fd, previous.constData(), changed) &&
                                          ::ftruncate(fd, off_t(previousSize)) == 0 && ::fsync(fd) == 0));
        ::close(fd);
        *error = whole ? qt_error_string(reason) : incomplete(reason);
        return false;
    };
    if (!writeAt(fd, content.constData(), content.size(), &overwritten))
        return fail(errno);
    if (content.size() < previousSize) {
        if (::ftruncate(fd, off_t(content.size())) != 0)
            return fail(errno);
        cut = true;
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        *error = incomplete(errno);
        return false;
    }
    return true;
}

} // namespace

bool write(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    if (rovix::file_size_limit::writeWhole(file, content))
        return true;
    // The temporary file could not be created beside the file, or not
    // renamed over it: the folder forbids it, not necessarily the file.
    const bool folderRefused =
        file.error() == QFileDevice::OpenError || file.error() == QFileDevice::RenameError;
    if (!folderRefused || !QFileInfo(path).isFile()) {
        *error = file.errorString();
        return false;
    }
    return writeInPlace(path, content, error);
}

} // namespace Velkor::ScriptFileWriter
