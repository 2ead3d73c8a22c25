/*
 * Runs the simulator program as a child process and talks to it through raw peers over its client
 * protocol. The tests check the handshake, locking the robot, loading and running a program,
 * firmware upgrade, dongle pairing, shutdown, the file-size limit on saved programs and the exit
 * code when the port is taken. Most tests share a fixture that starts one simulator with a fixed
 * robot id, and the last two start their own. Replies are read one by one with next(), so the
 * order in which the simulator sends them is part of what is checked.
 */
#include "SimulatorProcess.h"
#include "ClientMessages.h"
#include "NamedValues.h"
#include "PeerChecks.h"
#include "RawPeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tovra;

namespace {

// A fixed id passed by --robot, so the tests can address commands to the robot and compare the
// node id it reports.
const QUuid kRobot("{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}");

// Gives null for any other message type, a missing node list, or a list that holds zero or several
// nodes.
const fb::Node* onlyNode(const fb_message_ptr& message)
{
    if (message.type() != fb::AnyMessage_NodesChanged)
        return nullptr;
    const auto* nodes = message->message_as_NodesChanged()->nodes();
    return nodes && nodes->size() == 1 ? nodes->Get(0) : nullptr;
}

// Gives NodeStatus_Unset when the message does not carry exactly one node, so a test fails on the
// compared status and never dereferences null.
fb::NodeStatus nextStatus(RawPeer& peer)
{
    const fb_message_ptr message = peer.nextOf(fb::AnyMessage_NodesChanged);
    const fb::Node* node = onlyNode(message);
    return node ? node->status() : fb::NodeStatus_Unset;
}

class SimulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fails with a clear message, since start would otherwise try to run an empty program
        // name.
        ASSERT_FALSE(SimulatorProcess::program().isEmpty()) << "ROVIX_DEVICE_MANAGER_SIM is not set";
        // Not published by DNS-SD, since publish defaults to false, so these tests need no
        // responder.
        ASSERT_TRUE(simulator.start({"--robot", kRobot.toString()}));
    }

    SimulatorProcess simulator;
};

// Connecting, taking the robot, loading a program, running it and
// receiving the event its program would emit.
TEST_F(SimulatorTest, RoadOfOneRequest)
{
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()));
    // A handshake with an empty password; the reply's localhost_peer shows that the simulator sees
    // this peer as this computer.
    peer.send(messages::connectionHandshake(QByteArray()));

    const fb_message_ptr reply = peer.next();
    ASSERT_EQ(reply.type(), fb::AnyMessage_ConnectionHandshake);
    EXPECT_TRUE(reply->message_as_ConnectionHandshake()->localhost_peer());
    EXPECT_FALSE(uuidFromNodeId(reply->message_as_ConnectionHandshake()->uuid()).isNull());

    // After the handshake the node list comes first and the dongle list second; reading them with
    // next() makes another order fail.
    const fb_message_ptr nodes = peer.next();
    const fb::Node* node = onlyNode(nodes);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(uuidFromNodeId(node->node_id()), kRobot);
    EXPECT_FALSE(uuidFromNodeId(node->group_id()).isNull());
    EXPECT_EQ(node->status(), fb::NodeStatus_Available);
    EXPECT_EQ(node->type(), fb::NodeType_SimulatedRovix2);
    EXPECT_FALSE(toQString(node->name()).isEmpty());
    EXPECT_EQ(peer.next().type(), fb::AnyMessage_Rovix2WirelessDonglesChanged);

    // Each request gets its own id, so completedId and errorOf can tell which request an answer
    // belongs to.
    peer.send(messages::lockNode(11, kRobot));
    EXPECT_EQ(completedId(peer.next()), 11u);
    // Once locked, the robot turns from Available to Ready for the client that holds it.
    EXPECT_EQ(nextStatus(peer), fb::NodeStatus_Ready);

    peer.send(messages::watchNode(12, kRobot, fb::WatchFlags_Events | fb::WatchFlags_VMExecutionState));
    EXPECT_EQ(completedId(peer.next()), 12u);
    // Watching the execution state reports the current state at once.
    EXPECT_EQ(peer.next().type(), fb::AnyMessage_VMExecutionStateChanged);

    // LoadOnTarget is answered by a compilation success with the same request id and then a change
    // to Stopped.
    peer.send(messages::compileAndLoadCodeOnVM(13, kRobot, "onevent buttons\n  emit pair_run [0]\n",
                                               fb::ProgrammingLanguage_Velkor,
                                               fb::CompilationOptions_LoadOnTarget));
    const fb_message_ptr compiled = peer.next();
    ASSERT_EQ(compiled.type(), fb::AnyMessage_CompilationResultSuccess);
    EXPECT_EQ(compiled->message_as_CompilationResultSuccess()->request_id(), 13u);
    const fb_message_ptr loaded = peer.next();
    ASSERT_EQ(loaded.type(), fb::AnyMessage_VMExecutionStateChanged);
    EXPECT_EQ(loaded->message_as_VMExecutionStateChanged()->state(), fb::VMExecutionState_Stopped);

    peer.send(messages::setVMExecutionState(14, kRobot, fb::VMExecutionStateCommand_Run));
    EXPECT_EQ(completedId(peer.next()), 14u);
    // After Run is completed, the change to Running follows as its own message.
    const fb_message_ptr running = peer.next();
    ASSERT_EQ(running.type(), fb::AnyMessage_VMExecutionStateChanged);
    EXPECT_EQ(uuidFromNodeId(running->message_as_VMExecutionStateChanged()->node_id()), kRobot);
    EXPECT_EQ(running->message_as_VMExecutionStateChanged()->state(), fb::VMExecutionState_Running);

    // A console command of the simulator emits the event as the program would; the Events watch
    // forwards it as EventsEmitted carrying the value [2].
    simulator.process().write("emit pair_run 2\n");
    simulator.process().waitForBytesWritten(5000);
    const fb_message_ptr event = peer.next();
    ASSERT_EQ(event.type(), fb::AnyMessage_EventsEmitted);
    EXPECT_EQ(uuidFromNodeId(event->message_as_EventsEmitted()->node_id()), kRobot);
    const EventMap events = readEvents(event->message_as_EventsEmitted()->values());
    EXPECT_EQ(events.value("pair_run").toList(), QVariantList{2});
}

TEST_F(SimulatorTest, LockBelongsToOneClientUntilItLeaves)
{
    RawPeer owner;
    RawPeer other;
    ASSERT_TRUE(owner.connectTo(simulator.port()) && owner.handshake());
    ASSERT_TRUE(other.connectTo(simulator.port()) && other.handshake());

    owner.send(messages::lockNode(1, kRobot));
    EXPECT_EQ(completedId(owner.next()), 1u);
    // The other client sees the robot as Busy once the owner holds it.
    EXPECT_EQ(nextStatus(other), fb::NodeStatus_Busy);

    // Commands of another client are refused while the robot is locked.
    other.send(messages::lockNode(2, kRobot));
    EXPECT_EQ(errorOf(other.next(), 2), fb::ErrorType_NodeBusy);
    other.send(messages::setVMExecutionState(3, kRobot, fb::VMExecutionStateCommand_Run));
    EXPECT_EQ(errorOf(other.next(), 3), fb::ErrorType_NodeBusy);
    // A random id matches no node, so the error is UnknownNode and not NodeBusy.
    other.send(messages::lockNode(4, QUuid::createUuid()));
    EXPECT_EQ(errorOf(other.next(), 4), fb::ErrorType_UnknownNode);

    // Closing the owner's connection frees the robot: the other client sees Available and can then
    // lock it.
    owner.close();
    EXPECT_EQ(nextStatus(other), fb::NodeStatus_Available);
    other.send(messages::lockNode(5, kRobot));
    EXPECT_EQ(completedId(other.next()), 5u);
}

TEST_F(SimulatorTest, BadInputIsIgnoredAndTheConnectionGoesOn)
{
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()));
    // A command before the handshake gets no answer.
    peer.send(messages::lockNode(1, kRobot));
    // A frame that is no message is dropped.
    peer.sendRaw(QByteArray::fromHex("08000000") + QByteArray(8, '\xff'));
    // The handshake and the lock still succeed afterwards, so neither the early command nor the
    // bad frame ended the connection; id 2 shows that the answer belongs to this lock and not to
    // the early one.
    ASSERT_TRUE(peer.handshake());
    peer.send(messages::lockNode(2, kRobot));
    EXPECT_EQ(completedId(peer.next()), 2u);
}

// The robot restarts on its new firmware: it is reported gone, then back
// with the version that was available.
TEST_F(SimulatorTest, FirmwareUpgradeReportsProgressThenTheRobotRestartsOnTheNewVersion)
{
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()) && peer.handshake());
    peer.send(messages::lockNode(6, kRobot));
    EXPECT_EQ(completedId(peer.next()), 6u);
    EXPECT_EQ(nextStatus(peer), fb::NodeStatus_Ready);
    peer.send(messages::firmwareUpgradeRequest(7, kRobot));
    EXPECT_EQ(completedId(peer.next()), 7u);
    // The robot stays Busy while it upgrades.
    EXPECT_EQ(nextStatus(peer), fb::NodeStatus_Busy);

    // Starting below any real progress, each status must rise strictly until it reaches 1.0; a
    // message of another type ends the test.
    double last = -1;
    while (last < 1.0) {
        const fb_message_ptr status = peer.next();
        ASSERT_EQ(status.type(), fb::AnyMessage_FirmwareUpgradeStatus);
        const double progress = status->message_as_FirmwareUpgradeStatus()->progress();
        EXPECT_GT(progress, last);
        last = progress;
    }
    const fb_message_ptr restarting = peer.next();
    const fb::Node* gone = onlyNode(restarting);
    ASSERT_NE(gone, nullptr);
    // The restart is reported as Disconnected with the old version "14" before the robot comes
    // back on "15".
    EXPECT_EQ(gone->status(), fb::NodeStatus_Disconnected);
    EXPECT_EQ(toQString(gone->fw_version()), "14");

    const fb_message_ptr upgraded = peer.next();
    const fb::Node* node = onlyNode(upgraded);
    ASSERT_NE(node, nullptr);
    // Back without the lock it had before the restart.
    EXPECT_EQ(node->status(), fb::NodeStatus_Available);
    EXPECT_EQ(toQString(node->fw_version()), "15");
    EXPECT_EQ(toQString(node->latest_fw_version()), "15");
}

TEST_F(SimulatorTest, DonglePairingIsKept)
{
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()));
    peer.send(messages::connectionHandshake(QByteArray()));
    // The node list comes before the dongle list, so it is skipped; exactly one dongle is
    // expected, and its id is used for pairing.
    const fb_message_ptr list = peer.nextOf(fb::AnyMessage_Rovix2WirelessDonglesChanged);
    ASSERT_TRUE(list);
    const auto* dongles = list->message_as_Rovix2WirelessDonglesChanged()->dongles();
    ASSERT_TRUE(dongles && dongles->size() == 1);
    const QUuid dongle = uuidFromNodeId(dongles->Get(0)->uuid());

    // The response repeats the request id, the network id 0x1234 and channel 2, and the dongle
    // list that follows shows the network id kept.
    peer.send(messages::rovix2WirelessDonglePairingRequest(9, dongle, kRobot, 0x1234, 2));
    const fb_message_ptr response = peer.next();
    ASSERT_EQ(response.type(), fb::AnyMessage_Rovix2WirelessDonglePairingResponse);
    EXPECT_EQ(response->message_as_Rovix2WirelessDonglePairingResponse()->request_id(), 9u);
    EXPECT_EQ(response->message_as_Rovix2WirelessDonglePairingResponse()->network_id(), 0x1234);
    EXPECT_EQ(response->message_as_Rovix2WirelessDonglePairingResponse()->channel(), 2);
    const fb_message_ptr changed = peer.next();
    ASSERT_EQ(changed.type(), fb::AnyMessage_Rovix2WirelessDonglesChanged);
    EXPECT_EQ(changed->message_as_Rovix2WirelessDonglesChanged()->dongles()->Get(0)->network_id(), 0x1234);

    // A random dongle id is refused as UnknownNode.
    peer.send(messages::rovix2WirelessDonglePairingRequest(10, QUuid::createUuid(), kRobot, 1, 1));
    EXPECT_EQ(errorOf(peer.next(), 10), fb::ErrorType_UnknownNode);
}

TEST_F(SimulatorTest, LocalShutdownRequestEndsTheProgram)
{
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()) && peer.handshake());
    peer.send(messages::deviceManagerShutdownRequest(21));
    // The request is completed before the program ends, and the program then exits normally with
    // code 0 within 10 s.
    EXPECT_EQ(completedId(peer.next()), 21u);
    ASSERT_TRUE(simulator.process().waitForFinished(10000));
    EXPECT_EQ(simulator.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(simulator.process().exitCode(), 0);
}

// A program kept with --save-programs past the user's file-size limit: not
// kept, the one kept before stays as it was, and the simulator goes on.
TEST(SimulatorFileSizeLimit, ProgramPastItIsNotKeptAndTheSimulatorGoesOn)
{
    // The 10-byte small program fits under 64 bytes; the large one, 10 bytes repeated 64 times, is
    // 640 bytes and does not.
    constexpr int kFileSizeLimit = 64;
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    // The kept file is named after the robot id without braces, with ".txt".
    const QString kept = programs.filePath(kRobot.toString(QUuid::WithoutBraces) + ".txt");
    const auto contentOf = [&] {
        QFile file(kept);
        // A missing or unreadable file compares as "(unreadable)", so the failure shows it.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    SimulatorProcess simulator;
    // Only the simulator runs under prlimit, so the test itself can still write and read files
    // freely.
    simulator.runUnder({"prlimit", QStringLiteral("--fsize=%1").arg(kFileSizeLimit), "--"});
    ASSERT_TRUE(simulator.start({"--robot", kRobot.toString(), "--save-programs", programs.path()}));
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()) && peer.handshake());
    peer.send(messages::lockNode(1, kRobot));
    EXPECT_EQ(completedId(peer.nextOf(fb::AnyMessage_RequestCompleted)), 1u);
    peer.send(messages::watchNode(2, kRobot, fb::WatchFlags_VMExecutionState));
    EXPECT_EQ(completedId(peer.nextOf(fb::AnyMessage_RequestCompleted)), 2u);
    // The state reported at once when watching is taken here, so each wait in load sees only the
    // change caused by that load.
    ASSERT_EQ(peer.nextOf(fb::AnyMessage_VMExecutionStateChanged).type(),
              fb::AnyMessage_VMExecutionStateChanged);

    // Kept once the robot reports the program loaded.
    const auto load = [&](uint32_t requestId, const QByteArray& program) {
        peer.send(messages::compileAndLoadCodeOnVM(requestId, kRobot, program, fb::ProgrammingLanguage_Velkor,
                                                   fb::CompilationOptions_LoadOnTarget));
        // Gives whether a state change followed the load; the kept file is checked only after it.
        return peer.nextOf(fb::AnyMessage_VMExecutionStateChanged).type() ==
               fb::AnyMessage_VMExecutionStateChanged;
    };
    const QByteArray small = "var a = 1\n";
    ASSERT_TRUE(load(3, small));
    EXPECT_EQ(contentOf(), small);
    const QByteArray large = QByteArray("var b = 2\n").repeated(kFileSizeLimit);
    ASSERT_TRUE(load(4, large)) << "the simulator ended";
    // The earlier program stays as it was, and the directory holds no other file besides it.
    EXPECT_EQ(contentOf(), small);
    EXPECT_EQ(QDir(programs.path()).entryList(QDir::Files), QStringList{QFileInfo(kept).fileName()});

    const QByteArray other = "var c = 3\n";
    ASSERT_TRUE(load(5, other));
    // A later program within the limit is kept again, and the simulator still runs.
    EXPECT_EQ(contentOf(), other);
    EXPECT_EQ(simulator.process().state(), QProcess::Running);
}

TEST(SimulatorPort, TakenPortExitsWithCode37)
{
    QTcpServer holder;
    // Holds a port on LocalHost so that the simulator cannot listen on it.
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Started directly rather than through SimulatorProcess, whose start waits for a listening
    // line that never comes here.
    process.start(SimulatorProcess::program(),
                  {"--no-zeroconf", "--port", QString::number(holder.serverPort())});
    ASSERT_TRUE(process.waitForFinished(10000));
    // Code 37 is how the simulator reports that its port was taken.
    EXPECT_EQ(process.exitCode(), 37);
}

} // namespace
