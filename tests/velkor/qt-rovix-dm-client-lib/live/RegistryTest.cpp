// The endpoint's registry of robots and groups, fed by a device manager's
// reports, and the routing of variables, events and states to them.
#include "LiveFixture.h"
#include "PeerMessages.h"
#include "QtPrinters.h"
#include "SignalLog.h"

#include <QSignalSpy>

using namespace tovra;
namespace peer = tovra::test::peer;

namespace {

const QUuid kA("{aaaaaaaa-0000-4000-8000-000000000001}");
const QUuid kB("{bbbbbbbb-0000-4000-8000-000000000002}");
const QUuid kG1("{11111111-0000-4000-8000-000000000001}");
const QUuid kG2("{22222222-0000-4000-8000-000000000002}");

// Only robots are passed here; A and B are labeled by id, and any other robot gets "robot?".
QString labelOfRobot(const QObject* object)
{
    const auto* robot = static_cast<const RovixNode*>(object);
    if (robot->uuid() == kA)
        return QStringLiteral("A");
    if (robot->uuid() == kB)
        return QStringLiteral("B");
    return QStringLiteral("robot?");
}

// Logs the endpoint's and every robot's signals, robots by letter; leaves
// out the pings that mark the end of each report.
void watchRegistry(SignalLog& log, const RovixDeviceManagerClientEndpoint* endpoint)
{
    // Routes endpoint signals under "endpoint", drops the per-report onMessage pings, labels robot
    // signals by letter, and prints shared robot arguments as letters too, as in
    // "endpoint.nodeAdded(A)".
    log.watch(endpoint, "endpoint");
    log.ignore("onMessage");
    log.watchAll(RovixNode::staticMetaObject, labelOfRobot);
    log.showArguments(qMetaTypeId<std::shared_ptr<RovixNode>>(), [](const void* arg) {
        return labelOfRobot(static_cast<const std::shared_ptr<RovixNode>*>(arg)->get());
    });
}

// Type and firmware are left at their defaults; name defaults to "Alpha" and capabilities to 0.
peer::Node robot(const QUuid& id, const QUuid& group, fb::NodeStatus status, const QString& name = "Alpha",
                 uint64_t capabilities = 0)
{
    peer::Node node;
    node.id = id;
    node.groupId = group;
    node.status = status;
    node.name = name;
    node.capabilities = capabilities;
    return node;
}

// Takes the node by value, so a shared base such as readyA stays unchanged for the other cases.
peer::Node withFirmware(peer::Node node, const QString& current, const QString& available)
{
    node.fwVersion = current;
    node.latestFwVersion = available;
    return node;
}

using Registry = LiveFixture;

// The registry regroups a robot on every report of it: setGroup tells the
// robot at once, and its group tells its robots once after the whole list.
const QStringList kRegrouped = {"A.groupChanged()", "A.modified()"};
const QStringList kGroupTold = {"A.groupChanged()", "A.modified()"};

// Each case checks the exact order of signals a single robot list raises, between nodeUpdatesBegin
// and nodeUpdatesEnd.
TEST_F(Registry, RobotListsRaiseTheirSignalsInOrder)
{
    struct Case
    {
        const char* what;
        // Sent before the log starts, so they set the robot's earlier state without their signals
        // being counted.
        QVector<QVector<peer::Node>> before; // reports sent before logging
        QVector<peer::Node> report;
        QStringList expected;
    };
    const peer::Node readyA = robot(kA, kG1, fb::NodeStatus_Ready);
    // Notable orders: a robot disconnected in its first report is added and removed within one
    // list, and two entries for one new robot act as an add followed by a modification.
    const Case cases[] = {
        {"a new robot",
         {},
         {readyA},
         QStringList{"A.statusChanged()", "A.modified()"} + kRegrouped +
             QStringList{"endpoint.nodeAdded(A)", "endpoint.nodesChanged()"} + kGroupTold},
        {"the same report again",
         {{readyA}},
         {readyA},
         kRegrouped + QStringList{"endpoint.nodeModified(A)"} + kGroupTold},
        {"renamed, with unknown capability bits",
         {{readyA}},
         {robot(kA, kG1, fb::NodeStatus_Ready, "Beta", 0xff)},
         QStringList{"A.nameChanged()", "A.modified()", "A.capabilitiesChanged()", "A.modified()"} +
             kRegrouped + QStringList{"endpoint.nodeModified(A)"} + kGroupTold},
        {"status change",
         {{readyA}},
         {robot(kA, kG1, fb::NodeStatus_Busy)},
         QStringList{"A.statusChanged()", "A.modified()"} + kRegrouped +
             QStringList{"endpoint.nodeModified(A)"} + kGroupTold},
        // The old group no longer speaks to it when it tells its robots.
        {"moved to another group",
         {{readyA}},
         {robot(kA, kG2, fb::NodeStatus_Ready)},
         kRegrouped + QStringList{"endpoint.nodeModified(A)"} + kGroupTold},
        {"reported disconnected",
         {{readyA}},
         {robot(kA, kG1, fb::NodeStatus_Disconnected)},
         QStringList{"A.statusChanged()", "A.modified()"} + kRegrouped +
             QStringList{"endpoint.nodeModified(A)", "A.groupChanged()", "A.modified()",
                         "endpoint.nodeRemoved(A)", "endpoint.nodesChanged()"}},
        {"disconnected in its first report",
         {},
         {robot(kB, kG1, fb::NodeStatus_Disconnected)},
         {"B.groupChanged()", "B.modified()", "endpoint.nodeAdded(B)", "endpoint.nodesChanged()",
          "B.groupChanged()", "B.modified()", "endpoint.nodeRemoved(B)", "endpoint.nodesChanged()"}},
        {"two entries for one new robot",
         {},
         {readyA, readyA},
         QStringList{"A.statusChanged()", "A.modified()", "A.groupChanged()", "A.modified()",
                     "endpoint.nodeAdded(A)", "endpoint.nodesChanged()"} +
             kRegrouped + QStringList{"endpoint.nodeModified(A)"} + kGroupTold},
        {"an entry without a robot id", {}, {robot(QUuid(), kG1, fb::NodeStatus_Ready)}, {}},
        // Bindings on the versions must hear of them after they are set.
        {"new firmware versions",
         {{readyA}},
         {withFirmware(readyA, "14", "15")},
         kRegrouped + QStringList{"A.modified()", "endpoint.nodeModified(A)"} + kGroupTold},
    };
    // Every case gets a fresh connection, so robots from one case do not leak into the next and "a
    // new robot" is really new.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disconnectEndpoint();
        endpoint = connectEndpoint(false);
        ASSERT_TRUE(endpoint);
        for (const auto& earlier : c.before)
            report(peer::nodesChanged(earlier));
        SignalLog log;
        watchRegistry(log, endpoint.get());
        report(peer::nodesChanged(c.report));
        // Every list is framed, so that listeners may hold their work for it.
        EXPECT_EQ(log.entries(), QStringList{"endpoint.nodeUpdatesBegin()"} + c.expected +
                                     QStringList{"endpoint.nodeUpdatesEnd()"});
    }
}

TEST_F(Registry, KeepsTheReportedStateOfEachRobot)
{
    // The capability mask read back below keeps only the Rename and FirmwareUpgrade flags out of
    // the reported bits.
    peer::Node a = robot(kA, kG1, fb::NodeStatus_Available, "Alpha", 0xfd);
    a.type = fb::NodeType_Rovix2Wireless;
    a.fwVersion = "14";
    a.latestFwVersion = "15";
    report(peer::nodesChanged({a, robot(kB, kG1, fb::NodeStatus_Ready, "Bravo")}));

    const auto alpha = endpoint->node(kA);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->name(), "Alpha");
    EXPECT_EQ(alpha->status(), RovixNode::Available);
    EXPECT_EQ(alpha->type(), RovixNode::Rovix2Wireless);
    EXPECT_EQ(alpha->capabilities(), RovixNode::Rename | RovixNode::FirmwareUpgrade);
    EXPECT_EQ(alpha->fwVersion(), "14");
    EXPECT_EQ(alpha->fwVersionAvailable(), "15");
    EXPECT_EQ(alpha->group_id(), kG1);
    // Both robots report G1 and resolve to one group object, which group_from_id also returns when
    // given a robot's id.
    EXPECT_EQ(alpha->group(), endpoint->node(kB)->group());
    EXPECT_TRUE(alpha->isInGroup());
    EXPECT_EQ(endpoint->group_from_id(kB), alpha->group());
    EXPECT_EQ(endpoint->nodes(kG1).size(), 2u);

    // The type is set once; a later report does not change it.
    a.type = fb::NodeType_DummyNode;
    report(peer::nodesChanged({a}));
    EXPECT_EQ(alpha->type(), RovixNode::Rovix2Wireless);

    // The QML list holds the robots in id order and nothing beyond.
    QQmlListProperty<RovixNode> list = endpoint->qmlNodes();
    // Two robots were reported, so index 2 and index -1 are both out of range and return nullptr
    // rather than failing.
    ASSERT_EQ(list.count(&list), 2);
    EXPECT_EQ(list.at(&list, 0), alpha.get());
    EXPECT_EQ(list.at(&list, 2), nullptr);
    EXPECT_EQ(list.at(&list, -1), nullptr);
}

TEST_F(Registry, RoutesVariablesAndEventsByRobotOrGroup)
{
    report(peer::nodesChanged({robot(kA, kG1, fb::NodeStatus_Ready), robot(kB, kG1, fb::NodeStatus_Ready)}));
    const auto a = endpoint->node(kA);
    const auto b = endpoint->node(kB);
    QSignalSpy aVariables(a.get(), &RovixNode::variablesChanged);
    QSignalSpy bVariables(b.get(), &RovixNode::variablesChanged);
    QSignalSpy aShared(a.get(), &RovixNode::groupVariablesChanged);
    QSignalSpy bShared(b.get(), &RovixNode::groupVariablesChanged);
    QSignalSpy aEvents(a.get(), &RovixNode::events);
    QSignalSpy bEvents(b.get(), &RovixNode::events);
    QSignalSpy bTable(b.get(), &RovixNode::eventsTableChanged);

    // Group variables go to every robot of G1 through groupVariablesChanged, and the millisecond
    // timestamp comes back as the second argument.
    report(peer::variablesChanged(kG1, {{"limit", RovixVariable(5)}}, 1700000000000));
    EXPECT_EQ(aShared.count(), 1);
    EXPECT_EQ(bShared.count(), 1);
    EXPECT_EQ(aVariables.count() + bVariables.count(), 0);
    EXPECT_EQ(a->group()->sharedVariables().value("limit").value(), QVariant(qint64(5)));
    EXPECT_EQ(aShared.at(0).at(1).toDateTime(), QDateTime::fromMSecsSinceEpoch(1700000000000));

    const QDateTime before = QDateTime::currentDateTime();
    report(peer::variablesChanged(kA, {{"speed", RovixVariable(3)}}));
    ASSERT_EQ(aVariables.count(), 1);
    EXPECT_EQ(bVariables.count(), 0);
    EXPECT_EQ(aShared.count(), 1);
    EXPECT_EQ(aVariables.at(0).at(0).value<VariableMap>().value("speed").value(), QVariant(qint64(3)));
    // A timestamp of 0 stands for the time of arrival.
    EXPECT_GE(aVariables.at(0).at(1).toDateTime(), before);

    // Events go only to the addressed robot, and integer values come back as qint64 inside the
    // list.
    report(peer::eventsEmitted(kB, {{"pair_run", QVariantList{2}}}, 1700000000500));
    EXPECT_EQ(aEvents.count(), 0);
    ASSERT_EQ(bEvents.count(), 1);
    EXPECT_EQ(bEvents.at(0).at(0).toMap().value("pair_run"), QVariant(QVariantList{qint64(2)}));

    // A robot's id stands for its group's events table.
    report(peer::eventsDescriptionsChanged(kA, {{"pair_run", 1}, {"", 3}, {"debug_log", 14}}));
    ASSERT_EQ(bTable.count(), 1);
    EXPECT_EQ(a->group()->eventsDescriptions(),
              (QVector<EventDescription>{{"pair_run", 1}, {"debug_log", 14}}));

    // Reports for robots or groups nobody announced change nothing.
    const QUuid stranger = QUuid::createUuid();
    report(peer::variablesChanged(stranger, {{"x", RovixVariable(1)}}));
    report(peer::eventsEmitted(stranger, {{"x", 1}}));
    report(peer::eventsDescriptionsChanged(stranger, {{"x", 1}}));
    report(peer::vmExecutionStateChanged(stranger, fb::VMExecutionState_Running));
    report(peer::firmwareUpgradeStatus(0, stranger, 0.5));
    // Totals are unchanged from before the stranger reports: 1 + 1 shared plus 1 for A's own
    // variables gives 3, and B's event plus B's table change gives 2.
    EXPECT_EQ(aVariables.count() + bVariables.count() + aShared.count() + bShared.count(), 3);
    EXPECT_EQ(aEvents.count() + bEvents.count() + bTable.count(), 2);
}

TEST_F(Registry, ARobotThatMovedNoLongerGetsItsOldGroupsTraffic)
{
    report(peer::nodesChanged({robot(kA, kG1, fb::NodeStatus_Ready), robot(kB, kG1, fb::NodeStatus_Ready)}));
    const std::weak_ptr<RovixGroup> oldGroup = endpoint->node(kA)->group();

    // A goes away first, so its entry would sit ahead of B's in G1.
    report(peer::nodesChanged({robot(kA, kG1, fb::NodeStatus_Disconnected)}));
    // Removal may not be visible on return from report, hence the wait until the endpoint no
    // longer finds A.
    ASSERT_TRUE(waitUntil([this] { return !endpoint->node(kA); }));
    // B moves to G2 while A's dead entry still sits ahead of it in G1.
    report(peer::nodesChanged({robot(kB, kG2, fb::NodeStatus_Ready)}));
    const auto b = endpoint->node(kB);
    EXPECT_EQ(b->group_id(), kG2);
    // Nothing holds G1 any more, and it has no members left either.
    EXPECT_TRUE(oldGroup.expired() || oldGroup.lock()->nodes().empty());

    QSignalSpy shared(b.get(), &RovixNode::groupVariablesChanged);
    // Traffic for G1 must no longer reach B, while G2's does, one signal for each report.
    report(peer::variablesChanged(kG1, {{"x", RovixVariable(1)}}));
    EXPECT_EQ(shared.count(), 0);
    report(peer::variablesChanged(kG2, {{"x", RovixVariable(1)}}));
    EXPECT_EQ(shared.count(), 1);
}

TEST_F(Registry, ExecutionStatesReachTheRobot)
{
    report(peer::nodesChanged({robot(kA, kG1, fb::NodeStatus_Ready)}));
    const auto a = endpoint->node(kA);
    SignalLog log;
    watchRegistry(log, endpoint.get());
    QSignalSpy errors(a.get(), &RovixNode::vmExecutionError);

    // Running and Paused each raise vmExecutionStateChanged plus a specific signal. Stopped with
    // an error raises vmExecutionStopped and vmExecutionError without vmExecutionStateChanged, so
    // the state stays Paused. A firmware status with request id 0 still reaches the robot as
    // progress.
    report(peer::vmExecutionStateChanged(kA, fb::VMExecutionState_Running));
    report(peer::vmExecutionStateChanged(kA, fb::VMExecutionState_Paused, 12));
    report(peer::vmExecutionStateChanged(kA, fb::VMExecutionState_Stopped, 4, 3, "stack overflow"));
    report(peer::firmwareUpgradeStatus(0, kA, 0.25));
    EXPECT_EQ(log.entries(),
              (QStringList{"A.vmExecutionStateChanged()", "A.vmExecutionStarted()",
                           "A.vmExecutionStateChanged()", "A.vmExecutionPaused(12)", "A.vmExecutionStopped()",
                           "A.vmExecutionError(?,stack overflow,4)", "A.firmwareUpdateProgress(0.25)"}));
    ASSERT_EQ(errors.count(), 1);
    // The error enum is printed as "?" in the log, so its value, 3, is checked through the spy.
    EXPECT_EQ(errors.at(0).at(0).value<fb::VMExecutionError>(), fb::VMExecutionError(3));
    EXPECT_EQ(a->vmExecutionState(), fb::VMExecutionState_Paused);
}

TEST_F(Registry, ScratchpadsReachTheGroupAndTheirRobot)
{
    report(peer::nodesChanged({robot(kA, kG1, fb::NodeStatus_Ready), robot(kB, kG1, fb::NodeStatus_Ready)}));
    const auto a = endpoint->node(kA);
    const auto b = endpoint->node(kB);
    QSignalSpy aPads(a.get(), &RovixNode::scratchpadChanged);
    QSignalSpy bPads(b.get(), &RovixNode::scratchpadChanged);
    QSignalSpy groupPads(a->group().get(), &RovixGroup::scratchPadChanged);

    const QUuid pad = QUuid::createUuid();
    // One pad is reported once through the group id and once through a robot id; both reach G1,
    // and only B, the pad's node, hears it.
    report(peer::scratchpadUpdate(pad, kG1, kB, "onevent go", "main"));
    report(peer::scratchpadUpdate(pad, kA, kB, "onevent stop", "main"));
    EXPECT_EQ(aPads.count(), 0);
    ASSERT_EQ(bPads.count(), 2);
    EXPECT_EQ(bPads.at(1).at(0).toString(), "onevent stop");
    EXPECT_EQ(groupPads.count(), 2);
    // Both updates share one pad id, so G1 stores a single entry with the latest name and node.
    ASSERT_EQ(a->group()->scratchpads().size(), 1);
    EXPECT_EQ(a->group()->scratchpads().at(0).name, "main");
    EXPECT_EQ(a->group()->scratchpads().at(0).nodeId, kB);
}

TEST_F(Registry, SavedBytecodeReachesTheRobot)
{
    report(peer::nodesChanged({robot(kA, kG1, fb::NodeStatus_Ready)}));
    const auto a = endpoint->node(kA);
    QSignalSpy bytecode(a.get(), &RovixNode::ReadyBytecode);
    // The custom answer echoes the frame's request and node ids, so the saved bytecode is routed
    // back to A.
    peer.setReply(
        fb::AnyMessage_CompileAndSave, test::PeerReply::custom([](const test::ReceivedFrame& frame) {
            return QByteArrayList{peer::payload(peer::saveBytecode(frame.requestId, frame.nodeId, "0a0b"))};
        }));
    a->save_velkor_code("var x");
    ASSERT_TRUE(bytecode.wait(5000));
    EXPECT_EQ(bytecode.at(0).at(0).toString(), "0a0b");
}

TEST_F(Registry, ARobotOutlivesItsConnection)
{
    report(peer::nodesChanged({robot(kA, kG1, fb::NodeStatus_Ready)}));
    std::shared_ptr<RovixNode> kept = endpoint->node(kA);
    const std::weak_ptr<Endpoint> connection = endpoint;
    QSignalSpy status(kept.get(), &RovixNode::statusChanged);

    // The peer closes and the test drops its own endpoint pointer; only the robot still holds the
    // connection.
    peer.close();
    endpoint.reset();
    ASSERT_TRUE(waitUntil([&] { return status.count() == 1; }));
    EXPECT_EQ(kept->status(), RovixNode::Disconnected);
    // While the robot is kept, the endpoint is still alive even though the test released it, and
    // the robot keeps its group id.
    EXPECT_FALSE(connection.expired());
    EXPECT_EQ(kept->group_id(), kG1);

    kept.reset();
    // After the last robot goes, the endpoint is deleted through deleteLater, so the check waits
    // for the event loop.
    EXPECT_TRUE(waitUntil([&] { return connection.expired(); }));
}

} // namespace
