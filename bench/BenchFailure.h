#pragma once
// A benchmark that did not measure what it names fails the run: it shows why
// in its row, and the program exits with a failure status.

#include <benchmark/benchmark.h>

#include <string>

namespace rovix::bench {

inline bool& anyFailed()
{
    static bool failed = false;
    return failed;
}

inline void fail(benchmark::State& state, const std::string& why)
{
    anyFailed() = true;
    state.SkipWithError(why.c_str());
}

inline int exitStatus()
{
    return anyFailed() ? 1 : 0;
}

} // namespace rovix::bench
