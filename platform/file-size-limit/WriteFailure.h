#pragma once

#include <QString>

namespace rovix::file_size_limit {

// Why making a new file named `prefix` and six letters or digits, and
// taking room for `bytes` bytes in it, fails now, as the system says it
// ("File too large", "No space left on device", "Disk quota exceeded",
// "Permission denied"); empty when it does not fail. The file is removed
// again. For a writer that reports a failure but not its reason (Qt's
// settings, its lock files).
QString reasonWritingFails(const QString& prefix, qint64 bytes);

} // namespace rovix::file_size_limit
