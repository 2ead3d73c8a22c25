// A device manager on loopback announces a robot and sends it a burst of
// EventsEmitted frames from a thread of its own: how fast the endpoint
// decodes them and delivers them to the robot, and how late a 10 ms timer on
// the endpoint's thread fires meanwhile (the endpoint returns to the event
// loop between messages). A burst that is not delivered in full fails the
// run: the benchmark reports the error and the program exits with a failure
// status.
#include "BenchFailure.h"
#include "BurstSender.h"
#include "DeviceManagerPeer.h"
#include "NamedValues.h"
#include "PeerMessages.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixNode.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using rovix::bench::fail;

constexpr int kBurst = 200000;
constexpr int kTickMs = 10;
// A burst that stops arriving for this long is not going to be delivered.
constexpr int kStallMs = 3000;

using rovix::bench::BurstSender;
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
        BurstSender sender;
        if (!sender.listen()) {
            fail(state, "cannot listen on 127.0.0.1");
            return;
        }
        auto* socket = new QTcpSocket;
        // Robots are kept by an endpoint that is itself shared, as the client keeps it.
        const auto shared =
            std::make_shared<RovixDeviceManagerClientEndpoint>(socket, QStringLiteral("127.0.0.1"));
        RovixDeviceManagerClientEndpoint& endpoint = *shared;
        bool ready = false;
        QObject::connect(&endpoint, &RovixDeviceManagerClientEndpoint::handshakeCompleted,
                         [&] { ready = true; });
        socket->connectToHost(sender.serverAddress(), sender.serverPort());
        if (!sender.waitForClient(5000)) {
            fail(state, "no connection");
            return;
        }
        // Events reach a robot the device manager has announced.
        tovra::test::peer::Node announced;
        announced.id = node;
        announced.status = tovra::fb::NodeStatus_Ready;
        announced.name = QStringLiteral("bench");
        sender.send(DeviceManagerPeer::frame(tovra::test::peer::payload(tovra::test::peer::handshake({}))) +
                    DeviceManagerPeer::frame(
                        tovra::test::peer::payload(tovra::test::peer::nodesChanged({announced}))));
        if (!DeviceManagerPeer::waitUntil([&] { return ready && endpoint.node(node) != nullptr; })) {
            fail(state, "robot not announced");
            return;
        }
        const std::shared_ptr<tovra::RovixNode> robot = endpoint.node(node);

        QEventLoop loop;
        int delivered = 0;
        QElapsedTimer sinceDelivery;
        QObject::connect(robot.get(), &tovra::RovixNode::events,
                         [&](const tovra::EventMap& events, const QDateTime& timestamp) {
                             benchmark::DoNotOptimize(events.size());
                             benchmark::DoNotOptimize(timestamp.isValid());
                             sinceDelivery.restart();
                             if (++delivered == kBurst)
                                 loop.quit();
                         });
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QElapsedTimer sinceTick;
        qint64 worstLateMs = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            worstLateMs = std::max(worstLateMs, sinceTick.restart() - kTickMs);
            if (sinceDelivery.elapsed() > kStallMs)
                loop.quit();
        });

        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        sinceDelivery.start();
        ticker.start(kTickMs);
        sender.startBurst(bytes);
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        ticker.stop();
        if (delivered != kBurst) {
            const std::string why = "burst not delivered: " + std::to_string(delivered) + " of " +
                                    std::to_string(kBurst) + " events reached the robot";
            fail(state, why);
            return;
        }
        if (!sender.finishBurst()) {
            fail(state, "burst not written: the connection was lost");
            return;
        }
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
BENCHMARK(EventsBurst)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The per-message debug line would measure the terminal, not the endpoint.
    QLoggingCategory::setFilterRules(QStringLiteral("rovix.dmclient.connection.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return rovix::bench::exitStatus();
}
