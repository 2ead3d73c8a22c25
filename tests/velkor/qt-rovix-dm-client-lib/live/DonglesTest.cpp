// The dongle list of one device manager and the dongle value type.
#include "LiveFixture.h"
#include "PeerMessages.h"
#include "PeerReply.h"

#include <QMetaProperty>
#include <QSignalSpy>

using namespace tovra;

namespace {

// Fixed ids that differ only in their last digit, so kA sorts before kB whatever order they are
// added in.
const QUuid kA("{00000000-0000-4000-8000-00000000000a}");
const QUuid kB("{00000000-0000-4000-8000-00000000000b}");

using Dongles = LiveFixture;

// Turns the manager's QVariant list into values, keeping the manager's order, so whole lists can
// be compared with EXPECT_EQ.
QList<Rovix2WirelessDongle> listed(const Rovix2WirelessDonglesManager* manager)
{
    QList<Rovix2WirelessDongle> dongles;
    for (const QVariant& value : manager->dongles())
        dongles << value.value<Rovix2WirelessDongle>();
    return dongles;
}

TEST_F(Dongles, ListIsKeptByIdInIdOrder)
{
    Rovix2WirelessDonglesManager* manager = endpoint->donglesManager();
    EXPECT_TRUE(manager->dongles().isEmpty());
    QSignalSpy changed(manager, &Rovix2WirelessDonglesManager::donglesChanged);

    // The fields are uuid, networkId, dongleId and channel. The third call replaces kB's values
    // instead of adding a row, yet still counts as a change.
    manager->updateDongle({kB, 7, 70, 2});
    manager->updateDongle({kA, 5, 50, 1});
    manager->updateDongle({kB, 8, 80, 3});
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(listed(manager), (QList<Rovix2WirelessDongle>{{kA, 5, 50, 1}, {kB, 8, 80, 3}}));

    manager->clear();
    EXPECT_EQ(changed.count(), 4);
    EXPECT_TRUE(manager->dongles().isEmpty());
}

TEST_F(Dongles, ValuesReadAndWriteThroughTheirProperties)
{
    Rovix2WirelessDongle dongle(kA, 5, 50, 1);
    const QMetaObject& meta = Rovix2WirelessDongle::staticMetaObject;
    EXPECT_EQ(meta.property(meta.indexOfProperty("uuid")).readOnGadget(&dongle).toUuid(), kA);
    EXPECT_EQ(meta.property(meta.indexOfProperty("networkId")).readOnGadget(&dongle).toInt(), 5);
    EXPECT_EQ(meta.property(meta.indexOfProperty("dongleId")).readOnGadget(&dongle).toInt(), 50);
    EXPECT_EQ(meta.property(meta.indexOfProperty("channel")).readOnGadget(&dongle).toInt(), 1);

    // Writing channel 1 over channel 1 is accepted too. Only networkId changes, which the
    // comparison with (kA, 9, 50, 1) shows.
    EXPECT_TRUE(meta.property(meta.indexOfProperty("channel")).writeOnGadget(&dongle, 1));
    EXPECT_TRUE(meta.property(meta.indexOfProperty("networkId")).writeOnGadget(&dongle, 9));
    EXPECT_EQ(dongle, Rovix2WirelessDongle(kA, 9, 50, 1));
}

// A dongle list message whose table holds no list at all.
QByteArray donglesChangedWithoutList()
{
    auto builder = makeMessageBuilder();
    fb::Rovix2WirelessDonglesChangedBuilder table(builder);
    return test::peer::payload(wrap_fb(builder, table.Finish()));
}

TEST_F(Dongles, ReportsReplaceTheList)
{
    Rovix2WirelessDonglesManager* manager = endpoint->donglesManager();
    EXPECT_EQ(endpoint->property("donglesManager").value<QObject*>(), manager);
    QSignalSpy changed(manager, &Rovix2WirelessDonglesManager::donglesChanged);

    // Listed twice: the later values win.
    report(test::peer::donglesChanged({{kB, 70, 7, 2}, {kA, 50, 5, 1}, {kB, 80, 8, 3}}));
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(listed(manager), (QList<Rovix2WirelessDongle>{{kA, 5, 50, 1}, {kB, 8, 80, 3}}));

    // An absent list changes nothing and raises no signal. The empty list below clears the dongles
    // with one signal.
    report(donglesChangedWithoutList());
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(listed(manager).size(), 2);

    report(test::peer::donglesChanged({}));
    EXPECT_EQ(changed.count(), 5);
    EXPECT_TRUE(manager->dongles().isEmpty());
}

TEST_F(Dongles, PairingAnswersWithTheAppliedNetwork)
{
    const QUuid robot = QUuid::createUuid();
    // The reply echoes the request id, so the client can match it to its request. Its network
    // 0x2b1c and channel 14 differ from the requested 0x1234 and 11, so the result shows what the
    // peer applied, not what was asked.
    peer.setReply(fb::AnyMessage_Rovix2WirelessDonglePairingRequest,
                  test::PeerReply::custom([](const test::ReceivedFrame& frame) {
                      return QByteArrayList{
                          test::peer::payload(test::peer::pairingResponse(frame.requestId, 0x2b1c, 14))};
                  }));
    const Rovix2WirelessDonglePairingRequest paired =
        endpoint->donglesManager()->pairRovix2Wireless(kA, robot, 0x1234, 11);
    ASSERT_TRUE(waitUntil([&] { return paired.isFinished(); }));
    ASSERT_TRUE(paired.success());
    EXPECT_EQ(paired.result().networkId(), 0x2b1c);
    EXPECT_EQ(paired.result().channel(), 14);

    // Checks that the request carried every argument of pairRovix2Wireless.
    const auto* sentRequest = lastSent<fb::Rovix2WirelessDonglePairingRequest>(1);
    ASSERT_NE(sentRequest, nullptr);
    EXPECT_EQ(uuidFromNodeId(sentRequest->dongle_id()), kA);
    EXPECT_EQ(uuidFromNodeId(sentRequest->node_id()), robot);
    EXPECT_EQ(sentRequest->network_id(), 0x1234);
    EXPECT_EQ(sentRequest->channel(), 11);
}

TEST_F(Dongles, PairingFailuresSayWhereTheSettingsWereNotSaved)
{
    const struct
    {
        uint32_t code;
        const char* text;
    } cases[] = {
        {5, "Unable to save the wireless settings in the dongle"},
        {6, "Unable to save the wireless settings in the robot"},
    };
    // Each error code is checked both as an Error value and as its text. SCOPED_TRACE names the
    // code in any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        peer.setReply(fb::AnyMessage_Rovix2WirelessDonglePairingRequest, test::PeerReply::error(c.code));
        const auto paired = endpoint->donglesManager()->pairRovix2Wireless(kA, kB, 1, 1);
        ASSERT_TRUE(waitUntil([&] { return paired.isFinished(); }));
        EXPECT_FALSE(paired.success());
        EXPECT_EQ(paired.error().error(), Error::E(c.code));
        EXPECT_EQ(paired.error().toString(), c.text);
    }
}

} // namespace
