/*
 * Implements a periodic callback whose countdown the caller advances by hand.
 */
#include "utils/SoftTimer.h"

#include <stdexcept>
#include <utility>

namespace Velkor {

namespace {

void checkPeriod(double period)
{
    if (period < 0)
        throw std::domain_error("Period must be greater or equal to zero");
}

} // namespace

SoftTimer::SoftTimer(Callback callback, double period)
    : callback(std::move(callback)), period(period), timeLeft(period)
{
    checkPeriod(period);
}

void SoftTimer::step(double dt)
{
    // Without this, a zero period would loop forever.
    if (period == 0)
        return;
    timeLeft -= dt;
    // One call per period overrun: with period 1 and timeLeft 1, step(2.5) fires twice and leaves
    // 0.5.
    while (timeLeft < 0) {
        callback();
        timeLeft += period;
    }
}

void SoftTimer::setPeriod(double period)
{
    checkPeriod(period);
    this->period = period;
    timeLeft = period;
}

} // namespace Velkor
