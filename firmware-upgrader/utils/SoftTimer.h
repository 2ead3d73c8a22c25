#pragma once

#include <functional>

namespace Velkor {

// A periodic callback driven by the caller's clock: step() with the time
// elapsed calls the callback once per period that ran out. Period 0 never
// fires. Not thread-safe.
struct SoftTimer
{
    using Callback = std::function<void()>;

    Callback callback;
    double period;
    double timeLeft;

    // Throws std::domain_error for a negative period.
    SoftTimer(Callback callback, double period);

    // Throws std::bad_function_call when due without a callback.
    void step(double dt);

    // Restarts the countdown; throws std::domain_error for a negative
    // period and then changes nothing.
    void setPeriod(double period);
};

} // namespace Velkor
