// A group's membership, events table, shared variables and scratchpads.
#include "LiveFixture.h"
#include "Protocol.h"
#include "QtPrinters.h"
#include "SignalLog.h"

#include <QSignalSpy>

using namespace tovra;

namespace {

const QUuid kGroup("{99999999-2222-4333-8444-555555555555}");
const QUuid kFirst("{11111111-2222-4333-8444-000000000001}");
const QUuid kSecond("{11111111-2222-4333-8444-000000000002}");
const QUuid kThird("{11111111-2222-4333-8444-000000000003}");
const QUuid kPad("{77777777-2222-4333-8444-555555555555}");

using RobotGroup = LiveFixture;

// Also checks that each entry's index equals its position, so a gap or reordering in the sent
// table fails the test.
QVector<EventDescription> sentEvents(const fb::RegisterEvents* message)
{
    QVector<EventDescription> events;
    for (const auto* entry : *message->events()) {
        EXPECT_EQ(entry->index(), uint32_t(events.size()));
        events.append({QString::fromStdString(entry->name()->str()), int(entry->fixed_size())});
    }
    return events;
}

TEST_F(RobotGroup, RemovingARobotDropsItEvenBehindADeadEntry)
{
    auto group = makeGroup(kGroup);
    auto first = makeNode(kFirst);
    auto second = makeNode(kSecond);
    auto third = makeNode(kThird);
    group->addNode(first);
    group->addNode(second);
    group->addNode(third);
    group->addNode(second); // already there: nothing
    QSignalSpy changed(group.get(), &RovixGroup::groupChanged);

    // Dropping the test's pointer to first leaves a dead entry ahead of third; removing third
    // still drops only third, raises one groupChanged, and nodes() lists only second.
    first.reset();
    group->removeNode(third);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(group->nodes().size(), 1u);
    EXPECT_EQ(group->nodes().front(), second);

    // A robot that is not a member changes nothing and raises nothing.
    group->removeNode(third);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(RobotGroup, AMovedRobotNoLongerHearsItsOldGroup)
{
    auto oldGroup = makeGroup(kGroup);
    auto newGroup = makeGroup(QUuid::createUuid());
    auto gone = makeNode(kFirst);
    auto mover = makeNode(kSecond);
    join(gone, oldGroup);
    join(mover, oldGroup);
    // Gone's entry dies ahead of the mover, so the move must still find the mover in the old
    // group; afterwards the old group has no members and its updates reach no one.
    gone.reset(); // leaves a dead entry ahead of the mover
    join(mover, newGroup);

    QSignalSpy variables(mover.get(), &RovixNode::groupVariablesChanged);
    QSignalSpy table(mover.get(), &RovixNode::eventsTableChanged);
    oldGroup->onSharedVariablesChanged({{"x", RovixVariable(1)}}, QDateTime::currentDateTime());
    oldGroup->onEventsDescriptionsChanged({{"pair_run", 1}});
    EXPECT_EQ(variables.count(), 0);
    EXPECT_EQ(table.count(), 0);
    EXPECT_TRUE(oldGroup->nodes().empty());

    newGroup->onSharedVariablesChanged({{"x", RovixVariable(1)}}, QDateTime::currentDateTime());
    EXPECT_EQ(variables.count(), 1);
}

TEST_F(RobotGroup, UpdatesReachEveryLiveRobotAndAreStored)
{
    auto group = makeGroup(kGroup);
    auto first = makeNode(kFirst);
    auto second = makeNode(kSecond);
    join(first, group);
    join(second, group);
    SignalLog log;
    log.watch(first.get(), "first");
    log.watch(second.get(), "second");
    log.watch(group.get(), "group");

    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000000);
    group->onSharedVariablesChanged({{"limit", RovixVariable(3)}}, when);
    group->onEventsDescriptionsChanged({{"pair_run", 1}, {"debug_log", 14}});
    // Each update reaches every live robot in join order before the next update starts; arguments
    // the log cannot print show as "?".
    EXPECT_EQ(log.entries(),
              (QStringList{"first.groupVariablesChanged(?," + when.toString(Qt::ISODateWithMs) + ")",
                           "second.groupVariablesChanged(?," + when.toString(Qt::ISODateWithMs) + ")",
                           "first.eventsTableChanged(?)", "second.eventsTableChanged(?)"}));
    EXPECT_EQ(group->sharedVariables().value("limit").value(), QVariant(3));
    EXPECT_EQ(group->eventsDescriptions(), (QVector<EventDescription>{{"pair_run", 1}, {"debug_log", 14}}));
}

TEST_F(RobotGroup, AddingAnEventStoresAndSendsTheWholeTable)
{
    auto group = makeGroup(kGroup);
    group->addEvent({"pair_run", 1});
    group->addEvent({"debug_log", 14});
    // Each addEvent sends the whole table; waiting for two messages makes the last one hold both
    // events, addressed by the group id.
    const auto* message = lastSent<fb::RegisterEvents>(2);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(uuidFromNodeId(message->node_id()), kGroup);
    EXPECT_EQ(sentEvents(message), (QVector<EventDescription>{{"pair_run", 1}, {"debug_log", 14}}));

    // The same name again changes the entry in place.
    group->addEvent({"pair_run", 2});
    const QVector<EventDescription> expected{{"pair_run", 2}, {"debug_log", 14}};
    EXPECT_EQ(sentEvents(lastSent<fb::RegisterEvents>(3)), expected);
    EXPECT_EQ(group->eventsDescriptions(), expected);
}

TEST_F(RobotGroup, RemovingAnEventWaitsForTheManager)
{
    auto group = makeGroup(kGroup);
    group->onEventsDescriptionsChanged({{"pair_run", 1}, {"debug_log", 14}, {"pair_run", 5}});

    // Only the first "pair_run" is left out of the sent table, and the local table keeps all three
    // entries until the manager reports back.
    group->removeEvent("pair_run");
    EXPECT_EQ(sentEvents(lastSent<fb::RegisterEvents>(1)),
              (QVector<EventDescription>{{"debug_log", 14}, {"pair_run", 5}}));
    // An unknown name still sends a message, carrying the stored table unchanged.
    group->removeEvent("missing");
    EXPECT_EQ(sentEvents(lastSent<fb::RegisterEvents>(2)),
              (QVector<EventDescription>{{"pair_run", 1}, {"debug_log", 14}, {"pair_run", 5}}));
    EXPECT_EQ(group->eventsDescriptions().size(), 3);
}

TEST_F(RobotGroup, GroupWideCommands)
{
    auto group = makeGroup(kGroup);
    group->setSharedVariables({{"a", RovixVariable(1)}});
    group->loadKesh("<network/>");
    const Request cleared = group->clearEventsAndVariables();

    // Four messages in order: the group's variables, the Kesh program, then
    // clearEventsAndVariables as an empty events table followed by an empty variable set carrying
    // the returned request's id.
    const auto all = sent(4);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(uuidFromNodeId(all[0]->message_as_SetVariables()->node_id()), kGroup);
    const auto* kesh = all[1]->message_as_CompileAndLoadCodeOnVM();
    ASSERT_NE(kesh, nullptr);
    EXPECT_EQ(kesh->language(), fb::ProgrammingLanguage_Kesh);
    EXPECT_EQ(kesh->program()->str(), "<network/>");
    ASSERT_NE(all[2]->message_as_RegisterEvents(), nullptr);
    EXPECT_EQ(all[2]->message_as_RegisterEvents()->events()->size(), 0u);
    const auto* variables = all[3]->message_as_SetVariables();
    ASSERT_NE(variables, nullptr);
    EXPECT_EQ(variables->values()->size(), 0u);
    EXPECT_EQ(variables->request_id(), cleared.id());
}

TEST_F(RobotGroup, ScratchpadsMergeById)
{
    auto group = makeGroup(kGroup);
    auto owner = makeNode(kFirst);
    auto other = makeNode(kSecond);
    join(owner, group);
    join(other, group);
    QSignalSpy ownerPads(owner.get(), &RovixNode::scratchpadChanged);
    QSignalSpy otherPads(other.get(), &RovixNode::scratchpadChanged);
    QSignalSpy groupPads(group.get(), &RovixGroup::scratchPadChanged);

    // Every pad belongs to kFirst, so only the owner robot hears it and the other robot's spy must
    // stay at 0.
    const auto pad = [](const QUuid& id, const QString& text, bool deleted) {
        return Scratchpad{id, kFirst, "main", text, fb::ProgrammingLanguage_Velkor, deleted};
    };
    struct Step
    {
        const char* what;
        Scratchpad update;
        QStringList storedTexts;
        QList<bool> storedDeleted;
    };
    const QUuid unknown = QUuid::createUuid();
    // A deletion for an unknown id raises signals but stores nothing, while a deleted known pad
    // stays listed with its text emptied and the flag set.
    const Step steps[] = {
        {"deleted before ever seen: not stored", pad(unknown, "x", true), {}, {}},
        {"new", pad(kPad, "one", false), {"one"}, {false}},
        {"same id replaces in place", pad(kPad, "two", false), {"two"}, {false}},
        {"deleted stays listed, marked", pad(kPad, "", true), {""}, {true}},
    };
    int count = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        group->onScratchpadChanged(step.update);
        ++count;
        QStringList texts;
        QList<bool> deleted;
        for (const Scratchpad& stored : group->scratchpads()) {
            texts << stored.text;
            deleted << stored.deleted;
        }
        EXPECT_EQ(texts, step.storedTexts);
        EXPECT_EQ(deleted, step.storedDeleted);
        ASSERT_EQ(ownerPads.count(), count);
        EXPECT_EQ(ownerPads.last().at(0).toString(), step.update.text);
        EXPECT_EQ(groupPads.count(), count);
        EXPECT_EQ(groupPads.last().at(0).value<Scratchpad>().id, step.update.id);
    }
    EXPECT_EQ(otherPads.count(), 0);
}

TEST_F(RobotGroup, WatchingScratchpadsSendsOnlyChanges)
{
    auto group = makeGroup(kGroup);
    // Repeated calls with the same value send nothing, so the four calls put two WatchNode
    // messages on the wire: the scratchpad flag for the group, then no flags.
    group->watchScratchpadsChanges(true);
    group->watchScratchpadsChanges(true);
    group->watchScratchpadsChanges(false);
    group->watchScratchpadsChanges(false);
    const auto all = sent(2);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->message_as_WatchNode()->flags(), fb::WatchFlags_Scratchpads);
    EXPECT_EQ(uuidFromNodeId(all[0]->message_as_WatchNode()->node_id()), kGroup);
    EXPECT_EQ(uint32_t(all[1]->message_as_WatchNode()->flags()), 0u);
}

} // namespace
