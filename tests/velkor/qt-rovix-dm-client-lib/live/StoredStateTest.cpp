// What the client keeps of a device manager is bounded: scratchpads, shared
// variables and events tables of its groups, its robots and their names.
// Past a bound the excess is dropped with one warning per kind, and what was
// kept stays as it was. The bounds are lowered here to keep the test small.
#include "AmplifiedValues.h"
#include "LiveFixture.h"
#include "MessageCapture.h"
#include "PeerMessages.h"
#include "QFlexBuffers.h"
#include "RovixGroup.h"
#include "StoredStateBudget.h"

using namespace tovra;
namespace peer = tovra::test::peer;

namespace {

const QUuid kRobot("{aaaaaaaa-0000-4000-8000-000000000001}");
const QUuid kOther("{bbbbbbbb-0000-4000-8000-000000000002}");
const QUuid kGroup("{11111111-0000-4000-8000-000000000001}");
const QUuid kOtherGroup("{22222222-0000-4000-8000-000000000002}");

class StoredState : public LiveFixture
{
protected:
    void SetUp() override
    {
        LiveFixture::SetUp();
        endpoint = connectEndpoint(false);
        ASSERT_TRUE(endpoint);
        StoredStateBudget::Limits limits;
        limits.storedBytes = 64 * 1024;
        limits.scratchpadsPerGroup = 3;
        limits.robots = 4;
        endpoint->storedState().setLimits(limits);
    }

    std::shared_ptr<RovixGroup> announce(const QUuid& robot, const QUuid& group)
    {
        peer::Node ready;
        ready.id = robot;
        ready.groupId = group;
        ready.status = fb::NodeStatus_Ready;
        report(peer::nodesChanged({ready}));
        const auto node = endpoint->node(robot);
        return node ? node->group() : nullptr;
    }

    static QStringList texts(const std::shared_ptr<RovixGroup>& group)
    {
        QStringList all;
        for (const Scratchpad& pad : group->scratchpads())
            all.append(pad.text);
        return all;
    }
};

TEST_F(StoredState, ScratchpadsPastTheCountOfAGroupAreDroppedWithOneWarning)
{
    const auto group = announce(kRobot, kGroup);
    ASSERT_TRUE(group);
    MessageCapture log;
    QVector<QUuid> ids;
    for (int i = 0; i < 5; ++i) {
        ids.append(QUuid::createUuid());
        report(peer::scratchpadUpdate(ids.last(), kGroup, kRobot, QStringLiteral("pad %1").arg(i)));
    }
    EXPECT_EQ(texts(group), (QStringList{"pad 0", "pad 1", "pad 2"}));
    EXPECT_EQ(log.count("Scratchpads past 3"), 1) << log.messages().join('\n').toStdString();

    // A stored one still changes in place, and deleting one keeps it listed.
    report(peer::scratchpadUpdate(ids[1], kGroup, kRobot, QStringLiteral("pad 1 again")));
    report(peer::scratchpadUpdate(ids[2], kGroup, kRobot, QString(), QString(), true));
    EXPECT_EQ(texts(group), (QStringList{"pad 0", "pad 1 again", ""}));
    EXPECT_EQ(log.count("Scratchpads past"), 1);
}

TEST_F(StoredState, TextsAndValuesPastTheBytesOfADeviceManagerAreDropped)
{
    const auto group = announce(kRobot, kGroup);
    const auto other = announce(kOther, kOtherGroup);
    ASSERT_TRUE(group && other);
    MessageCapture log;
    const QString big(12 * 1024, QChar('s')); // 24 KiB once decoded

    const QUuid first = QUuid::createUuid();
    report(peer::scratchpadUpdate(first, kGroup, kRobot, big));
    report(peer::scratchpadUpdate(QUuid::createUuid(), kOtherGroup, kOther, big));
    // The bound is for the whole device manager, across its groups.
    report(peer::scratchpadUpdate(QUuid::createUuid(), kGroup, kRobot, big));
    EXPECT_EQ(group->scratchpads().size(), 1);
    EXPECT_EQ(other->scratchpads().size(), 1);

    report(peer::variablesChanged(kOtherGroup, {{"text", RovixVariable(big)}}));
    EXPECT_TRUE(other->sharedVariables().isEmpty());
    report(peer::variablesChanged(kOtherGroup, {{"small", RovixVariable(1)}}));
    EXPECT_EQ(other->sharedVariables().keys(), QStringList{"small"});

    // Shrinking a stored scratchpad makes room again.
    report(peer::scratchpadUpdate(first, kGroup, kRobot, QStringLiteral("short")));
    report(peer::variablesChanged(kOtherGroup, {{"text", RovixVariable(big)}}));
    EXPECT_EQ(other->sharedVariables().value("text").value(), QVariant(big));

    EXPECT_EQ(log.count("Scratchpads past the bound"), 1) << log.messages().join('\n').toStdString();
    EXPECT_EQ(log.count("Shared variables past the bound"), 1) << log.messages().join('\n').toStdString();
}

TEST_F(StoredState, RobotsPastTheCountAreIgnoredAndLongNamesCut)
{
    MessageCapture log;
    QVector<peer::Node> robots;
    for (int i = 0; i < 6; ++i) {
        peer::Node robot;
        robot.id = QUuid::createUuid();
        robot.groupId = kGroup;
        robot.status = fb::NodeStatus_Ready;
        robot.name = QString(300 + i, QChar('n'));
        robots.append(robot);
    }
    report(peer::nodesChanged(robots));
    auto list = endpoint->qmlNodes();
    EXPECT_EQ(list.count(&list), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(endpoint->node(robots[i].id)->name(),
                  QString(StoredStateBudget::kMaxNameLength, QChar('n')));
    EXPECT_FALSE(endpoint->node(robots[5].id));
    EXPECT_EQ(log.count("Robots past 4"), 1) << log.messages().join('\n').toStdString();
    EXPECT_EQ(log.count("longer than"), 1);

    // A known robot is still updated; a robot that leaves makes room.
    robots[0].status = fb::NodeStatus_Disconnected;
    robots[1].name = QStringLiteral("Renamed");
    report(peer::nodesChanged({robots[0], robots[1], robots[5]}));
    EXPECT_EQ(endpoint->node(robots[1].id)->name(), "Renamed");
    EXPECT_TRUE(endpoint->node(robots[5].id));
}

// A report's values are decoded only when a robot or group of the registry
// receives them, and then within the budget of their frame.
TEST_F(StoredState, AmplifiedValuesAreDecodedOnlyForTheirReceiverAndRefused)
{
    announce(kRobot, kGroup);
    const auto robot = endpoint->node(kRobot);
    ASSERT_TRUE(robot);
    QVector<RovixNode::EventMap> events;
    QObject::connect(robot.get(), &RovixNode::events,
                     [&events](const RovixNode::EventMap& map) { events.append(map); });
    const QVector<peer::RawValue> values{{"bomb", peer::sharedTextVector(20000, 20000)},
                                         {"pair_run", qfb::encode(QVariantList{2})}};
    MessageCapture log;
    report(peer::variablesChangedRaw(kOther, values));
    report(peer::eventsEmittedRaw(kOther, values));
    EXPECT_EQ(log.count("decodes to more"), 0);

    report(peer::eventsEmittedRaw(kRobot, values));
    ASSERT_EQ(events.size(), 1);
    EXPECT_FALSE(events[0].value("bomb").isValid());
    EXPECT_EQ(events[0].value("pair_run"), QVariant(QVariantList{qlonglong(2)}));
    EXPECT_EQ(log.count("Value \"bomb\""), 1) << log.messages().join('\n').toStdString();
}

} // namespace
