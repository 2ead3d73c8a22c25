#pragma once

class QSettings;

namespace rovix::file_size_limit {

// Writes the changes made to `settings` to its file: the file is replaced
// only when the new one is written whole, else it stays as it was (or,
// where there was none, none is left). Qt writes settings buffered and puts
// the file in place even when emptying the buffer failed: past the user's
// file-size limit it would leave a cut file, read as whole at the next
// start. Needs failWritesPastTheLimit(), which counts the writes that went
// past the limit. False, with a warning naming the file and the reason,
// when nothing was written. Every change of settings is written through
// this, before the object is destroyed (its destructor would write
// unchecked).
bool syncWhole(QSettings& settings);

} // namespace rovix::file_size_limit
