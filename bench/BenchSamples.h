#pragma once
// Per-iteration timings of a benchmark that times each iteration itself
// (UseManualTime): every iteration is kept, and the run reports the fastest,
// the median and the slowest in milliseconds, so that a slow outlier shows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace rovix::bench {

class Samples
{
public:
    using Clock = std::chrono::steady_clock;

    // Records the time since start as this iteration's time.
    void stop(benchmark::State& state, Clock::time_point start)
    {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        values.push_back(seconds);
    }

    void report(benchmark::State& state) const
    {
        if (values.empty())
            return;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        state.counters["min_ms"] = sorted.front() * 1e3;
        state.counters["median_ms"] = median * 1e3;
        state.counters["max_ms"] = sorted.back() * 1e3;
    }

private:
    std::vector<double> values;
};

} // namespace rovix::bench
