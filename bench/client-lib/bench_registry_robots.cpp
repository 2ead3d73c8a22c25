// One NodesChanged announcing many robots, applied by an endpoint's
// registry: first as new robots, then the same list again (every robot is
// regrouped on every report). Robots each in a group of their own and all in
// one group are the two extremes of the group lookups.
#include "BenchFailure.h"
#include "PeerMessages.h"
#include "RovixDeviceManagerClientEndpoint.h"
#include "RovixGroup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

namespace {

using tovra::RovixDeviceManagerClientEndpoint;

struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

tovra::fb_message_ptr robotList(int robots, bool oneGroup)
{
    QVector<tovra::test::peer::Node> nodes;
    nodes.reserve(robots);
    const QUuid shared = QUuid::createUuid();
    for (int i = 0; i < robots; ++i) {
        tovra::test::peer::Node node;
        node.id = QUuid::createUuid();
        node.groupId = oneGroup ? shared : QUuid::createUuid();
        node.status = tovra::fb::NodeStatus_Ready;
        node.name = QStringLiteral("Rovix %1").arg(i);
        nodes.append(node);
    }
    const QByteArray payload = tovra::test::peer::payload(tovra::test::peer::nodesChanged(nodes));
    return tovra::fb_message_ptr::accept(std::vector<uint8_t>(payload.constBegin(), payload.constEnd()));
}

void ApplyRobotList(benchmark::State& state)
{
    const int robots = int(state.range(0));
    const bool oneGroup = state.range(1) != 0;
    const tovra::fb_message_ptr message = robotList(robots, oneGroup);
    if (!message) {
        rovix::bench::fail(state, "robot list rejected");
        return;
    }
    double firstSeconds = 0;
    double againSeconds = 0;
    for (auto _ : state) {
        std::shared_ptr<RovixDeviceManagerClientEndpoint> endpoint(
            new RovixDeviceManagerClientEndpoint(new QTcpSocket, QStringLiteral("bench")), DeleteLater());
        QElapsedTimer clock;
        clock.start();
        endpoint->handleIncommingMessage(message);
        const double first = clock.nsecsElapsed() / 1e9;
        clock.restart();
        endpoint->handleIncommingMessage(message);
        const double again = clock.nsecsElapsed() / 1e9;
        // Fails loudly rather than timing a list that was not applied.
        const auto sample = endpoint->node(
            tovra::uuidFromNodeId(message->message_as_NodesChanged()->nodes()->Get(robots - 1)->node_id()));
        if (!sample || sample->group()->nodes().size() != size_t(oneGroup ? robots : 1)) {
            rovix::bench::fail(state, "robot list not applied");
            return;
        }
        state.SetIterationTime(first + again);
        firstSeconds += first;
        againSeconds += again;
        // The robots and the endpoint hold each other until the connection
        // drops, which this one never made: they stay for the program's run.
    }
    state.counters["new_list_ms"] = 1000 * firstSeconds / double(state.iterations());
    state.counters["same_list_again_ms"] = 1000 * againSeconds / double(state.iterations());
}

BENCHMARK(ApplyRobotList)
    ->ArgNames({"robots", "one_group"})
    ->Args({10000, 0})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("rovix.dmclient.connection.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return rovix::bench::exitStatus();
}
