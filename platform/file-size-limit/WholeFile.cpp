#include "WholeFile.h"

#include <QSaveFile>

namespace rovix::file_size_limit {

bool writeWhole(QSaveFile& file, const QByteArray& content)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    qint64 written = 0;
    while (written < content.size()) {
        const qint64 more = file.write(content.constData() + written, content.size() - written);
        // Not cancelled: that would put its own reason in place of the
        // write's. The file is left open, and the temporary file goes when
        // it is destroyed.
        if (more <= 0)
            return false;
        written += more;
    }
    return file.commit();
}

} // namespace rovix::file_size_limit
