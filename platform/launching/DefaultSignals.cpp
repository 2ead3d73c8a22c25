#include "DefaultSignals.h"

#include <csignal>

namespace rovix::launching {

void restoreDefaultSignals()
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    // SIGKILL and SIGSTOP cannot be changed; the C library refuses the
    // signals it keeps for its threads. Neither matters here.
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal != SIGKILL && signal != SIGSTOP)
            ::sigaction(signal, &byDefault, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

} // namespace rovix::launching
