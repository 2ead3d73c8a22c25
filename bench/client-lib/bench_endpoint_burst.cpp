// A device manager on loopback sends a burst of EventsEmitted frames: how
// fast the endpoint dispatches them, and how late a 10 ms UI timer fires
// meanwhile (one message per pass of the event loop keeps it responsive).
#include "DeviceManagerPeer.h"
#include "NamedValues.h"
#include "RovixDeviceManagerClientEndpoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBurst = 10000;
constexpr int kTickMs = 10;

using tovra::RovixDeviceManagerClientEndpoint;
using tovra::test::DeviceManagerPeer;

QByteArray burst(const QUuid& node)
{
    QByteArray bytes;
    for (int i = 0; i < kBurst; ++i)
        bytes += DeviceManagerPeer::frame(tovra::test::peer::payload(
            tovra::test::peer::eventsEmitted(node, {{"pair_run", QVariantList{i % 6}}}, 1700000000000 + i)));
    return bytes;
}

void EventsBurst(benchmark::State& state)
{
    const QUuid node = QUuid::createUuid();
    const QByteArray bytes = burst(node);
    double totalSeconds = 0;
    qint64 worstOfAllMs = 0;
    for (auto _ : state) {
        DeviceManagerPeer peer;
        if (!peer.listen()) {
            state.SkipWithError("cannot listen on 127.0.0.1");
            return;
        }
        auto* socket = new QTcpSocket;
        RovixDeviceManagerClientEndpoint endpoint(socket, QStringLiteral("127.0.0.1"));
        bool ready = false;
        QObject::connect(&endpoint, &RovixDeviceManagerClientEndpoint::handshakeCompleted,
                         [&] { ready = true; });
        socket->connectToHost(peer.address(), peer.port());
        if (!DeviceManagerPeer::waitUntil([&] { return ready; })) {
            state.SkipWithError("no handshake");
            return;
        }

        QEventLoop loop;
        int dispatched = 0;
        QObject::connect(&endpoint, &RovixDeviceManagerClientEndpoint::onMessage,
                         [&](const tovra::fb_message_ptr& msg) {
                             // What a robot does with its events: decode and stamp them.
                             if (const auto* events = msg->message_as_EventsEmitted()) {
                                 auto budget = tovra::qfb::DecodeBudget::forFrame(msg.bytes().size());
                                 benchmark::DoNotOptimize(tovra::readEvents(events->values(), budget));
                                 benchmark::DoNotOptimize(tovra::messageTimestamp(events->timestamp()));
                             }
                             if (++dispatched == kBurst)
                                 loop.quit();
                         });
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        qint64 worstLateMs = 0;
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { worstLateMs = std::max(worstLateMs, sinceTick.restart() - kTickMs); });

        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        ticker.start(kTickMs);
        peer.sendRaw(bytes);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        ticker.stop();
        if (dispatched != kBurst)
            state.SkipWithError("burst not fully dispatched");
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        worstOfAllMs = std::max(worstOfAllMs, worstLateMs);
    }
    state.counters["msgs_per_s"] = double(kBurst) * double(state.iterations()) / totalSeconds;
    state.counters["worst_timer_late_ms"] = double(worstOfAllMs);
}

// The same timer with no traffic: what the machine alone adds to lateness.
void IdleTimer(benchmark::State& state)
{
    qint64 worstOfAllMs = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        qint64 worstLateMs = 0;
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { worstLateMs = std::max(worstLateMs, sinceTick.restart() - kTickMs); });
        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        ticker.start(kTickMs);
        QTimer::singleShot(400, &loop, &QEventLoop::quit);
        loop.exec();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        worstOfAllMs = std::max(worstOfAllMs, worstLateMs);
    }
    state.counters["worst_timer_late_ms"] = double(worstOfAllMs);
}

BENCHMARK(IdleTimer)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(EventsBurst)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The per-message debug line would measure the terminal, not the endpoint.
    QLoggingCategory::setFilterRules(QStringLiteral("tovra.dmclient.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
