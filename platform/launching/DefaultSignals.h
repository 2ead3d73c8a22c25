#pragma once

namespace rovix::launching {

// Gives the calling process the system's default action for every signal
// and blocks none. For a child between fork and exec: a program starts with
// the dispositions and the mask of the one that started it, and libraries
// loaded by ours ignore or block signals for their own reasons (a program
// that finds SIGPIPE ignored runs on into a closed pipe instead of ending).
// Uses only async-signal-safe calls.
void restoreDefaultSignals();

} // namespace rovix::launching
