// Reads images written as one-byte records (the worst case for joining
// records into segments) in ascending, descending and shuffled address
// order, and cuts them into pages. The time per record should stay flat as
// the count grows: the fitted complexity is reported for each order.
#include "BenchFailure.h"
#include "hex_reader.h"
#include "hex_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

enum order
{
    ascending,
    descending,
    shuffled
};

std::string one_byte_records(std::size_t count, order kind)
{
    std::vector<std::uint32_t> addresses(count);
    std::iota(addresses.begin(), addresses.end(), 0u);
    if (kind == descending)
        std::reverse(addresses.begin(), addresses.end());
    if (kind == shuffled)
        std::shuffle(addresses.begin(), addresses.end(), std::mt19937(25));
    std::string text;
    std::uint32_t upper = 0;
    for (auto address : addresses) {
        if (address >> 16 != upper) {
            upper = address >> 16;
            text += hex_text::linear_base(std::uint16_t(upper));
        }
        text += hex_text::data(std::uint16_t(address), {std::uint8_t(address)});
    }
    return text + hex_text::end_of_file();
}

void read_records(benchmark::State& state, order kind)
{
    const std::size_t count = std::size_t(state.range(0));
    const std::string text = one_byte_records(count, kind);
    for (auto _ : state) {
        auto pages = tovra::details::extract_pages_from_hex(text);
        // A run that did not read the whole image measured nothing.
        if (!pages || pages.value().size() != (count + 2047) / 2048) {
            rovix::bench::fail(state, "the image did not come back whole");
            break;
        }
        benchmark::DoNotOptimize(pages);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}

BENCHMARK_CAPTURE(read_records, ascending, ascending)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_records, descending, descending)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_records, shuffled, shuffled)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return rovix::bench::exitStatus();
}
