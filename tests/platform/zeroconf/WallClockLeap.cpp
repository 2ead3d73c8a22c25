// Preloaded (LD_PRELOAD) into scripts/test-services by a test: each time
// the script reads the wall clock, the clock has been set another hour
// forward, as a virtual machine's clock is set to its host's when it
// resumes. Other programs that inherit the preload read the true time.
// Nothing of it is in the product.
#include <dlfcn.h>
#include <sys/time.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr time_t kLeapSeconds = 3600;

// The shell that runs the script: its second word names the script.
bool isTheScript()
{
    static const bool script = [] {
        char words[4096] = {};
        std::size_t length = 0;
        if (FILE* commandLine = std::fopen("/proc/self/cmdline", "r")) {
            length = std::fread(words, 1, sizeof words - 1, commandLine);
            std::fclose(commandLine);
        }
        const std::size_t first = std::strlen(words);
        if (first + 1 >= length)
            return false;
        const char* script = words + first + 1;
        const char* slash = std::strrchr(script, '/');
        return std::strcmp(slash ? slash + 1 : script, "test-services") == 0;
    }();
    return script;
}

// How far forward the clock has been set by the time of this reading.
time_t leap()
{
    static std::atomic<time_t> readings{0};
    return isTheScript() ? kLeapSeconds * readings++ : 0;
}

template <typename Function> Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int gettimeofday(struct timeval* now, void* zone)
{
    static const auto next = real<int (*)(struct timeval*, void*)>("gettimeofday");
    const int result = next(now, zone);
    if (result == 0)
        now->tv_sec += leap();
    return result;
}

extern "C" int clock_gettime(clockid_t clock, struct timespec* now)
{
    static const auto next = real<int (*)(clockid_t, struct timespec*)>("clock_gettime");
    const int result = next(clock, now);
    if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE))
        now->tv_sec += leap();
    return result;
}

extern "C" time_t time(time_t* now)
{
    timeval exact = {};
    gettimeofday(&exact, nullptr);
    if (now)
        *now = exact.tv_sec;
    return exact.tv_sec;
}
