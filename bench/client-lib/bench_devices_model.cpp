// One robot list of many robots, sent by a device manager over TCP, until
// the devices model shows every robot: the road from the wire to the
// launcher's grid. QAbstractItemModelTester checks the model's view of it
// throughout (it walks the rows on every change it is told of); without it
// the model's own cost shows.
#include "BenchFailure.h"
#include "CheckedDevicesModel.h"
#include "DeviceManagerPeer.h"
#include "FakeZeroConfBackend.h"
#include "RovixDeviceManagerClient.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace tovra;

void RobotListIntoModel(benchmark::State& state)
{
    const int robots = int(state.range(0));
    const bool checked = state.range(1) != 0;
    QVector<test::peer::Node> nodes;
    nodes.reserve(robots);
    for (int i = 0; i < robots; ++i) {
        test::peer::Node node;
        node.id = QUuid::createUuid();
        node.groupId = QUuid::createUuid();
        node.status = fb::NodeStatus_Ready;
        node.name = QStringLiteral("Rovix %1").arg(i);
        nodes.append(node);
    }
    const auto list = test::peer::nodesChanged(nodes);

    for (auto _ : state) {
        auto client = std::make_unique<RovixDeviceManagerClient>();
        test::CheckedDevicesModel model(*client);
        std::unique_ptr<QAbstractItemModelTester> tester;
        if (checked)
            tester = std::make_unique<QAbstractItemModelTester>(
                &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        test::DeviceManagerPeer peer;
        const QUuid id = QUuid::createUuid();
        test::peer::Handshake reply;
        reply.uuid = id;
        peer.setHandshakeReply(reply);
        if (!peer.listen()) {
            rovix::bench::fail(state, "no peer");
            return;
        }
        client->connectToRemoteEndpoint(QStringLiteral("127.0.0.1"), peer.port(), QByteArray());
        if (!peer.waitUntil([&] { return client->hasEndpoint(id); })) {
            rovix::bench::fail(state, "no connection");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        peer.sendMessage(list);
        if (!peer.waitUntil([&] { return model.rowCount() == robots; }, 600000)) {
            rovix::bench::fail(state, "the model never showed every robot");
            return;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        tester.reset();
    }
}

BENCHMARK(RobotListIntoModel)
    ->ArgNames({"robots", "tester"})
    ->Args({8000, 0})
    ->Args({8000, 1})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(
        QStringLiteral("rovix.dmclient.connection.debug=false\nzeroconf.debug=false"));
    FakeZeroConfBackend::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return rovix::bench::exitStatus();
}
