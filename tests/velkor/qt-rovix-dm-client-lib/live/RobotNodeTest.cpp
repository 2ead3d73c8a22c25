// A robot's own rules: execution states, watch flags, renaming, firmware
// versions, group membership, and what each command puts on the wire.
#include "LiveFixture.h"
#include "Protocol.h"
#include "QtPrinters.h"
#include "SignalLog.h"

#include <QSignalSpy>

using namespace tovra;

namespace {

// kRobot and kOther are two robots on the fixture's one endpoint. kGroup is a separate id that is
// used only as a group.
const QUuid kRobot("{11111111-2222-4333-8444-555555555555}");
const QUuid kOther("{11111111-2222-4333-8444-666666666666}");
const QUuid kGroup("{99999999-2222-4333-8444-555555555555}");

using RobotNode = LiveFixture;

// Each case starts from a fresh robot that is already marked Running. The specific signal follows
// the generic state change. An unknown state value raises only the generic signal. An update that
// carries an error raises Stopped and Error but leaves the stored state at the Running set
// beforehand.
TEST_F(RobotNode, ExecutionStateUpdatesRaiseTheirSignals)
{
    // expected is the exact ordered list of log entries for the one update. stateAfter is what
    // vmExecutionState() must then return.
    struct Case
    {
        const char* what;
        fb::VMExecutionState state;
        uint32_t line;
        uint16_t error;
        QStringList expected;
        fb::VMExecutionState stateAfter;
    };
    const Case cases[] = {
        {"running",
         fb::VMExecutionState_Running,
         0,
         0,
         {"robot.vmExecutionStateChanged()", "robot.vmExecutionStarted()"},
         fb::VMExecutionState_Running},
        {"paused on a line",
         fb::VMExecutionState_Paused,
         12,
         0,
         {"robot.vmExecutionStateChanged()", "robot.vmExecutionPaused(12)"},
         fb::VMExecutionState_Paused},
        {"stopped",
         fb::VMExecutionState_Stopped,
         0,
         0,
         {"robot.vmExecutionStateChanged()", "robot.vmExecutionStopped()"},
         fb::VMExecutionState_Stopped},
        {"unknown state",
         fb::VMExecutionState(7),
         0,
         0,
         {"robot.vmExecutionStateChanged()"},
         fb::VMExecutionState(7)},
        // An error stops the program but leaves the stored state alone.
        {"error while running",
         fb::VMExecutionState_Paused,
         7,
         3,
         {"robot.vmExecutionStopped()", "robot.vmExecutionError(?,division by zero,7)"},
         fb::VMExecutionState_Running},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node per case keeps state and signals from an earlier case out of this one.
        auto robot = makeNode(kRobot);
        fb::VMExecutionStateChangedT running;
        running.state = fb::VMExecutionState_Running;
        // This primes the robot before the log exists, so the priming signals are not recorded and
        // the error case has a Running state to keep.
        robot->onExecutionStateChanged(running);

        // Only one SignalLog may exist at a time, so it is made inside the loop and destroyed at
        // the end of each case.
        SignalLog log;
        log.watch(robot.get(), "robot");
        // The log prints the error code as "?", so this spy is what checks the code's actual
        // value.
        QSignalSpy errors(robot.get(), &RovixNode::vmExecutionError);
        fb::VMExecutionStateChangedT update;
        update.state = c.state;
        update.line = c.line;
        // The cases use error 0 for no error. Only the last case sets 3.
        update.error = fb::VMExecutionError(c.error);
        update.error_msg = "division by zero";
        robot->onExecutionStateChanged(update);

        EXPECT_EQ(log.entries(), c.expected);
        EXPECT_EQ(robot->vmExecutionState(), c.stateAfter);
        // Only the error case has a nonzero code, so only it checks the spy.
        if (c.error) {
            ASSERT_EQ(errors.count(), 1);
            EXPECT_EQ(errors.at(0).at(0).value<fb::VMExecutionError>(), fb::VMExecutionError(c.error));
        }
    }
}

// Every setter sends a WatchNode with the full flag set, even when the flag was already on. From
// the expected list, events is 0x2, variables 0x1, execution state 0x4, shared variables 0x10 and
// event descriptions 0x8. So the third call repeats 0x3, and switching events then variables off
// takes 0x1f to 0x1d and then 0x1c.
TEST_F(RobotNode, WatchFlagsGoOutAsTheWholeSetOnEveryCall)
{
    auto robot = makeNode(kRobot);
    robot->setWatchEventsEnabled(true);
    robot->setWatchVariablesEnabled(true);
    robot->setWatchEventsEnabled(true);
    robot->setWatchVMExecutionStateEnabled(true);
    robot->setWatchSharedVariablesEnabled(true);
    robot->setWatchEventsDescriptionEnabled(true);
    robot->setWatchEventsEnabled(false);
    robot->setWatchVariablesEnabled(false);

    std::vector<uint32_t> flags;
    // All eight messages must be WatchNode commands addressed to this robot, in call order.
    for (const fb::Message* message : sent(8)) {
        const auto* watch = message->message_as_WatchNode();
        ASSERT_NE(watch, nullptr);
        EXPECT_EQ(uuidFromNodeId(watch->node_id()), kRobot);
        flags.push_back(uint32_t(watch->flags()));
    }
    EXPECT_EQ(flags, (std::vector<uint32_t>{0x2, 0x3, 0x3, 0x7, 0x17, 0x1f, 0x1d, 0x1c}));
}

// A rename to the current name makes no request and sends nothing. A rename to a new name emits
// nameChanged at once, but name() keeps the old value. Only setName, as when the manager answers,
// changes what name() returns.
TEST_F(RobotNode, RenamingAsksTheManagerAndKeepsTheNameUntilItAnswers)
{
    auto robot = makeNode(kRobot, "Y");
    QSignalSpy renamed(robot.get(), &RovixNode::nameChanged);

    const Request same = robot->rename("Y");
    // A null data() means no request was created.
    EXPECT_EQ(same.data(), nullptr);
    EXPECT_EQ(renamed.count(), 0);

    const Request request = robot->rename("X");
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(robot->name(), "Y");
    // The first message on the wire is the second rename.
    ASSERT_EQ(sent(1).size(), 1u);
    const auto* rename = lastSent<fb::RenameNode>(1);
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(QString::fromStdString(rename->new_name()->str()), "X");
    // The wire request id equals the returned Request's id, so an answer carrying that id can be
    // matched to it.
    EXPECT_EQ(rename->request_id(), request.id());

    // Writing the property from QML is the same command.
    robot->setProperty("name", "Z");
    // "Y" is still the stored name, so this write makes no command.
    robot->setProperty("name", "Y");
    // Two messages in all, "X" then "Z", confirm that the "Y" write sent nothing.
    const auto all = sent(2);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->message_as_RenameNode()->new_name()->str(), "Z");

    robot->setName("X");
    EXPECT_EQ(robot->name(), "X");
    // The three counted emissions include the one from rename("X").
    EXPECT_EQ(renamed.count(), 3);
}

// Each command must add exactly one frame of the expected type. A per-case check then inspects
// that frame's payload.
TEST_F(RobotNode, CommandsSendOneMessageEach)
{
    auto robot = makeNode(kRobot);
    struct Case
    {
        const char* what;
        std::function<void()> call;
        fb::AnyMessage type;
        std::function<void(const fb::Message*)> check;
    };
    // This builds a checker for the SetVMExecutionState command field, bound to the expected
    // command value.
    const auto command = [](fb::VMExecutionStateCommand expected) {
        return [expected](const fb::Message* m) {
            EXPECT_EQ(m->message_as_SetVMExecutionState()->command(), expected);
        };
    };
    // compile and load both send CompileAndLoadCodeOnVM with Velkor and the program text. They
    // differ only in the options, NoOption versus LoadOnTarget.
    const auto compile = [](fb::CompilationOptions options) {
        return [options](const fb::Message* m) {
            const auto* c = m->message_as_CompileAndLoadCodeOnVM();
            EXPECT_EQ(c->options(), options);
            EXPECT_EQ(c->language(), fb::ProgrammingLanguage_Velkor);
            EXPECT_EQ(c->program()->str(), "var x");
        };
    };
    // This is for commands whose frame type is the only thing checked.
    const auto nothingMore = [](const fb::Message*) {};
    const Case cases[] = {
        {"stop", [&] { robot->stop(); }, fb::AnyMessage_SetVMExecutionState,
         command(fb::VMExecutionStateCommand_Stop)},
        {"run", [&] { robot->run(); }, fb::AnyMessage_SetVMExecutionState,
         command(fb::VMExecutionStateCommand_Run)},
        {"pause", [&] { robot->pause(); }, fb::AnyMessage_SetVMExecutionState,
         command(fb::VMExecutionStateCommand_Pause)},
        {"reboot", [&] { robot->reboot(); }, fb::AnyMessage_SetVMExecutionState,
         command(fb::VMExecutionStateCommand_Reboot)},
        {"step", [&] { robot->step(); }, fb::AnyMessage_SetVMExecutionState,
         command(fb::VMExecutionStateCommand_Step)},
        {"step to next line", [&] { robot->stepToNextLine(); }, fb::AnyMessage_SetVMExecutionState,
         command(fb::VMExecutionStateCommand_StepToNextLine)},
        {"write to memory", [&] { robot->writeProgramToDeviceMemory(); }, fb::AnyMessage_SetVMExecutionState,
         command(fb::VMExecutionStateCommand_WriteProgramToDeviceMemory)},
        {"compile", [&] { robot->compile_velkor_code("var x"); }, fb::AnyMessage_CompileAndLoadCodeOnVM,
         compile(fb::CompilationOptions_NoOption)},
        {"load", [&] { robot->load_velkor_code("var x"); }, fb::AnyMessage_CompileAndLoadCodeOnVM,
         compile(fb::CompilationOptions_LoadOnTarget)},
        {"save", [&] { robot->save_velkor_code("var x"); }, fb::AnyMessage_CompileAndSave,
         [](const fb::Message* m) {
             // save uses its own message type but the same LoadOnTarget option as load.
             EXPECT_EQ(m->message_as_CompileAndSave()->options(), fb::CompilationOptions_LoadOnTarget);
         }},
        {"lock", [&] { robot->lock(); }, fb::AnyMessage_LockNode, nothingMore},
        {"unlock", [&] { robot->unlock(); }, fb::AnyMessage_UnlockNode, nothingMore},
        {"breakpoints",
         [&] {
             // The breakpoint lines must arrive in the order given, 3 then 9.
             robot->setBreakPoints({3, 9});
         },
         fb::AnyMessage_SetBreakpoints,
         [](const fb::Message* m) {
             const auto* b = m->message_as_SetBreakpoints()->breakpoints();
             ASSERT_EQ(b->size(), 2u);
             EXPECT_EQ(b->Get(0)->line(), 3u);
             EXPECT_EQ(b->Get(1)->line(), 9u);
         }},
        {"description", [&] { robot->fetchVelkorVMDescription(); },
         fb::AnyMessage_RequestNodeVelkorVMDescription, nothingMore},
        {"variables",
         [&] {
             robot->setVariables({{"speed", RovixVariable(4)}});
         },
         fb::AnyMessage_SetVariables,
         [](const fb::Message* m) {
             const auto* v = m->message_as_SetVariables();
             // Plain variables address the robot itself, unlike setGroupVariables, which addresses
             // its group.
             EXPECT_EQ(uuidFromNodeId(v->node_id()), kRobot);
             ASSERT_EQ(v->values()->size(), 1u);
             EXPECT_EQ(v->values()->Get(0)->name()->str(), "speed");
         }},
        {"event", [&] { robot->emitEvent("pair_run", 3); }, fb::AnyMessage_SendEvents,
         [](const fb::Message* m) {
             const auto* e = m->message_as_SendEvents()->values();
             ASSERT_EQ(e->size(), 1u);
             EXPECT_EQ(e->Get(0)->name()->str(), "pair_run");
         }},
        {"scratchpad", [&] { robot->setScratchPad("onevent go"); }, fb::AnyMessage_ScratchpadUpdate,
         [](const fb::Message* m) {
             const auto* s = m->message_as_ScratchpadUpdate();
             EXPECT_EQ(uuidFromNodeId(s->scratchpad_id()), kRobot);
             EXPECT_EQ(s->text()->str(), "onevent go");
             EXPECT_EQ(s->language(), fb::ProgrammingLanguage_Velkor);
         }},
        {"firmware", [&] { robot->upgradeFirmware(); }, fb::AnyMessage_FirmwareUpgradeRequest, nothingMore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This counts frames already on the peer, so sent(before + 1) must show exactly one new
        // message, the last one.
        const size_t before = peer.frames().size();
        c.call();
        const auto all = sent(before + 1);
        ASSERT_EQ(all.size(), before + 1);
        ASSERT_EQ(all.back()->message_type(), c.type);
        c.check(all.back());
    }
}

// Without a group, each group command still returns a request. The request is unfinished on
// return, ends later with UnknownNode, and no frame is sent.
TEST_F(RobotNode, GroupCommandsWithoutAGroupEndWithAnError)
{
    auto robot = makeNode(kRobot);
    const Request requests[] = {
        robot->setGroupVariables({{"x", RovixVariable(1)}}),
        robot->addEvent({"pair_run", 1}),
        robot->removeEvent("pair_run"),
    };
    // The watchers and spies are QObjects, which cannot be copied or moved, so they are held by
    // pointer and survive the vector growing.
    std::vector<std::unique_ptr<RequestWatcher>> watchers;
    std::vector<std::unique_ptr<QSignalSpy>> finished;
    for (const Request& request : requests) {
        ASSERT_NE(request.data(), nullptr);
        // It ends from the event loop, like an answer would, so a watcher
        // set up after the call still sees it end.
        EXPECT_FALSE(request.isFinished());
        watchers.push_back(std::make_unique<RequestWatcher>(request));
        finished.push_back(std::make_unique<QSignalSpy>(watchers.back().get(), &RequestWatcher::finished));
    }
    for (size_t i = 0; i < watchers.size(); ++i) {
        // A count of 1 covers a request that already ended while an earlier wait ran the loop.
        // Otherwise this waits up to one second.
        EXPECT_TRUE(finished[i]->count() == 1 || finished[i]->wait(1000));
        EXPECT_FALSE(requests[i].success());
        // UnknownNode is reported because there is no group to address.
        EXPECT_EQ(requests[i].error().error(), Error::UnknownNode);
    }
    // No frame reached the peer for any of the three commands.
    EXPECT_TRUE(sent(0).empty());
}

TEST_F(RobotNode, GroupCommandsGoToTheGroup)
{
    auto robot = makeNode(kRobot);
    auto group = makeGroup(kGroup);
    join(robot, group);

    // After join, group variables go out as SetVariables addressed to the group id, not the robot.
    robot->setGroupVariables({{"limit", RovixVariable(10)}});
    const auto* variables = lastSent<fb::SetVariables>(1);
    ASSERT_NE(variables, nullptr);
    EXPECT_EQ(uuidFromNodeId(variables->node_id()), kGroup);

    // addEvent also updates the group's own description list at once, then sends RegisterEvents to
    // the group. That is the second message, hence the count of 2.
    robot->addEvent({"pair_run", 1});
    EXPECT_EQ(group->eventsDescriptions(), (QVector<EventDescription>{{"pair_run", 1}}));
    const auto* events = lastSent<fb::RegisterEvents>(2);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(uuidFromNodeId(events->node_id()), kGroup);
}

// isInGroup is true with no group, false when the robot is alone in its group, true once a second
// robot joins, and false again when that robot is destroyed.
TEST_F(RobotNode, MembershipCountsOnlyLiveRobots)
{
    auto robot = makeNode(kRobot);
    // Without a group a robot counts as grouped; alone in one it does not.
    EXPECT_TRUE(robot->isInGroup());
    // A robot without a group has a null group id.
    EXPECT_TRUE(robot->group_id().isNull());

    auto group = makeGroup(kGroup);
    join(robot, group);
    EXPECT_FALSE(robot->isInGroup());
    EXPECT_EQ(robot->group_id(), kGroup);
    EXPECT_EQ(robot->property("group_id").toUuid(), kGroup);

    QSignalSpy changed(robot.get(), &RovixNode::groupChanged);
    auto other = makeNode(kOther);
    join(other, group);
    // The group raised groupChanged on this robot once when the other robot joined.
    EXPECT_EQ(changed.count(), 1); // the group told its robots
    EXPECT_TRUE(robot->isInGroup());

    // Destroying the other robot is enough for the group to stop counting it.
    other.reset();
    EXPECT_FALSE(robot->isInGroup());
}

// Status and capability setters signal only on a real change, each followed by modified().
// setGroup signals groupChanged and modified() on every call, even for the same group twice or for
// nullptr.
TEST_F(RobotNode, SettersSignalOnlyChangesButRegroupingAlwaysSignals)
{
    auto robot = makeNode(kRobot, "R");
    auto group = makeGroup(kGroup);
    SignalLog log;
    log.watch(robot.get(), "robot");

    robot->setName("R");
    // No signal here shows a new node already starts Disconnected with no capabilities.
    robot->setStatus(RovixNode::Disconnected);
    robot->setCapabilities({});
    EXPECT_TRUE(log.entries().isEmpty());

    robot->setStatus(RovixNode::Ready);
    robot->setCapabilities(RovixNode::Rename | RovixNode::FirmwareUpgrade);
    robot->setGroup(group);
    robot->setGroup(group);
    // After leaving, the group no longer relays its changes to this robot, as the check below
    // shows.
    robot->setGroup(nullptr);
    EXPECT_EQ(log.entries(), (QStringList{"robot.statusChanged()", "robot.modified()",
                                          "robot.capabilitiesChanged()", "robot.modified()",
                                          "robot.groupChanged()", "robot.modified()", "robot.groupChanged()",
                                          "robot.modified()", "robot.groupChanged()", "robot.modified()"}));

    // A group the robot left no longer speaks for it.
    log.clear();
    group->addNode(makeNode(kOther));
    EXPECT_TRUE(log.entries().isEmpty());
}

// Each value is read by property name through the meta-object system, as QML would. Rovix2 is the
// type makeNode gives, and endpoint is the fixture's endpoint.
TEST_F(RobotNode, ReadsItsStateThroughProperties)
{
    auto robot = makeNode(kRobot, "Thymio");
    robot->setStatus(RovixNode::Busy);
    robot->setCapabilities(RovixNode::Rename);
    robot->setFirmwareVersions("1.2", "1.3");
    EXPECT_EQ(robot->property("id").toUuid(), kRobot);
    EXPECT_EQ(robot->property("name").toString(), "Thymio");
    EXPECT_EQ(robot->property("status").toInt(), int(RovixNode::Busy));
    EXPECT_EQ(robot->property("type").toInt(), int(RovixNode::Rovix2));
    EXPECT_EQ(robot->property("capabilities").toInt(), int(RovixNode::Rename));
    EXPECT_EQ(robot->property("fwVersion").toString(), "1.2");
    EXPECT_EQ(robot->property("fwVersionAvailable").toString(), "1.3");
    EXPECT_EQ(robot->property("endpoint").value<QObject*>(), endpoint.get());
}

// An update is offered only on a node of a localhost endpoint and only when the available version
// is higher compared part by part as numbers. For example, 1.10 beats 1.2, 14.0 equals 14, and an
// empty pair offers nothing. A node of the remote endpoint never offers one.
TEST_F(RobotNode, FirmwareUpdatesAreOfferedOnlyByALocalManager)
{
    // The true argument makes this endpoint a localhost peer, which the next assert confirms.
    const auto local = connectEndpoint(true);
    ASSERT_TRUE(local);
    ASSERT_TRUE(local->isLocalhostPeer());
    struct Case
    {
        const char* current;
        const char* available;
        bool localUpdate;
    };
    const Case cases[] = {
        {"1.2", "1.10", true},
        {"14", "14.1", true},
        // The same version written two ways is no update.
        {"14", "14.0", false},
        {"14.0", "14", false},
        {"2.0", "1.9", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " -> " + c.available);
        // Both nodes share the robot id but belong to different endpoints.
        auto onLocal = makeShared<RovixNode>(local, kRobot, "R", RovixNode::Rovix2);
        auto onRemote = makeNode(kRobot);
        onLocal->setFirmwareVersions(c.current, c.available);
        onRemote->setFirmwareVersions(c.current, c.available);
        EXPECT_EQ(onLocal->hasAvailableFirmwareUpdate(), c.localUpdate);
        EXPECT_EQ(onLocal->property("hasAvailableFirmwareUpdate").toBool(), c.localUpdate);
        EXPECT_FALSE(onRemote->hasAvailableFirmwareUpdate());
    }
    // The peer now talks to the local one; it is the one to close.
    endpoint = local;
}

// Both robots end Disconnected with one statusChanged each. The idle robot was already
// Disconnected, so the signal fires even without a change.
TEST_F(RobotNode, LosingTheConnectionAlwaysReportsDisconnected)
{
    auto ready = makeNode(kRobot);
    auto idle = makeNode(kOther);
    ready->setStatus(RovixNode::Ready);
    QSignalSpy readyStatus(ready.get(), &RovixNode::statusChanged);
    QSignalSpy idleStatus(idle.get(), &RovixNode::statusChanged);

    // The robots keep their endpoint alive after the program let go of it.
    peer.close();
    // This drops only the fixture's reference; the nodes still hold the endpoint.
    endpoint.reset();
    // waitUntil runs the event loop until both spies have seen their one signal.
    EXPECT_TRUE(waitUntil([&] { return readyStatus.count() == 1 && idleStatus.count() == 1; }));
    EXPECT_EQ(ready->status(), RovixNode::Disconnected);
    EXPECT_EQ(idle->status(), RovixNode::Disconnected);

    // A command sent on the lost connection still gets its end: it is
    // canceled, as no answer can come, rather than left waiting for ever.
    // Whatever the loss left queued has run by then.
    QCoreApplication::sendPostedEvents();
    // The connection is gone, yet a request still comes back.
    const Request late = ready->stop();
    ASSERT_NE(late.data(), nullptr);
    // The request is not finished yet, so a watcher attached now can still see it end.
    EXPECT_FALSE(late.isFinished()) << "ends from the event loop, once the caller can watch it";
    EXPECT_TRUE(waitUntil([&] { return late.isFinished(); }));
    // With no answer possible, the request ends as canceled rather than failed by an error.
    EXPECT_TRUE(late.isCanceled());
    EXPECT_FALSE(late.success());
}

} // namespace
