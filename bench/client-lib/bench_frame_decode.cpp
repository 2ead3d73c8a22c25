// Cost of accepting a received EventsEmitted frame and decoding its values,
// next to the bare FlatBuffers verifier on the same bytes.
#include "BenchFailure.h"
#include "Frame.h"
#include "NamedValues.h"
#include "Protocol.h"

#include <benchmark/benchmark.h>

namespace {

// Values as robots send them: a bare integer (most variables) or a short
// list (event payloads).
enum Payload
{
    Scalar = 0,
    List = 1
};

std::vector<uint8_t> eventsFrame(int count, Payload payload)
{
    tovra::EventMap events;
    for (int i = 0; i < count; ++i) {
        const QVariant value = payload == Scalar ? QVariant(i * 1000) : QVariant(QVariantList{i, i * 1000});
        events.insert(QStringLiteral("event_%1").arg(i, 3, 10, QLatin1Char('0')), value);
    }
    auto builder = tovra::makeMessageBuilder();
    const auto node = tovra::serializeUuid(builder, QUuid::createUuid());
    const auto values = tovra::detail::serialize_events(builder, events);
    const auto msg =
        tovra::wrap_fb(builder, tovra::fb::CreateEventsEmitted(builder, node, values, 1700000000000));
    return std::vector<uint8_t>(msg.buffer.data(), msg.buffer.data() + msg.buffer.size());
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
    const std::vector<uint8_t> frame = eventsFrame(int(state.range(0)), Payload(state.range(1)));
    for (auto _ : state) {
        if (!tovra::frame::verifyMessage(frame.data(), frame.size())) {
            rovix::bench::fail(state, "frame rejected");
            break;
        }
        const auto* msg = tovra::fb::GetMessage(frame.data())->message_as_EventsEmitted();
        tovra::qfb::DecodeBudget budget = tovra::qfb::DecodeBudget::forFrame(frame.size());
        tovra::EventMap events = tovra::readEvents(msg->values(), budget);
        // A budget that cut the values short would time a refusal.
        if (events.size() != int(state.range(0))) {
            rovix::bench::fail(state, "values not decoded in full");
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
BENCHMARK(AcceptAndDecode)->ArgsProduct({{1, 20, 100}, {Scalar, List}});
BENCHMARK(Timestamp);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return rovix::bench::exitStatus();
}
