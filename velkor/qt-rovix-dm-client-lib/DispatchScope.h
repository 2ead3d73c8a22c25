#pragma once

#include <functional>

namespace tovra::detail {

// Marks a received message being dispatched on this thread. A connection
// reads one message per pass of the event loop, and its reading does not
// run again while one of its messages is being handled; a handler that
// waits for an answer (a blocking wait runs the event loop) would then
// never receive it. A wait tells every dispatch under way on its thread,
// through `waitStarts`, to go on reading while the wait runs.
class DispatchScope
{
public:
    explicit DispatchScope(std::function<void()> keepReading);
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    // Called by a blocking wait before it runs the event loop.
    static void waitStarts();

private:
    DispatchScope* m_outer;
    std::function<void()> m_keepReading;
    bool m_told = false;
};

} // namespace tovra::detail
