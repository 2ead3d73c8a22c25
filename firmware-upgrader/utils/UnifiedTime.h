#pragma once

#include <ostream>
#include <string>

namespace Velkor {

// Milliseconds: a point in time since the Unix epoch, or a duration.
struct UnifiedTime
{
    unsigned long long value;

    // Now.
    UnifiedTime();
    explicit UnifiedTime(unsigned long long ms);
    UnifiedTime(unsigned long long seconds, unsigned long long milliseconds);

    // Blocks for value ms; a signal ends the wait early.
    void sleep() const;

    // "[Wed Jun 30 21:49:08 1993 042]" in local time.
    std::string toHumanReadableStringFromEpoch() const;
    // "1.005" for 1005 ms.
    std::string toRawTimeString() const;
    // Seconds before the first ".", milliseconds (not a fraction) after it;
    // a text without "." is whole seconds.
    static UnifiedTime fromRawTimeString(const std::string& rawTimeString);
};

// Writes the current time, raw or human-readable, and a space.
std::ostream& dumpTime(std::ostream& stream, bool raw = false);

} // namespace Velkor
