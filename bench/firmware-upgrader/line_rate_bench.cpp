// Flashes 64 KiB and 256 KiB images into the simulator, which takes bytes
// no faster than the line (115,200 bytes/s) and programs each page in 5 ms,
// and compares the time with the wire time of the pages alone: 2058 bytes
// (frame and page) per page.
//
// Counters: wire_s is that limit; pages_s is the time from the first page
// frame to the reset as the simulator saw it, and line_rate_pct the limit as
// a share of it; run_s is the whole run of the program (start-up, device
// discovery, node id and reboot included). ceiling_pct is the best share a
// page-by-page upgrade can reach: each page waits for its programming
// before the next one goes.
#include "BenchFailure.h"
#include "hex_text.h"
#include "sim_session.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr double bytes_per_second = 115200.0;
constexpr double bytes_per_page = 2058.0;
// How long the simulator takes to program one page.
constexpr int programming_ms = 5;

double event_seconds(const std::vector<std::string>& lines, const std::string& prefix, bool last)
{
    double found = -1;
    for (const auto& line : lines) {
        const auto space = line.find(' ');
        if (line.compare(space + 1, prefix.size(), prefix) == 0) {
            found = std::stod(line.substr(0, space)) / 1e6;
            if (!last)
                break;
        }
    }
    return found;
}

void flash_paced(benchmark::State& state)
{
    const std::size_t size = std::size_t(state.range(0)) * 1024;
    const auto image = hex_text::every_byte_value(size);
    const double pages = double(size / 2048);
    const double wire = pages * bytes_per_page / bytes_per_second;
    double pages_total = 0, run_total = 0;
    for (auto _ : state) {
        sim_session sim({"--pace", "--programming-delay-ms", std::to_string(programming_ms)});
        const std::string file = sim.write_file("image.hex", hex_text::image(0, image));
        const auto start = std::chrono::steady_clock::now();
        const auto run = sim.run_upgrader({file});
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sim.stop();
        if (run.exit_code != 0) {
            rovix::bench::fail(state, "the upgrade failed");
            break;
        }
        const auto lines = sim.log_lines();
        const double paged = event_seconds(lines, "rx 8000", true) - event_seconds(lines, "rx 8002", false);
        state.SetIterationTime(elapsed);
        pages_total += paged;
        run_total += elapsed;
    }
    const double n = double(state.iterations());
    state.counters["wire_s"] = wire;
    state.counters["ceiling_pct"] = 100.0 * wire / (wire + pages * programming_ms / 1000.0);
    state.counters["pages_s"] = pages_total / n;
    state.counters["run_s"] = run_total / n;
    state.counters["line_rate_pct"] = 100.0 * wire / (pages_total / n);
    state.counters["run_line_rate_pct"] = 100.0 * wire / (run_total / n);
}

BENCHMARK(flash_paced)->Arg(64)->Arg(256)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return rovix::bench::exitStatus();
}
