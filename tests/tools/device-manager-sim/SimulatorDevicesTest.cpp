/*
 * Starts the simulator with robots and dongles described on its command line or plugged in later
 * through its console, then checks what a client sees after an unauthenticated handshake over a
 * RawPeer. Each description is an id in braces followed by comma-separated key=value options,
 * which withId builds. A successful console command answers "ok" and a failed one answers with a
 * line starting "error: ". Pushed changes reach the peer as NodesChanged and
 * Rovix2WirelessDonglesChanged messages, which the tests read in the order the simulator sends
 * them.
 */
#include "ClientMessages.h"
#include "NamedValues.h"
#include "PeerChecks.h"
#include "RawPeer.h"
#include "SimulatorProcess.h"

#include <gtest/gtest.h>

using namespace tovra;

namespace {

// Fixed ids let each test find its device in a reported list; kGroup is not a robot but the group
// shared by two robots.
const QUuid kUsb("{11111111-0000-4000-8000-000000000001}");
const QUuid kWireless("{11111111-0000-4000-8000-000000000002}");
const QUuid kSimulated("{11111111-0000-4000-8000-000000000003}");
const QUuid kDummy("{11111111-0000-4000-8000-000000000004}");
const QUuid kGroup("{22222222-0000-4000-8000-000000000001}");
const QUuid kDongle("{33333333-0000-4000-8000-000000000001}");
const QUuid kOtherDongle("{33333333-0000-4000-8000-000000000002}");

// Example: withId(kUsb, ",type=usb") gives "{11111111-0000-4000-8000-000000000001},type=usb",
// since QUuid::toString uses the braced form.
QString withId(const QUuid& id, const char* rest)
{
    return id.toString() + QLatin1String(rest);
}

// Keeps the order of the message; any other message type, or one without a dongle vector, gives an
// empty list so that comparisons fail rather than dereference a missing table.
QList<QUuid> dongleIds(const fb_message_ptr& message)
{
    QList<QUuid> ids;
    if (message.type() == fb::AnyMessage_Rovix2WirelessDonglesChanged &&
        message->message_as_Rovix2WirelessDonglesChanged()->dongles()) {
        for (const auto* dongle : *message->message_as_Rovix2WirelessDonglesChanged()->dongles())
            ids.append(uuidFromNodeId(dongle->uuid()));
    }
    return ids;
}

// Every robot type, two robots in one group, their own capabilities and
// firmware versions, as a client sees them.
TEST(SimulatorDevices, RobotsAreReportedAsDescribed)
{
    SimulatorProcess simulator;
    const QString group = ",group=" + kGroup.toString();
    ASSERT_TRUE(simulator.start(
        {"--robot", withId(kUsb, ",type=usb,name=Blue,caps=rename+firmware,fw=12,fw-available=13") + group,
         "--robot", withId(kWireless, ",type=wireless,fw=13,fw-available=13") + group, "--robot",
         withId(kSimulated, ""), "--robot", withId(kDummy, ",type=dummy,caps=none,name=Plotter")}));
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()));
    peer.send(messages::connectionHandshake(QByteArray()));
    const fb_message_ptr nodes = peer.nextOf(fb::AnyMessage_NodesChanged);
    ASSERT_TRUE(nodes);
    // One node per --robot option, so four.
    ASSERT_EQ(nodes->message_as_NodesChanged()->nodes()->size(), 4u);

    struct Expected
    {
        QUuid id;
        fb::NodeType type;
        const char* name; // null: any non-empty name
        uint64_t capabilities;
        const char* fw;
        const char* fwAvailable;
    };
    // Where a field was not given, the expected capabilities and firmware versions are the
    // simulator's defaults: caps=none gives 0, and the robots without fw options report "14" and
    // "15".
    const Expected expected[] = {
        {kUsb, fb::NodeType_Rovix2, "Blue", 1 | 4, "12", "13"},
        {kWireless, fb::NodeType_Rovix2Wireless, nullptr, 1 | 2 | 4, "13", "13"},
        {kSimulated, fb::NodeType_SimulatedRovix2, nullptr, 1 | 2 | 4, "14", "15"},
        {kDummy, fb::NodeType_DummyNode, "Plotter", 0, "14", "15"},
    };
    for (const Expected& robot : expected) {
        const fb::Node* node = nodeIn(nodes, robot.id);
        ASSERT_NE(node, nullptr) << robot.id.toString().toStdString();
        EXPECT_EQ(node->type(), robot.type) << robot.id.toString().toStdString();
        EXPECT_EQ(node->status(), fb::NodeStatus_Available);
        if (robot.name)
            EXPECT_EQ(toQString(node->name()), robot.name);
        else
            EXPECT_FALSE(toQString(node->name()).isEmpty());
        EXPECT_EQ(node->capabilities(), robot.capabilities) << robot.id.toString().toStdString();
        EXPECT_EQ(toQString(node->fw_version()), robot.fw);
        EXPECT_EQ(toQString(node->latest_fw_version()), robot.fwAvailable);
    }
    // Dereferences nodeIn without a check; every id passed here was found by the loop above.
    const auto groupOf = [&nodes](const QUuid& id) { return uuidFromNodeId(nodeIn(nodes, id)->group_id()); };
    EXPECT_EQ(groupOf(kUsb), kGroup);
    EXPECT_EQ(groupOf(kWireless), kGroup);
    EXPECT_NE(groupOf(kSimulated), groupOf(kDummy));
    // A robot without a group option gets a group of its own that is not null and not shared.
    EXPECT_NE(groupOf(kSimulated), kGroup);
    EXPECT_FALSE(groupOf(kSimulated).isNull());

    // The group is one: what is shared through one robot reaches the
    // watcher of the other.
    peer.send(messages::watchNode(1, kWireless, fb::WatchFlags_SharedVariables));
    EXPECT_EQ(completedId(peer.nextOf(fb::AnyMessage_RequestCompleted)), 1u);
    peer.send(messages::setVariables(2, kGroup, {{"speed", RovixVariable(QVariant(120))}}));
    // The completion comes before the change it caused, so plain next() is read in that order
    // rather than skipping with nextOf.
    EXPECT_EQ(completedId(peer.next()), 2u);
    const fb_message_ptr shared = peer.next();
    ASSERT_EQ(shared.type(), fb::AnyMessage_VariablesChanged);
    EXPECT_EQ(uuidFromNodeId(shared->message_as_VariablesChanged()->node_id()), kGroup);
}

TEST(SimulatorDevices, BadRobotOrDongleDescriptionIsRefused)
{
    // Each description below is refused: an unknown robot type, one id used twice, a group that is
    // another robot's id, a dongle channel of 3 and an unknown pairing outcome.
    const QStringList cases[] = {
        {"--robot", withId(kUsb, ",type=tank")},
        {"--robot", withId(kUsb, ""), "--robot", withId(kUsb, ",type=usb")},
        {"--robot", withId(kUsb, ",group=") + kWireless.toString(), "--robot", withId(kWireless, "")},
        {"--dongle", withId(kDongle, ",channel=3")},
        {"--pairing", "maybe"},
    };
    for (const QStringList& arguments : cases) {
        // Run directly rather than through SimulatorProcess, because each case must end the
        // process on its own; --port 0 avoids clashing ports.
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(SimulatorProcess::program(), QStringList{"--no-zeroconf", "--port", "0"} + arguments);
        // The 10 s wait keeps a simulator that wrongly starts from hanging the test.
        ASSERT_TRUE(process.waitForFinished(10000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
    }
}

// A dongle still on the factory network, and the three ways a pairing
// request can end, switched from the console.
TEST(SimulatorDevices, DonglesAndPairingOutcomes)
{
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start(
        {"--robot", withId(kUsb, ",type=usb,fw=13"), "--dongle", withId(kDongle, ",dongle-id=0x0102"),
         "--dongle", withId(kOtherDongle, ",network=0x1234,channel=2"), "--pairing", "robot-error"}));
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()));
    peer.send(messages::connectionHandshake(QByteArray()));
    // Dongles are listed in the order of their --dongle options.
    const fb_message_ptr list = peer.nextOf(fb::AnyMessage_Rovix2WirelessDonglesChanged);
    ASSERT_EQ(dongleIds(list), (QList<QUuid>{kDongle, kOtherDongle}));
    const auto* dongles = list->message_as_Rovix2WirelessDonglesChanged()->dongles();
    // The first dongle names no network or channel, so it reports the simulator's default network
    // on channel 0.
    EXPECT_EQ(dongles->Get(0)->network_id(), 0x404F);
    EXPECT_EQ(dongles->Get(0)->channel(), 0);
    EXPECT_EQ(dongles->Get(0)->dongle_id(), 0x0102);
    EXPECT_EQ(dongles->Get(1)->network_id(), 0x1234);
    EXPECT_EQ(dongles->Get(1)->channel(), 2);
    // Without dongle-id the simulator still assigns a non-zero one.
    EXPECT_NE(dongles->Get(1)->dongle_id(), 0);

    struct Case
    {
        const char* console; // null: the outcome given on the command line
        fb::ErrorType error;
    };
    // The first case sends no console command and so gets the robot-error outcome from --pairing;
    // every later command changes the outcome for all pairings after it.
    const Case cases[] = {
        {nullptr, fb::ErrorType_RobotSettingsNotSaved},
        {"pairing dongle-error", fb::ErrorType_DongleSettingsNotSaved},
        {"pairing robot-error", fb::ErrorType_RobotSettingsNotSaved},
        {"pairing ok", fb::ErrorType_NoError},
    };
    uint32_t requestId = 100;
    for (const Case& c : cases) {
        if (c.console) {
            ASSERT_EQ(simulator.command(c.console), "ok");
        }
        // Asks for network 0x0A2B on channel 1; request ids run from 101 upward so that each error
        // can be matched to its request.
        peer.send(messages::rovix2WirelessDonglePairingRequest(++requestId, kDongle, kUsb, 0x0A2B, 1));
        const fb_message_ptr reply = peer.next();
        // A refused pairing sends only an Error, and no dongle list follows.
        if (c.error != fb::ErrorType_NoError) {
            EXPECT_EQ(errorOf(reply, requestId), c.error) << (c.console ? c.console : "option");
            continue;
        }
        ASSERT_EQ(reply.type(), fb::AnyMessage_Rovix2WirelessDonglePairingResponse);
        EXPECT_EQ(reply->message_as_Rovix2WirelessDonglePairingResponse()->network_id(), 0x0A2B);
        EXPECT_EQ(reply->message_as_Rovix2WirelessDonglePairingResponse()->channel(), 1);
        // A successful pairing is followed by a new list in which the paired dongle carries the
        // new network and the other dongle is still present in second place.
        const fb_message_ptr changed = peer.next();
        ASSERT_EQ(dongleIds(changed), (QList<QUuid>{kDongle, kOtherDongle}));
        EXPECT_EQ(changed->message_as_Rovix2WirelessDonglesChanged()->dongles()->Get(0)->network_id(),
                  0x0A2B);
    }

    // A failed pairing changed nothing, and requests that name no dongle, no
    // robot or a channel beyond the three are refused.
    peer.send(messages::rovix2WirelessDonglePairingRequest(201, QUuid::createUuid(), kUsb, 1, 1));
    EXPECT_EQ(errorOf(peer.next(), 201), fb::ErrorType_UnknownNode);
    peer.send(messages::rovix2WirelessDonglePairingRequest(202, kDongle, QUuid::createUuid(), 1, 1));
    EXPECT_EQ(errorOf(peer.next(), 202), fb::ErrorType_UnknownNode);
    peer.send(messages::rovix2WirelessDonglePairingRequest(203, kDongle, kUsb, 1, 3));
    // Channels 0 to 2 are accepted, so 3 is refused with UnknownError.
    EXPECT_EQ(errorOf(peer.next(), 203), fb::ErrorType_UnknownError);
}

// Robots and dongles plugged and unplugged at run time through the console.
TEST(SimulatorDevices, PlugAndUnplugFromTheConsole)
{
    SimulatorProcess simulator;
    // --dongles 0 leaves the first dongle list empty, so each later list shows only what the
    // console plugged in.
    ASSERT_TRUE(simulator.start({"--robot", withId(kSimulated, ""), "--dongles", "0"}));
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(simulator.port()));
    peer.send(messages::connectionHandshake(QByteArray()));
    ASSERT_TRUE(dongleIds(peer.nextOf(fb::AnyMessage_Rovix2WirelessDonglesChanged)).isEmpty());

    // Builds the line "plug robot {id},type=usb,name=Green robot,fw=12".
    ASSERT_EQ(simulator.command(withId(kUsb, ",type=usb,name=Green robot,fw=12").prepend("plug robot ")),
              "ok");
    const fb_message_ptr plugged = peer.nextOf(fb::AnyMessage_NodesChanged);
    const fb::Node* usb = nodeIn(plugged, kUsb);
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(usb->type(), fb::NodeType_Rovix2);
    EXPECT_EQ(toQString(usb->name()), "Green robot");
    EXPECT_EQ(usb->status(), fb::NodeStatus_Available);
    // The list pushed after plugging is complete and still holds the robot given on the command
    // line.
    EXPECT_NE(nodeIn(plugged, kSimulated), nullptr);

    // Clients learn of the departure from the robot reported disconnected,
    // then it is no longer listed.
    ASSERT_EQ(simulator.command("unplug robot " + kUsb.toString()), "ok");
    // The first list after unplugging still names the robot, with status Disconnected; only lists
    // sent later leave it out.
    const fb::Node* gone = nodeIn(peer.nextOf(fb::AnyMessage_NodesChanged), kUsb);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->status(), fb::NodeStatus_Disconnected);
    peer.send(messages::lockNode(1, kUsb));
    // A request to the unplugged robot is already refused, before any new list is asked for.
    EXPECT_EQ(errorOf(peer.next(), 1), fb::ErrorType_UnknownNode);
    // Builds a RequestListOfNodes in place, because this file has no helper for it.
    peer.send([] {
        auto builder = makeMessageBuilder();
        return wrap_fb(builder, fb::CreateRequestListOfNodes(builder));
    }());
    const fb_message_ptr listed = peer.nextOf(fb::AnyMessage_NodesChanged);
    EXPECT_EQ(nodeIn(listed, kUsb), nullptr);
    EXPECT_NE(nodeIn(listed, kSimulated), nullptr);

    // The network and channel given here are reported back unchanged.
    ASSERT_EQ(simulator.command("plug dongle " + withId(kDongle, ",network=0x404F,channel=1")), "ok");
    const fb_message_ptr withDongle = peer.nextOf(fb::AnyMessage_Rovix2WirelessDonglesChanged);
    ASSERT_EQ(dongleIds(withDongle), QList<QUuid>{kDongle});
    EXPECT_EQ(withDongle->message_as_Rovix2WirelessDonglesChanged()->dongles()->Get(0)->network_id(), 0x404F);
    EXPECT_EQ(withDongle->message_as_Rovix2WirelessDonglesChanged()->dongles()->Get(0)->channel(), 1);
    ASSERT_EQ(simulator.command("unplug dongle " + kDongle.toString()), "ok");
    EXPECT_TRUE(dongleIds(peer.nextOf(fb::AnyMessage_Rovix2WirelessDonglesChanged)).isEmpty());

    // Mistakes are answered and change nothing.
    const QString mistakes[] = {"unplug robot " + kUsb.toString(),
                                "unplug dongle " + kDongle.toString(),
                                "plug robot " + kSimulated.toString(),
                                "plug robot " + withId(kUsb, ",fw="),
                                "plug toaster",
                                "pairing sometimes"};
    for (const QString& line : mistakes)
        EXPECT_TRUE(simulator.command(line).startsWith("error: ")) << line.toStdString();
    // The command-line robot can still be locked after all the mistakes, so none of them removed
    // it.
    peer.send(messages::lockNode(2, kSimulated));
    EXPECT_EQ(completedId(peer.next()), 2u);
}

} // namespace
