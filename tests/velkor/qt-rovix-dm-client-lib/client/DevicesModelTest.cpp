#include "CheckedDevicesModel.h"
#include "ClientFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <algorithm>

using namespace tovra;

namespace {

// The model over a client connected to one device manager; the item-model
// contract is checked throughout, any breach ends the test run.
class DevicesModel : public ClientFixture
{
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        model = std::make_unique<test::CheckedDevicesModel>(*client);
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_TRUE(peer.listen());
        ASSERT_TRUE(connectDirectly(peer, QUuid::createUuid(), false));
    }
    void TearDown() override
    {
        tester.reset();
        model.reset();
        ClientFixture::TearDown();
    }

    // Ids in a known order: the rows follow the id order.
    static QVector<QUuid> sortedIds(int count)
    {
        QVector<QUuid> ids;
        for (int i = 0; i < count; ++i)
            ids << QUuid::createUuid();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QVector<QUuid> rowIds() const
    {
        QVector<QUuid> ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << QUuid::fromString(model->index(row).data(RovixDevicesModel::IdRole).toString());
        return ids;
    }

    test::DeviceManagerPeer peer;
    std::unique_ptr<test::CheckedDevicesModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(DevicesModel, EmptyClientHasNoRows)
{
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(model->index(0).isValid());
    EXPECT_FALSE(model->data(model->index(0), RovixDevicesModel::NameRole).isValid());
    EXPECT_FALSE(model->setData(model->index(0), "Name", RovixDevicesModel::NameRole));
}

TEST_F(DevicesModel, RowsAreInsertedAndRemovedInIdOrder)
{
    const QVector<QUuid> ids = sortedIds(3);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);

    reportRobots(peer, {robot(ids[0]), robot(ids[2])});
    EXPECT_EQ(rowIds(), (QVector<QUuid>{ids[0], ids[2]}));
    // A robot with an id between the two goes between them.
    reportRobots(peer, {robot(ids[1])});
    EXPECT_EQ(rowIds(), ids);
    // The first list's two rows came as one run.
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.first().at(2).toInt(), 1);
    EXPECT_EQ(inserted.last().at(1).toInt(), 1);

    auto gone = robot(ids[1]);
    gone.status = fb::NodeStatus_Disconnected;
    reportRobots(peer, {gone});
    EXPECT_EQ(rowIds(), (QVector<QUuid>{ids[0], ids[2]}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.last().at(1).toInt(), 1);

    // The connection goes, and every row with it.
    peer.close();
    ASSERT_TRUE(waitUntil([&] { return model->rowCount() == 0; }));
    EXPECT_EQ(removed.count(), 2);
}

// One robot list reaches the view as one run of rows per stretch of ids that
// came or went, not one row at a time: the cost is that of the list, not of
// the list times the rows.
TEST_F(DevicesModel, RobotListReachesTheViewInRunsOfRows)
{
    // Ids in steps of ten, so that new ones can go between them.
    const auto id = [](uint n) { return QUuid(n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); };
    QVector<test::peer::Node> many;
    for (uint i = 1; i <= 500; ++i)
        many << robot(id(10 * i));
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    reportRobots(peer, many);
    ASSERT_EQ(model->rowCount(), 500);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 499);

    // Rows 10 to 19 go; two robots join, after rows 100 and 300.
    inserted.clear();
    QVector<test::peer::Node> changes;
    for (int i = 10; i < 20; ++i) {
        changes << many[i];
        changes.last().status = fb::NodeStatus_Disconnected;
    }
    changes << robot(id(1015)) << robot(id(3015));
    reportRobots(peer, changes);
    EXPECT_EQ(removed.count(), 1);
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 91);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 292);
    QVector<QUuid> expected;
    for (const auto& node : client->nodes())
        expected << node->uuid();
    EXPECT_EQ(expected.size(), 492);
    EXPECT_EQ(rowIds(), expected);

    // The connection goes: every row in one run.
    removed.clear();
    peer.close();
    ASSERT_TRUE(waitUntil([&] { return model->rowCount() == 0; }));
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(DevicesModel, RolesReadTheRobot)
{
    const QUuid id = QUuid::createUuid();
    auto reported = robot(id, "Rovix 7");
    reported.type = fb::NodeType_Rovix2Wireless;
    reported.status = fb::NodeStatus_Ready;
    reported.capabilities = 1 | 4;
    reportRobots(peer, {reported});
    const QModelIndex index = model->index(0);
    const auto node = client->node(id);

    const struct
    {
        int role;
        QVariant expected;
    } cases[] = {
        {Qt::DisplayRole, QString("Rovix 7")},
        {0x101, int(RovixNode::Ready)},
        {0x102, id.toString()},
        {0x103, int(RovixNode::Rovix2Wireless)},
        {0x104, QVariant::fromValue<quint64>(5)},
        {0x105, false}, // alone in its group
        {0x106, QVariant::fromValue(node.get())},
        {Qt::EditRole, QVariant()},
        {0x107, QVariant()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model->data(index, c.role), c.expected) << "role " << c.role;
    }
    EXPECT_TRUE(model->index(0).data(0x102).toString().startsWith('{')) << "the braced form";

    const auto names = model->roleNames();
    EXPECT_EQ(names.value(0), "name");
    EXPECT_EQ(names.value(0x101), "status");
    EXPECT_EQ(names.value(0x102), "id");
    EXPECT_EQ(names.value(0x103), "type");
    EXPECT_EQ(names.value(0x104), "capabilities");
    EXPECT_EQ(names.value(0x105), "isInGroup");
    EXPECT_EQ(names.value(0x106), "object");
}

TEST_F(DevicesModel, ChangedRobotRefreshesOnlyItsRowOnce)
{
    const QVector<QUuid> ids = sortedIds(2);
    reportRobots(peer, {robot(ids[0]), robot(ids[1])});
    // Rows added later must not add connections to the robots already there.
    reportRobots(peer, {robot(QUuid::createUuid())});
    const int row = rowIds().indexOf(ids[1]);

    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy modified(client->node(ids[1]).get(), &RovixNode::modified);
    auto busy = robot(ids[1]);
    busy.status = fb::NodeStatus_Busy;
    reportRobots(peer, {busy});
    ASSERT_GE(modified.count(), 1);
    EXPECT_EQ(changed.count(), modified.count()) << "one refresh per change";
    for (const auto& signal : changed) {
        EXPECT_EQ(signal.at(0).toModelIndex(), model->index(row));
        EXPECT_EQ(signal.at(1).toModelIndex(), model->index(row));
    }
    EXPECT_EQ(model->index(row).data(0x101).toInt(), int(RovixNode::Busy));

    // A dropped robot that still changes has no row to refresh.
    const auto dropped = client->node(ids[1]);
    auto gone = robot(ids[1]);
    gone.status = fb::NodeStatus_Disconnected;
    reportRobots(peer, {gone});
    changed.clear();
    emit dropped->modified();
    EXPECT_EQ(changed.count(), 0);
}

// Every index reads as editable, the root and rows past the end included:
// renaming what is not a robot is refused by setData, not by the flags.
TEST_F(DevicesModel, EveryIndexIsEditable)
{
    reportRobots(peer, {robot(QUuid::createUuid())});
    const RovixDevicesModel plain(*client);
    const Qt::ItemFlags row = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const struct
    {
        const char* what;
        QModelIndex index;
        Qt::ItemFlags expected;
    } cases[] = {
        {"a robot's row", plain.index(0), row | Qt::ItemIsEditable},
        {"the root", QModelIndex(), Qt::ItemIsEditable},
        {"a row past the end", plain.index(1), Qt::ItemIsEditable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plain.flags(c.index), c.expected) << c.what;
    EXPECT_FALSE(model->setData(QModelIndex(), "New", RovixDevicesModel::NameRole));
}

TEST_F(DevicesModel, RenamingSendsOneRequestForTheNameRoleOnly)
{
    const QUuid id = QUuid::createUuid();
    reportRobots(peer, {robot(id, "Old")});
    peer.clearFrames();
    const QModelIndex index = model->index(0);
    EXPECT_TRUE(model->flags(index) & Qt::ItemIsEditable);

    EXPECT_FALSE(model->setData(index, "New", Qt::EditRole));
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model->setData(index, "New", RovixDevicesModel::NameRole));
    ASSERT_GE(changed.count(), 1);
    for (const auto& signal : changed)
        EXPECT_EQ(signal.at(0).toModelIndex(), index);
    ASSERT_TRUE(peer.waitForFrames(1));
    settle();
    const auto renames = peer.framesOf(fb::AnyMessage_RenameNode);
    ASSERT_EQ(renames.size(), 1);
    EXPECT_EQ(renames[0].nodeId, id);
    EXPECT_EQ(renames[0].table<fb::RenameNode>()->new_name()->str(), "New");
    EXPECT_EQ(peer.frames().size(), 1);
    // The shown name waits for the device manager.
    EXPECT_EQ(index.data().toString(), "Old");
}

} // namespace
