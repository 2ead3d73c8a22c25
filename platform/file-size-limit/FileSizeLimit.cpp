#include "FileSizeLimit.h"

#include <sys/resource.h>

#include <atomic>
#include <csignal>

namespace rovix::file_size_limit {

namespace {

// Changed by the signal handler: only a lock-free atomic may be.
std::atomic<unsigned long> hits{0};
static_assert(std::atomic<unsigned long>::is_always_lock_free);

// The write that went past the limit returns EFBIG; counting is all.
void onFileSizeExceeded(int)
{
    hits.fetch_add(1, std::memory_order_relaxed);
}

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

unsigned long limitHits()
{
    return hits.load(std::memory_order_relaxed);
}

bool limited()
{
    rlimit limit = {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

} // namespace rovix::file_size_limit
