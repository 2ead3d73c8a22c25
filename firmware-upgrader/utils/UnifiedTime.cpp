/*
 * Keeps time as one millisecond count read from the system clock. It converts that count to and
 * from seconds-dot-milliseconds text, formats it as local calendar text, and sleeps for it.
 */
#include "utils/UnifiedTime.h"

#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Velkor {

namespace {

// The C library's reading of a leading integer: no digits give 0.
unsigned long long leadingInteger(const std::string& text)
{
    return static_cast<unsigned long long>(std::strtoll(text.c_str(), nullptr, 10));
}

std::string threeDigits(unsigned long long value)
{
    char buffer[4];
    // Keeps only the millisecond part, zero-padded: 1005 gives "005"; four bytes hold three digits
    // and the terminator.
    std::snprintf(buffer, sizeof buffer, "%03u", static_cast<unsigned>(value % 1000));
    return buffer;
}

} // namespace

UnifiedTime::UnifiedTime()
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    // Whole seconds become ms, plus the microseconds truncated to ms.
    value = static_cast<unsigned long long>(tv.tv_sec) * 1000 +
            static_cast<unsigned long long>(tv.tv_usec) / 1000;
}

UnifiedTime::UnifiedTime(unsigned long long ms) : value(ms) {}

UnifiedTime::UnifiedTime(unsigned long long seconds, unsigned long long milliseconds)
    : value(seconds * 1000 + milliseconds)
{}

void UnifiedTime::sleep() const
{
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(value / 1000);
    // 1500 ms sleeps as 1 s and 500000000 ns.
    ts.tv_nsec = static_cast<long>((value % 1000) * 1000000);
    nanosleep(&ts, nullptr);
}

std::string UnifiedTime::toHumanReadableStringFromEpoch() const
{
    const time_t seconds = static_cast<time_t>(value / 1000);
    tm local{};
    char text[32];
    // Years the calendar form cannot hold fall back to the raw seconds.
    if (!localtime_r(&seconds, &local) || !asctime_r(&local, text))
        return "[" + std::to_string(value / 1000) + " " + threeDigits(value) + "]";
    std::string calendar(text);
    // asctime_r ends its text with a newline, which would split the bracketed stamp.
    if (!calendar.empty() && calendar.back() == '\n')
        calendar.pop_back();
    return "[" + calendar + " " + threeDigits(value) + "]";
}

std::string UnifiedTime::toRawTimeString() const
{
    return std::to_string(value / 1000) + "." + threeDigits(value);
}

UnifiedTime UnifiedTime::fromRawTimeString(const std::string& rawTimeString)
{
    const size_t dot = rawTimeString.find('.');
    if (dot == std::string::npos)
        return UnifiedTime(leadingInteger(rawTimeString), 0);
    // The part after the dot counts milliseconds: "1.5" gives 1005 ms, not 1500, and "1.005" gives
    // 1005, matching toRawTimeString.
    return UnifiedTime(leadingInteger(rawTimeString.substr(0, dot)),
                       leadingInteger(rawTimeString.substr(dot + 1)));
}

std::ostream& dumpTime(std::ostream& stream, bool raw)
{
    // Reads the clock at each call.
    const UnifiedTime now;
    stream << (raw ? now.toRawTimeString() : now.toHumanReadableStringFromEpoch()) << " ";
    return stream;
}

} // namespace Velkor
