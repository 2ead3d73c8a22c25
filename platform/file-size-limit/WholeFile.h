#pragma once

#include <QByteArray>

class QSaveFile;

namespace rovix::file_size_limit {

// Opens `file`, writes all of `content` into it and commits it: the file
// named is replaced only when every byte was written. False otherwise, with
// the file's error and its reason ("File too large", "No space left on
// device", the folder's refusal); what was written is dropped when `file`
// is destroyed. Unbuffered: QSaveFile does not notice a write that fails
// when its buffer is emptied on committing, and would put in place what
// was written. A write stopped midway reports only the bytes that made it;
// writing on until one fails gives the reason.
bool writeWhole(QSaveFile& file, const QByteArray& content);

} // namespace rovix::file_size_limit
