#include "BasicRequestWatcher.h"
#include "RovixDeviceManagerClient.h"
#include "SimulatorProcess.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tovra;

namespace {

bool waitUntil(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 10000);
}

// "Load & Run" end to end against the simulator program: the code is
// loaded, its compilation result comes back, the robot is told to run and
// the event a row of the program fires reaches the robot object.
TEST(ClientWithSimulator, LoadRunAndReceiveTheEventOfARow)
{
    const QUuid robotId = QUuid::createUuid();
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({"--robot", robotId.toString()}))
        << SimulatorProcess::program().toStdString();

    RovixDeviceManagerClient client;
    client.connectToRemoteUrlEndpoint(QUrl(QStringLiteral("tcp://127.0.0.1:%1").arg(simulator.port())),
                                      QByteArray());
    ASSERT_TRUE(waitUntil([&] { return client.node(robotId) != nullptr; }));
    const std::shared_ptr<RovixNode> robot = client.node(robotId);
    ASSERT_NE(client.qml_localEndpoint(), nullptr) << "the simulator runs on this computer";

    ASSERT_TRUE(waitUntil([&, lock = robot->lock()] { return lock.isFinished(); }));
    ASSERT_TRUE(waitUntil([&] { return robot->status() == RovixNode::Ready; }));
    const Request watch = robot->setWatchEventsEnabled(true);
    ASSERT_TRUE(waitUntil([&] { return watch.isFinished(); }));
    ASSERT_TRUE(watch.success());

    QSignalSpy events(robot.get(), &RovixNode::events);
    QSignalSpy started(robot.get(), &RovixNode::vmExecutionStarted);
    const QByteArray code = "onevent buttons\n  emit pair_run([2])\n";
    // Every edit has already shown the program to other programs.
    const Request scratchpad = robot->setScratchPad(code);
    ASSERT_TRUE(waitUntil([&] { return scratchpad.isFinished(); }));
    EXPECT_TRUE(scratchpad.success());
    const CompilationRequest load = robot->load_velkor_code(code);
    BasicRequestWatcher<CompilationResult> watcher(load);
    Request run;
    bool runSent = false;
    QObject::connect(&watcher, &detail::RequestWatcherBase::finished, [&] {
        if (watcher.success()) {
            run = robot->run();
            runSent = true;
        }
    });
    ASSERT_TRUE(waitUntil([&] { return load.isFinished(); }));
    ASSERT_TRUE(load.success());
    EXPECT_TRUE(load.result().success());
    // The run is asked for once the watcher has seen the load end.
    ASSERT_TRUE(waitUntil([&] { return runSent && run.isFinished(); }));
    EXPECT_TRUE(run.success());

    simulator.process().write(("emit " + robotId.toString() + " pair_run 2\n").toUtf8());
    ASSERT_TRUE(waitUntil([&] { return events.count() > 0; }));
    const auto map = events.at(0).at(0).value<EventMap>();
    ASSERT_TRUE(map.contains("pair_run"));
    const QVariant row = map.value("pair_run");
    EXPECT_EQ(row.type() == QVariant::List ? row.toList().value(0).toInt() : row.toInt(), 2);
}

} // namespace
