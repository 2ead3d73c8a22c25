// Flashes 64 KiB and 256 KiB images into the simulator, which takes bytes
// no faster than the line (115,200 bytes/s), programs each page in 5 ms and
// sends its 8-byte acknowledgement at the line's speed, and compares the
// time with the wire time of the pages alone: 2058 bytes (frame and page)
// per page.
//
// Each run is timed from the start of the upgrader program to its exit (the
// simulator is started and ready before). Counters, as min/med/max over the
// runs:
// - run_pct: the wire time as a share of the whole run (start-up, device
//   discovery, node id, reboot, pages, reset and exit);
// - pages_pct: the same share of the page phase, from the first page frame
//   to the reset frame as the simulated robot received them;
// - ceiling_pct: the best share a page-by-page upgrade can reach, as each
//   page waits for its programming and acknowledgement before the next.
// Medians of where the rest of a run goes, in milliseconds: start_ms from
// the program's start to the robot's receipt of its first frame; reboot_ms
// the simulated robot's restart into its bootloader; turn_ms per page, the
// page phase beyond the ceiling's; exit_ms from the reset frame to the
// program's exit.
//
// ROVIX_UPGRADER_PROGRAM and ROVIX_BOOTLOADER_SIM run another build's
// programs with this benchmark.
#include "BenchFailure.h"
#include "hex_text.h"
#include "sim_session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr double bytes_per_second = 115200.0;
constexpr double bytes_per_page = 2058.0;
constexpr double ack_bytes = 8.0;
// How long the simulator takes to program one page.
constexpr int programming_ms = 5;

using clock_type = std::chrono::steady_clock;

double seconds_of(clock_type::time_point t)
{
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// The time of the first (or last) logged event that starts with `prefix`,
// in seconds of the monotonic clock; negative when there is none.
double event_seconds(const std::vector<std::string>& lines, const std::string& prefix, bool last)
{
    double found = -1;
    for (const auto& line : lines) {
        const auto space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, prefix.size(), prefix) == 0) {
            found = std::stod(line.substr(0, space)) / 1e6;
            if (!last)
                break;
        }
    }
    return found;
}

struct run_times
{
    double run = 0, pages = 0, start = 0, reboot = 0, exit = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field> std::vector<double> pick(const std::vector<run_times>& runs, Field field)
{
    std::vector<double> values;
    for (const auto& r : runs)
        values.push_back(r.*field);
    return values;
}

// min/med/max of the wire time as a share of `field`.
void share_counters(benchmark::State& state, const std::string& name, const std::vector<run_times>& runs,
                    double run_times::*field, double wire)
{
    const auto values = pick(runs, field);
    const auto [shortest, longest] = std::minmax_element(values.begin(), values.end());
    state.counters[name + "_min"] = 100.0 * wire / *longest;
    state.counters[name + "_med"] = 100.0 * wire / median(values);
    state.counters[name + "_max"] = 100.0 * wire / *shortest;
}

void flash_paced(benchmark::State& state)
{
    const std::size_t size = std::size_t(state.range(0)) * 1024;
    const auto image = hex_text::every_byte_value(size);
    const double pages = double(size / 2048);
    const double wire = pages * bytes_per_page / bytes_per_second;
    const double best_pages = wire + pages * (ack_bytes / bytes_per_second + programming_ms / 1000.0);
    std::vector<run_times> runs;
    for (auto _ : state) {
        sim_session sim({"--pace", "--programming-delay-ms", std::to_string(programming_ms)});
        const std::string file = sim.write_file("image.hex", hex_text::image(0, image));
        const auto start = clock_type::now();
        const auto run = sim.run_upgrader({file});
        const auto end = clock_type::now();
        sim.stop();
        if (run.exit_code != 0) {
            rovix::bench::fail(state, "the upgrade failed");
            return;
        }
        const auto lines = sim.log_lines();
        const double first_frame = event_seconds(lines, "rx a000", false);
        const double reboot = event_seconds(lines, "rx a00e", false);
        const double described = event_seconds(lines, "tx 8004", false);
        const double first_page = event_seconds(lines, "rx 8002", false);
        const double reset = event_seconds(lines, "rx 8000", true);
        if (first_frame < 0 || reboot < 0 || described < 0 || first_page < 0 || reset < 0) {
            rovix::bench::fail(state, "the simulator's log lacks a step of the upgrade");
            return;
        }
        run_times t;
        t.run = std::chrono::duration<double>(end - start).count();
        t.pages = reset - first_page;
        t.start = first_frame - seconds_of(start);
        t.reboot = described - reboot;
        t.exit = seconds_of(end) - reset;
        runs.push_back(t);
        state.SetIterationTime(t.run);
    }
    state.counters["wire_s"] = wire;
    state.counters["ceiling_pct"] = 100.0 * wire / best_pages;
    share_counters(state, "run_pct", runs, &run_times::run, wire);
    share_counters(state, "pages_pct", runs, &run_times::pages, wire);
    state.counters["run_s_med"] = median(pick(runs, &run_times::run));
    state.counters["start_ms"] = 1e3 * median(pick(runs, &run_times::start));
    state.counters["reboot_ms"] = 1e3 * median(pick(runs, &run_times::reboot));
    state.counters["turn_ms"] = 1e3 * (median(pick(runs, &run_times::pages)) - best_pages) / pages;
    state.counters["exit_ms"] = 1e3 * median(pick(runs, &run_times::exit));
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
