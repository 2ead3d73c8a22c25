// Cost of accepting a received EventsEmitted frame and decoding its values,
// next to the bare FlatBuffers verifier on the same bytes and to the floor
// that the public map type sets: building the same map from keys and values
// that already exist. Frames that repeat the names of the one before and
// frames that do not are timed apart. After the table, each decode row is
// given as a multiple of its floor and of its verifier.
#include "BenchFailure.h"
#include "Frame.h"
#include "NamedValues.h"
#include "Protocol.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <unistd.h>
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
tovra::EventMap expectedEvents(int count, Payload payload, const QString& prefix = QStringLiteral("event_"))
{
    tovra::EventMap events;
    for (int i = 0; i < count; ++i) {
        const qlonglong n = i;
        const QVariant value =
            payload == Scalar ? QVariant(n * 1000) : QVariant(QVariantList{QVariant(n), QVariant(n * 1000)});
        events.insert(prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), value);
    }
    return events;
}

std::vector<uint8_t> eventsFrame(const tovra::EventMap& events)
{
    auto builder = tovra::makeMessageBuilder();
    const auto node = tovra::serializeUuid(builder, QUuid::createUuid());
    const auto values = tovra::detail::serialize_events(builder, events);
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
    const std::vector<uint8_t> frame =
        eventsFrame(expectedEvents(int(state.range(0)), Payload(state.range(1))));
    for (auto _ : state) {
        // Through the library, so that this program holds only the
        // library's copy of the verifier's code, which the decoder runs too:
        // a second copy compiled here may be inlined differently, and the
        // linker keeps one of them for both.
        const bool verified = tovra::frame::verifyMessage(frame.data(), frame.size());
        benchmark::DoNotOptimize(verified);
        if (!verified) {
            rovix::bench::fail(state, "frame rejected");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Decodes the frames in turn, each iteration the next one.
void decodeInTurn(benchmark::State& state, const std::vector<tovra::EventMap>& expected)
{
    std::vector<std::vector<uint8_t>> frames;
    for (const tovra::EventMap& events : expected) {
        frames.push_back(eventsFrame(events));
        // Timing a decoder that gets the values wrong would compare nothing.
        if (acceptAndDecode(frames.back()) != events) {
            rovix::bench::fail(state, "values decoded wrongly");
            return;
        }
    }
    size_t next = 0;
    for (auto _ : state) {
        tovra::EventMap events = acceptAndDecode(frames[next]);
        // A refused frame or a budget that cut the values short would time
        // a refusal.
        if (events.size() != expected[next].size()) {
            rovix::bench::fail(state, "values not decoded in full");
            break;
        }
        benchmark::DoNotOptimize(events);
        next = (next + 1) % frames.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same names in every frame, as a robot sends its variables.
void AcceptAndDecode(benchmark::State& state)
{
    decodeInTurn(state, {expectedEvents(int(state.range(0)), Payload(state.range(1)))});
}

// Two sets of names in turn, so that no frame repeats the names of the one
// before it.
void AcceptAndDecodeNewNames(benchmark::State& state)
{
    const int count = int(state.range(0));
    const Payload payload = Payload(state.range(1));
    decodeInTurn(state, {expectedEvents(count, payload, QStringLiteral("event_")),
                         expectedEvents(count, payload, QStringLiteral("other_"))});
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
BENCHMARK(AcceptAndDecodeNewNames)->ArgsProduct({{1, 20, 100}, {Scalar, List}});
BENCHMARK(Timestamp);

// The usual table, then each decode row's CPU time over its repetitions,
// its median as a multiple of the floor's and the verifier's with the same
// arguments, from the same run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const Key key{run.run_name.function_name, run.run_name.args};
            if (m_times.find(key) == m_times.end())
                m_order.push_back(key);
            m_times[key].push_back(run.GetAdjustedCPUTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Random interleaving reports in a random order.
        std::sort(m_order.begin(), m_order.end(), [](const Key& a, const Key& b) {
            return std::make_pair(a.first, numbers(a.second)) < std::make_pair(b.first, numbers(b.second));
        });
        char line[200];
        std::snprintf(line, sizeof line, "\n%-32s %-20s %-20s %8s %8s\n", "decode/values/payload",
                      "min/med/max ns", "floor min/med/max", "x floor", "x verif");
        GetOutputStream() << line;
        for (const Key& key : m_order) {
            if (key.first.rfind("AcceptAndDecode", 0) != 0)
                continue;
            std::vector<double>& floor = m_times[{"MapFloor", key.second}];
            std::vector<double>& verifier = m_times[{"BareVerifier", key.second}];
            if (floor.empty() || verifier.empty())
                continue;
            std::vector<double>& decode = m_times[key];
            const std::string name = key.first + "/" + key.second;
            std::snprintf(line, sizeof line, "%-32s %-20s %-20s %8.2f %8.2f\n", name.c_str(),
                          spread(decode).c_str(), spread(floor).c_str(), median(decode) / median(floor),
                          median(decode) / median(verifier));
            GetOutputStream() << line;
        }
    }

private:
    using Key = std::pair<std::string, std::string>; // benchmark, arguments

    // "100/0" -> {100, 0}
    static std::vector<long> numbers(const std::string& args)
    {
        std::vector<long> values;
        for (const char* at = args.c_str(); *at;) {
            char* end = nullptr;
            values.push_back(std::strtol(at, &end, 10));
            at = *end ? end + 1 : end;
        }
        return values;
    }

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

    std::vector<Key> m_order;
    // CPU time per iteration of each repetition
    std::map<Key, std::vector<double>> m_times;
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
