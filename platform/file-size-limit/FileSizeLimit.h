#pragma once

namespace rovix::file_size_limit {

// Where the user's file-size limit (`ulimit -f`, `fsize` in limits.conf)
// is below what a write would make a file, the system ends the process with
// SIGXFSZ: a save would lose the user's edits, and a file written in place
// would be left half new, half old. Called first in main by every program
// that writes files, so that such a write fails with EFBIG ("File too
// large") instead and the program reports it as any other failed write.
// Programs started afterwards keep the system's default.
void failWritesPastTheLimit();

} // namespace rovix::file_size_limit
