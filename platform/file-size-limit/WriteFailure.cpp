#include "WriteFailure.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace rovix::file_size_limit {

QString reasonWritingFails(const QString& prefix, qint64 bytes)
{
    QByteArray name = QFile::encodeName(prefix) + "XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return qt_error_string(errno);
    // Room taken without writing it, where the file system can.
    const int error = ::posix_fallocate(fd, 0, off_t(bytes));
    ::close(fd);
    ::unlink(name.constData());
    return error == 0 ? QString() : qt_error_string(error);
}

} // namespace rovix::file_size_limit
