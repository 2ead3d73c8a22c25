#pragma once

#include <QString>

namespace tovra {

// The folder for the user's sockets and locks: owned by the user and closed
// to everyone else (mode 0700, not a link), so that no other user can put a
// socket or a lock where the user's programs look for them.
//
// XDG_RUNTIME_DIR when it is such a folder; otherwise a folder of the
// user's own in the temporary folder, made when missing (when someone else
// holds its name, the next numbered one). Empty when no such folder can be
// had.
QString privateRuntimeFolder();

// True when path is a folder, not a link, owned by this user, that nobody
// else may read, write or enter.
bool isPrivateFolder(const QString& path);

} // namespace tovra
