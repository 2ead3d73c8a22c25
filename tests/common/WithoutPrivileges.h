#pragma once

namespace rovix::test {

// Gives up every privilege of the superuser, for this process and whatever
// it executes, and keeps its user. A program started so meets the
// permissions of files and folders, and the exclusive use of a terminal, as
// a user without privileges does, yet still reaches everything its own user
// may: the build folder wherever the clone lies, even in a folder that only
// its owner may enter. Run by an ordinary user it changes nothing that
// matters. Made for the child between fork and exec: system calls only, no
// allocation. Returns false, errno set, when a privilege remains.
bool dropPrivileges() noexcept;

} // namespace rovix::test
