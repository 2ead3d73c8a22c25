#pragma once

#include <QString>

#include <sys/resource.h>

namespace rovix::test {

// Conditions a settings write meets, made on purpose in a child process
// (never in the test itself). Each returns false, errno set, when it cannot
// be made here.

// Writes past `bytes` fail with EFBIG (the signal handled as the programs
// handle it). Only the soft limit: liftFileSizeLimit() takes it away again.
bool limitFileSize(rlim_t bytes);
bool liftFileSizeLimit();

// As on a file system without hard links (FAT): link() and linkat() fail
// with EPERM, and a file without a name (openat() with O_TMPFILE, which
// Qt's temporary files try first and name by linkat()) with EOPNOTSUPP.
bool refuseHardLinks();

// A tmpfs of `bytes` over `folder`, seen by this process only: a private
// mount namespace, which needs CAP_SYS_ADMIN.
bool mountSmallDisk(const QString& folder, qint64 bytes);

// Fills the disk that holds `folder` until `left` bytes are left, with a
// file that stays.
bool fillDisk(const QString& folder, qint64 left);

} // namespace rovix::test
