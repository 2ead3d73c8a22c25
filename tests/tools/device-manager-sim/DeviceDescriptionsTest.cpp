/*
 * Checks parseRobotDescription and parseDongleDescription, which read a braced id followed by
 * comma-separated key=value options. Each test checks the defaults of a bare id, texts whose
 * values parse, and texts that must be refused; for robots each refusal must also leave an error.
 */
#include "DeviceDescriptions.h"

#include <gtest/gtest.h>

using namespace tovra;
using namespace tovra::sim;

namespace {

const QString kId = "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}";
const QString kGroup = "{00112233-4455-6677-8899-aabbccddeeff}";

TEST(DeviceDescriptions, Robots)
{
    RobotDescription robot;
    QString error;
    // A bare id gives no group, the SimulatedRovix2 type, no name and every capability.
    ASSERT_TRUE(parseRobotDescription(kId, &robot, &error));
    EXPECT_EQ(robot.id, QUuid(kId));
    EXPECT_TRUE(robot.groupId.isNull());
    EXPECT_EQ(robot.type, fb::NodeType_SimulatedRovix2);
    EXPECT_TRUE(robot.name.isEmpty());
    EXPECT_EQ(robot.capabilities, kAllCapabilities);

    // The name is trimmed but keeps its inner '=', so the value starts after the key's first '='.
    // caps joins capability words with '+', and the order of the words does not matter.
    ASSERT_TRUE(parseRobotDescription(kId + ",type=wireless,name= Blue = one ,group=" + kGroup +
                                          ",caps=stop+rename,fw=12,fw-available=13",
                                      &robot, &error))
        << error.toStdString();
    EXPECT_EQ(robot.type, fb::NodeType_Rovix2Wireless);
    EXPECT_EQ(robot.name, "Blue = one");
    EXPECT_EQ(robot.groupId, QUuid(kGroup));
    EXPECT_EQ(robot.capabilities, kCapabilityRename | kCapabilityForceResetAndStop);
    EXPECT_EQ(robot.fwVersion, "12");
    EXPECT_EQ(robot.fwVersionAvailable, "13");

    // These must be refused: an empty or non-UUID id, an empty or unknown value, an unknown key, a
    // key with no '=', a name one character over kMaxNameLength, a group that is not a UUID or
    // equals the robot's own id, and a 40-character firmware version.
    const QString bad[] = {"",
                           "robot-1",
                           kId + ",type=",
                           kId + ",type=tank",
                           kId + ",colour=red",
                           kId + ",name",
                           kId + ",name=",
                           kId + ",name=" + QString(kMaxNameLength + 1, 'x'),
                           kId + ",group=x",
                           kId + ",group=" + kId,
                           kId + ",caps=fly",
                           kId + ",caps=",
                           kId + ",fw=",
                           kId + ",fw-available=" + QString(40, '1')};
    for (const QString& text : bad) {
        EXPECT_FALSE(parseRobotDescription(text, &robot, &error)) << text.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(DeviceDescriptions, Dongles)
{
    struct Case
    {
        QString text;
        uint16_t dongleId;
        uint16_t network;
        uint8_t channel;
    };
    // The defaults are dongle id 0, kFactoryNetworkId and channel 0. The network is read as
    // decimal, or as hex after 0x or 0X, up to 0xFFFF.
    const Case good[] = {
        {kId, 0, kFactoryNetworkId, 0},
        {kId + ",dongle-id=7,network=0x0a2b,channel=2", 7, 0x0A2B, 2},
        {kId + ",network=4660,channel=1", 0, 4660, 1},
        {kId + ",network=0XFFFF", 0, 0xFFFF, 0},
    };
    for (const Case& c : good) {
        SimulatedDongle dongle;
        QString error;
        ASSERT_TRUE(parseDongleDescription(c.text, &dongle, &error)) << c.text.toStdString();
        EXPECT_EQ(dongle.uuid, QUuid(kId));
        EXPECT_EQ(dongle.dongleId, c.dongleId);
        EXPECT_EQ(dongle.networkId, c.network);
        EXPECT_EQ(dongle.channel, c.channel);
    }
    // These must be refused: channel 3 or -1, a network above 0xFFFF in either base, hex digits
    // without the prefix, an explicit dongle id of 0 even though 0 is the default, and an unknown
    // key.
    const QString bad[] = {"dongle",
                           kId + ",channel=3",
                           kId + ",channel=-1",
                           kId + ",network=0x10000",
                           kId + ",network=65536",
                           kId + ",network=12ab",
                           kId + ",dongle-id=0",
                           kId + ",speed=1"};
    for (const QString& text : bad) {
        SimulatedDongle dongle;
        QString error;
        EXPECT_FALSE(parseDongleDescription(text, &dongle, &error)) << text.toStdString();
    }
}

} // namespace
