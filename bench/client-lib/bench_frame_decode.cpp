// Cost of accepting a received EventsEmitted frame and decoding its values,
// next to the bare FlatBuffers verifier on the same bytes and to the floor
// that the public map type sets: building the same map from keys and values
// that already exist. After the table, the median of each decode row is
// given as a multiple of its floor and of its verifier.
#include "BenchFailure.h"
#include "Frame.h"
#include "NamedValues.h"
#include "Protocol.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <utility>

namespace {

// Values as robots send them: a bare integer (most variables) or a short
// list (event payloads).
enum Payload
{
    Scalar = 0,
    List = 1
};

// The events a frame carries, as a receiver must see them after decoding.
tovra::EventMap expectedEvents(int count, Payload payload)
{
    tovra::EventMap events;
    for (int i = 0; i < count; ++i) {
        const qlonglong n = i;
        const QVariant value =
            payload == Scalar ? QVariant(n * 1000) : QVariant(QVariantList{QVariant(n), QVariant(n * 1000)});
        events.insert(QStringLiteral("event_%1").arg(i, 3, 10, QLatin1Char('0')), value);
    }
    return events;
}

std::vector<uint8_t> eventsFrame(int count, Payload payload)
{
    auto builder = tovra::makeMessageBuilder();
    const auto node = tovra::serializeUuid(builder, QUuid::createUuid());
    const auto values = tovra::detail::serialize_events(builder, expectedEvents(count, payload));
    const auto msg =
        tovra::wrap_fb(builder, tovra::fb::CreateEventsEmitted(builder, node, values, 1700000000000));
    return std::vector<uint8_t>(msg.buffer.data(), msg.buffer.data() + msg.buffer.size());
}

// Accepts the frame and decodes its values as the endpoint does; an empty
// map when the frame is refused.
tovra::EventMap acceptAndDecode(const std::vector<uint8_t>& frame)
{
    if (!tovra::frame::verifyMessage(frame.data(), frame.size()))
        return tovra::EventMap();
    const auto* msg = tovra::fb::GetMessage(frame.data())->message_as_EventsEmitted();
    tovra::qfb::DecodeBudget budget = tovra::qfb::DecodeBudget::forFrame(frame.size());
    return tovra::readEvents(msg->values(), budget);
}

void BareVerifier(benchmark::State& state)
{
    const std::vector<uint8_t> frame = eventsFrame(int(state.range(0)), Payload(state.range(1)));
    for (auto _ : state) {
        flatbuffers::Verifier verifier(frame.data(), frame.size(), tovra::frame::kVerifierMaxDepth,
                                       tovra::frame::kVerifierMaxTables, true);
        benchmark::DoNotOptimize(tovra::fb::VerifyMessageBuffer(verifier));
    }
    state.SetItemsProcessed(state.iterations());
}

void AcceptAndDecode(benchmark::State& state)
{
    const int count = int(state.range(0));
    const Payload payload = Payload(state.range(1));
    const std::vector<uint8_t> frame = eventsFrame(count, payload);
    // Timing a decoder that gets the values wrong would compare nothing.
    if (acceptAndDecode(frame) != expectedEvents(count, payload)) {
        rovix::bench::fail(state, "values decoded wrongly");
        return;
    }
    for (auto _ : state) {
        tovra::EventMap events = acceptAndDecode(frame);
        // A refused frame or a budget that cut the values short would time
        // a refusal.
        if (events.size() != count) {
            rovix::bench::fail(state, "values not decoded in full");
            break;
        }
        benchmark::DoNotOptimize(events);
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor: the same map, from keys and values that already exist, in key
// order with the end as hint. What is left above it is the decoder's own.
void MapFloor(benchmark::State& state)
{
    const int count = int(state.range(0));
    const tovra::EventMap expected = expectedEvents(count, Payload(state.range(1)));
    const std::vector<std::pair<QString, QVariant>> ready(expected.keyValueBegin(), expected.keyValueEnd());
    for (auto _ : state) {
        tovra::EventMap events;
        for (const auto& [key, value] : ready)
            events.insert(events.cend(), key, value);
        if (events.size() != count) {
            rovix::bench::fail(state, "map not built in full");
            break;
        }
        benchmark::DoNotOptimize(events);
    }
    state.SetItemsProcessed(state.iterations());
}

// Kept apart: a local-time QDateTime costs a time-zone lookup per message,
// whatever the number of values.
void Timestamp(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(tovra::messageTimestamp(1700000000000));
}

BENCHMARK(BareVerifier)->ArgsProduct({{1, 20, 100}, {Scalar, List}});
BENCHMARK(MapFloor)->ArgsProduct({{1, 20, 100}, {Scalar, List}});
BENCHMARK(AcceptAndDecode)->ArgsProduct({{1, 20, 100}, {Scalar, List}});
BENCHMARK(Timestamp);

// The usual table, then each decode row's median CPU time over its
// repetitions as a multiple of the floor's and the verifier's with the same
// arguments, from the same run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[{run.run_name.args, run.run_name.function_name}].push_back(run.GetAdjustedCPUTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        char line[160];
        std::snprintf(line, sizeof line, "\n%-24s %-22s %-22s %8s %8s\n", "decode (values/payload)",
                      "decode min/med/max ns", "floor min/med/max ns", "x floor", "x verif");
        GetOutputStream() << line;
        for (auto& [key, decode] : m_times) {
            if (key.second != "AcceptAndDecode")
                continue;
            auto& floor = m_times[{key.first, "MapFloor"}];
            auto& verifier = m_times[{key.first, "BareVerifier"}];
            if (floor.empty() || verifier.empty())
                continue;
            std::snprintf(line, sizeof line, "%-24s %-22s %-22s %8.2f %8.2f\n", key.first.c_str(),
                          spread(decode).c_str(), spread(floor).c_str(), median(decode) / median(floor),
                          median(decode) / median(verifier));
            GetOutputStream() << line;
        }
    }

private:
    static double median(std::vector<double>& times)
    {
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

    static std::string spread(std::vector<double>& times)
    {
        const double mid = median(times);
        char text[64];
        std::snprintf(text, sizeof text, "%.0f/%.0f/%.0f", times.front(), mid, times.back());
        return text;
    }

    // (arguments, benchmark) -> CPU time per iteration of each repetition
    std::map<std::pair<std::string, std::string>, std::vector<double>> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return rovix::bench::exitStatus();
}
