#pragma once

#include <QByteArray>
#include <QString>

namespace rovix::test {

// Writes `content` to `path` as it is.
bool writeFile(const QString& path, const QByteArray& content);

// The new file whole: what Qt writes for `key` set to `value` in a file of
// `before` (none where `before` is null), unhindered, in a folder of its own.
QByteArray unhinderedWrite(const QByteArray* before, const QString& key, const QString& value);

} // namespace rovix::test
