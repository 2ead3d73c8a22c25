/*
 * Plays the device manager for the QML tests on top of a DeviceManagerPeer. prepare sets the
 * handshake reply and the canned firmware answer before a client connects. reportInitialState and
 * the Q_INVOKABLE methods then push robot and dongle reports. onFrame records the last command and
 * pairing request the client put on the wire, for QML to read. The fixed ids, password and port
 * feed both the reports and the getters, so a test can compare what the client shows with what was
 * sent; outcome turns a request handle passed back from QML into a short text.
 */
#include "QmlPeerSide.h"

#include "PeerMessages.h"
#include "PeerReply.h"
#include "Requests.h"
#include "RovixNode.h"

using namespace tovra;

const QUuid QmlPeerSide::kManager("{5e1a0000-0000-4000-8000-000000000000}");
const QUuid QmlPeerSide::kWirelessRobot("{00000000-0000-4000-8000-000000000001}");
const QUuid QmlPeerSide::kUsbRobot("{00000000-0000-4000-8000-000000000002}");

namespace {

const QUuid kExtraRobot("{00000000-0000-4000-8000-000000000003}");
const QUuid kGroup("{00000000-0000-4000-8000-0000000000a1}");
const QUuid kFactoryDongle("{00000000-0000-4000-8000-0000000000d1}");
const QUuid kPairedDongle("{00000000-0000-4000-8000-0000000000d2}");
// Text outside ASCII shows that the password is decoded, not shown as bytes.
const QString kPassword = QStringLiteral("K7PQ2Z\u00e9");
constexpr uint16_t kWebSocketPort = 8597;
// What a dongle carries before it was ever paired.
constexpr uint16_t kFactoryNetwork = 0x404F;
// Steps of a firmware upgrade as the device manager reports them.
const QVector<double> kUpgradeSteps{0.25, 0.5, 1.0};

// Builds the three robots the manager knows. The wireless one is Ready in kGroup and already runs
// the latest firmware "13". The USB one is Available, has no group and reports "12" against "13".
// The simulated extra one is Available only when withExtra is true; otherwise it is listed as
// Disconnected, which is how plugExtraRobot(false) unplugs it.
QVector<test::peer::Node> robots(bool withExtra)
{
    test::peer::Node wireless;
    wireless.id = QmlPeerSide::kWirelessRobot;
    wireless.groupId = kGroup;
    wireless.status = fb::NodeStatus_Ready;
    wireless.type = fb::NodeType_Rovix2Wireless;
    wireless.name = QStringLiteral("Thymio");
    wireless.capabilities = RovixNode::Rename | RovixNode::FirmwareUpgrade;
    wireless.fwVersion = wireless.latestFwVersion = QStringLiteral("13");

    test::peer::Node usb;
    usb.id = QmlPeerSide::kUsbRobot;
    usb.status = fb::NodeStatus_Available;
    usb.type = fb::NodeType_Rovix2;
    usb.name = QStringLiteral("Rovix on USB");
    usb.capabilities = RovixNode::Rename | RovixNode::ForceResetAndStop | RovixNode::FirmwareUpgrade;
    usb.fwVersion = QStringLiteral("12");
    usb.latestFwVersion = QStringLiteral("13");

    test::peer::Node extra;
    extra.id = kExtraRobot;
    extra.type = fb::NodeType_SimulatedRovix2;
    extra.name = QStringLiteral("Simulated");
    // A robot that is gone is reported once more, as disconnected.
    extra.status = withExtra ? fb::NodeStatus_Available : fb::NodeStatus_Disconnected;
    return {wireless, usb, extra};
}

} // namespace

// Every frame the client sends reaches onFrame, so lastCommand and lastPairing follow the client
// without polling.
QmlPeerSide::QmlPeerSide(test::DeviceManagerPeer& peer, QObject* parent) : QObject(parent), m_peer(peer)
{
    connect(&m_peer, &test::DeviceManagerPeer::frameReceived, this, &QmlPeerSide::onFrame);
}

// Must run before the client connects, since the handshake reply carries the manager id, the
// local-peer flag, the WebSocket port and the password the client reads.
void QmlPeerSide::prepare()
{
    test::peer::Handshake reply;
    reply.uuid = kManager;
    reply.localhostPeer = true;
    reply.wsPort = kWebSocketPort;
    reply.password = kPassword;
    m_peer.setHandshakeReply(reply);
    // A firmware upgrade is answered with four payloads in order: one status per step (0.25, 0.5,
    // 1.0) tagged with the frame's request and node ids, then the completion of that request.
    m_peer.setReply(fb::AnyMessage_FirmwareUpgradeRequest,
                    test::PeerReply::custom([](const test::ReceivedFrame& frame) {
                        QByteArrayList answer;
                        for (double step : kUpgradeSteps)
                            answer << test::peer::payload(
                                test::peer::firmwareUpgradeStatus(frame.requestId, frame.nodeId, step));
                        answer << test::peer::payload(test::peer::requestCompleted(frame.requestId));
                        return answer;
                    }));
}

void QmlPeerSide::reportInitialState()
{
    // Drops the last entry, the extra robot, so the first report lists only the wireless and USB
    // robots; both dongles follow.
    QVector<test::peer::Node> initial = robots(false);
    initial.removeLast();
    m_peer.sendMessage(test::peer::nodesChanged(initial));
    reportDongles(2);
}

QString QmlPeerSide::password() const
{
    return kPassword;
}

int QmlPeerSide::webSocketPort() const
{
    return kWebSocketPort;
}

QString QmlPeerSide::factoryDongleId() const
{
    return kFactoryDongle.toString();
}

void QmlPeerSide::failPairingWith(int code)
{
    // Code 0 restores the standard answer; any other value is sent back as that error code,
    // converted to uint32_t.
    m_peer.setReply(fb::AnyMessage_Rovix2WirelessDonglePairingRequest,
                    code == 0 ? test::PeerReply::standard() : test::PeerReply::error(uint32_t(code)));
}

void QmlPeerSide::reportDongles(int count)
{
    // Only the first `count` entries are reported: 1 gives just the factory dongle, which still
    // carries kFactoryNetwork, and 0 reports an empty list.
    const QVector<test::peer::Dongle> all{{kFactoryDongle, 0x0011, kFactoryNetwork, 0},
                                          {kPairedDongle, 0x0022, 0x0A2B, 2}};
    m_peer.sendMessage(test::peer::donglesChanged(all.mid(0, count)));
}

void QmlPeerSide::plugExtraRobot(bool plugged)
{
    m_peer.sendMessage(test::peer::nodesChanged(robots(plugged)));
}

QString QmlPeerSide::outcome(const QVariant& request) const
{
    // Checks in a fixed order: unfinished is "pending", success gives the caller's text, a set
    // error gives "error N", and a handle that finished with neither is "canceled".
    const auto describe = [](const auto& handle, const QString& success) {
        if (!handle.isFinished())
            return QStringLiteral("pending");
        if (handle.success())
            return success;
        if (handle.error().error() != Error::NoError)
            return QStringLiteral("error %1").arg(uint(handle.error().error()));
        return QStringLiteral("canceled");
    };
    // The pairing type is tested first because its success text needs the pairing result; for a
    // successful pairing with network 7 on channel 2 the text is "network 7 channel 2".
    if (request.userType() == qMetaTypeId<Rovix2WirelessDonglePairingRequest>()) {
        const auto pairing = request.value<Rovix2WirelessDonglePairingRequest>();
        QString paired;
        if (pairing.success()) {
            const Rovix2WirelessDonglePairingResult result = pairing.result();
            paired = QStringLiteral("network %1 channel %2").arg(result.networkId()).arg(result.channel());
        }
        return describe(pairing, paired);
    }
    if (request.userType() == qMetaTypeId<Request>())
        return describe(request.value<Request>(), QStringLiteral("done"));
    return QStringLiteral("not a request");
}

void QmlPeerSide::onFrame(const test::ReceivedFrame& frame)
{
    // Set for every frame from the enum name of its message type, so it always names the latest
    // command, pairing or not.
    m_lastCommand = QString::fromLatin1(fb::EnumNameAnyMessage(frame.type));
    if (const auto* pairing = frame.table<fb::Rovix2WirelessDonglePairingRequest>()) {
        // Node ids on the wire are turned back into QUuid text, so QML can compare them with
        // wirelessRobotId or factoryDongleId.
        m_lastPairing = {{"dongle", uuidFromNodeId(pairing->dongle_id()).toString()},
                         {"robot", uuidFromNodeId(pairing->node_id()).toString()},
                         {"networkId", pairing->network_id()},
                         {"channel", pairing->channel()}};
        // Emitted before lastCommandChanged, so a handler for the command already sees the new
        // pairing map.
        emit lastPairingChanged();
    }
    emit lastCommandChanged();
}
