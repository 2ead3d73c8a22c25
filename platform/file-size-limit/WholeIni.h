#pragma once

#include <QByteArray>
#include <QStringList>

namespace rovix::file_size_limit {

// Whether `written` is all that Qt writes for INI settings holding `keys`
// (Qt 5's writer, native format and INI alike): a line "[group]" for each
// group that holds keys directly ("[General]" for the keys outside any
// group), after it one line for each of its keys, an empty line between
// two groups, and every line ends in "\n" (line breaks within a key or a
// value are written escaped; no text codec is set). A write that stopped
// early leaves its first bytes only: a part that ends within a line, or
// one that lacks the last lines. No keys, no bytes.
bool isWholeIni(const QByteArray& written, const QStringList& keys);

} // namespace rovix::file_size_limit
