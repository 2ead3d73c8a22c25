#pragma once

#include <functional>

namespace rovix::test {

// Runs `body` in a child process traced from the moment it starts and
// kills it on entering its `n`-th system call (counted from 1), before the
// call does anything: every moment between two system calls can be chosen
// so, one after the other.
class SyscallKiller
{
public:
    enum class Outcome
    {
        Killed,
        // `body` returned before its n-th system call; its result is the
        // exit code.
        Finished,
        // The system does not let the test trace its child.
        Untraceable,
        Broken
    };

    static Outcome run(const std::function<int()>& body, int n, int* exitCode);
};

} // namespace rovix::test
