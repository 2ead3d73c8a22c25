// Preloaded (LD_PRELOAD) into avahi-daemon by a test: the daemon's poll()
// no longer wakes up when its timeout runs out, only for its descriptors, as
// a daemon whose timer wake-ups never come. Every other program that
// inherits the preload is left alone. Nothing of it is in the product.
#include <dlfcn.h>
#include <poll.h>

#include <cstdio>
#include <cstring>

namespace {

bool isAvahiDaemon()
{
    static const bool daemon = [] {
        char name[32] = {};
        if (FILE* comm = std::fopen("/proc/self/comm", "r")) {
            if (!std::fgets(name, sizeof name, comm))
                name[0] = '\0';
            std::fclose(comm);
        }
        return std::strcmp(name, "avahi-daemon\n") == 0;
    }();
    return daemon;
}

} // namespace

extern "C" int poll(struct pollfd* fds, nfds_t count, int timeoutMs)
{
    using Poll = int (*)(struct pollfd*, nfds_t, int);
    static const auto real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
    constexpr int kForever = -1;
    if (timeoutMs > 0 && isAvahiDaemon())
        timeoutMs = kForever;
    return real(fds, count, timeoutMs);
}
