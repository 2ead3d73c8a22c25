#include "FileSizeLimit.h"

#include <csignal>

namespace rovix::file_size_limit {

namespace {

// The write that went past the limit returns EFBIG: nothing more to do.
void onFileSizeExceeded(int) {}

} // namespace

void failWritesPastTheLimit()
{
    // A handler rather than SIG_IGN: an ignored signal stays ignored in the
    // programs this one starts (the launcher starts other environments and
    // the desktop's URL opener), a handler is reset to the default by exec.
    struct sigaction action = {};
    action.sa_handler = onFileSizeExceeded;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace rovix::file_size_limit
