/*
 * Checks that written INI bytes hold every line Qt would write for the keys.
 */
#include "WholeIni.h"

#include <QSet>

namespace rovix::file_size_limit {

bool isWholeIni(const QByteArray& written, const QStringList& keys)
{
    if (keys.isEmpty())
        return written.isEmpty();
    QSet<QString> groups;
    for (const QString& key : keys) {
        const int slash = key.indexOf(QLatin1Char('/'));
        groups.insert(slash < 0 ? QString() : key.left(slash));
    }
    // Keys "a", "g/b" and "g/c" make groups "" and "g": 3 + 4 - 1 = 6 lines.
    const int lines = keys.size() + 2 * groups.size() - 1;
    return written.endsWith('\n') && written.count('\n') == lines;
}

} // namespace rovix::file_size_limit
