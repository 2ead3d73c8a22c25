import QtQuick 2.15
import QtTest 1.15
import org.tovra 1.0

// The local device manager as the launcher's screens reach it: through the
// client's local endpoint, its robots, its dongles and their commands.
TestCase {
    id: testCase
    name: "LocalDeviceManagerFromQml"

    property var endpoint: client.localEndpoint
    property var donglesManager: endpoint.donglesManager
    // What a card's progress bar would follow.
    property var progressSeen: []

    Connections {
        target: usbRobot
        function onFirmwareUpdateProgress(progress) {
            testCase.progressSeen = testCase.progressSeen.concat([progress])
        }
    }

    // The robot grid's view of the devices model.
    Repeater {
        id: cards
        model: rovixs
        delegate: Item {
            property var robotObject: model.object
            property string robotName: model.name
            property string robotId: model.id
            property int robotStatus: model.status
            property int robotType: model.type
            property bool robotInGroup: model.isInGroup
        }
    }

    SignalSpy {
        id: nodesSpy
        target: testCase.endpoint
        signalName: "nodesChanged"
    }

    SignalSpy {
        id: donglesSpy
        target: testCase.donglesManager
        signalName: "donglesChanged"
    }

    function cleanup() {
        peer.failPairingWith(0)
        peer.reportDongles(2)
        tryVerify(function() { return donglesManager.dongles().length === 2 })
    }

    function robotNames(nodes) {
        var names = []
        for (var i = 0; i < nodes.length; ++i)
            names.push(nodes[i].name)
        return names
    }

    function test_passwordsReadAsText() {
        compare(typeof robot.password(), "string")
        compare("%1".arg(robot.password()), peer.password)
        compare(robot.password(), usbRobot.password())
        compare(endpoint.password, peer.password)
        compare("pass=%1".arg(endpoint.password), "pass=" + peer.password)
        compare(robot.endpoint.password, peer.password)
    }

    function test_localEndpointDescribesItsDeviceManager() {
        verify(endpoint !== null)
        verify(endpoint.isLocalhostPeer)
        compare(endpoint.hostName, "127.0.0.1")
        compare(robot.endpoint, endpoint)
        // The addresses a launch hands to a programming environment.
        compare("%1".arg(robot.websocketEndpoint()), "ws://127.0.0.1:" + peer.webSocketPort)
        compare("%1".arg(robot.tcpEndpoint()), "tcp://127.0.0.1:" + peer.port)
        compare("%1".arg(robot.id), peer.wirelessRobotId)
        compare(String(usbRobot.id), peer.usbRobotId)
    }

    function test_nodesListTheRobotsInIdOrder() {
        var nodes = endpoint.nodes
        compare(nodes.length, 2)
        compare(robotNames(nodes), ["Thymio", "Rovix on USB"])
        compare(nodes[0], robot)
        compare(nodes[1].type, RovixNode.Rovix2)
        compare(nodes[1].fwVersion, "12")
        compare(nodes[1].fwVersionAvailable, "13")
        verify(nodes[1].hasAvailableFirmwareUpdate)
        verify(!nodes[0].hasAvailableFirmwareUpdate)
        verify(!nodes[2])

        // The robots on a USB cable, as the pairing wizard picks them.
        var usb = []
        for (var i = 0; i < nodes.length; ++i) {
            if (nodes[i].type === RovixNode.Rovix2)
                usb.push(nodes[i])
        }
        compare(usb.length, 1)
        compare(usb[0], usbRobot)
    }

    function test_nodesFollowPluggedRobots() {
        nodesSpy.clear()
        peer.plugExtraRobot(true)
        tryCompare(nodesSpy, "count", 1)
        compare(robotNames(endpoint.nodes), ["Thymio", "Rovix on USB", "Simulated"])
        compare(endpoint.nodes[2].type, RovixNode.SimulatedRovix2)

        peer.plugExtraRobot(false)
        tryCompare(nodesSpy, "count", 2)
        compare(endpoint.nodes.length, 2)
    }

    function test_devicesModelRowsLeadToTheRobots() {
        compare(cards.count, 2)
        var first = cards.itemAt(0)
        compare(first.robotObject, robot)
        compare(first.robotName, "Thymio")
        compare(first.robotId, peer.wirelessRobotId)
        compare(first.robotStatus, RovixNode.Ready)
        compare(first.robotType, RovixNode.Rovix2Wireless)
        verify(!first.robotInGroup) // alone in its group
        var second = cards.itemAt(1)
        compare(second.robotObject, usbRobot)
        compare(second.robotStatus, RovixNode.Available)
        compare("%1".arg(second.robotObject.password()), peer.password)
    }

    function test_donglesAndTheirFields() {
        var dongles = donglesManager.dongles()
        compare(dongles.length, 2)
        compare("%1".arg(dongles[0].uuid), peer.factoryDongleId)
        compare(dongles[0].networkId, 0x404F)
        compare(dongles[0].dongleId, 0x11)
        compare(dongles[0].channel, 0)
        compare(dongles[1].networkId, 0x0A2B)
        compare(dongles[1].networkId.toString(16), "a2b")
        compare(dongles[1].channel, 2)
    }

    function test_donglesFollowTheDeviceManager() {
        donglesSpy.clear()
        peer.reportDongles(0)
        tryVerify(function() { return donglesManager.dongles().length === 0 })
        verify(donglesSpy.count >= 1)
        peer.reportDongles(1)
        tryVerify(function() { return donglesManager.dongles().length === 1 })
        compare("%1".arg(donglesManager.dongles()[0].uuid), peer.factoryDongleId)
    }

    function test_pairingTakesIdsFromQml_data() {
        return [
            { tag: "paired", error: 0, network: 0x0A2B, channel: 2, outcome: "network 2603 channel 2" },
            { tag: "factory network kept", error: 0, network: 0x404F, channel: 0,
              outcome: "network 16463 channel 0" },
            { tag: "dongle not saved", error: 5, network: 0x1234, channel: 1, outcome: "error 5" },
            { tag: "robot not saved", error: 6, network: 0x1234, channel: 1, outcome: "error 6" },
        ]
    }

    function test_pairingTakesIdsFromQml(data) {
        peer.failPairingWith(data.error)
        var dongle = donglesManager.dongles()[0]
        var request = donglesManager.pairRovix2Wireless(dongle.uuid, usbRobot.id, data.network, data.channel)
        tryVerify(function() { return peer.outcome(request) !== "pending" })
        compare(peer.outcome(request), data.outcome)
        compare(peer.lastPairing.dongle, peer.factoryDongleId)
        compare(peer.lastPairing.robot, peer.usbRobotId)
        compare(peer.lastPairing.networkId, data.network)
        compare(peer.lastPairing.channel, data.channel)
    }

    function test_pairingTakesIdsKeptAsText() {
        // The wizard keeps ids it chose in plain JavaScript values.
        var request = donglesManager.pairRovix2Wireless(peer.factoryDongleId, peer.usbRobotId, 0x0102, 1)
        tryCompare(peer, "lastCommand", "Rovix2WirelessDonglePairingRequest")
        compare(peer.lastPairing.dongle, peer.factoryDongleId)
        compare(peer.lastPairing.robot, peer.usbRobotId)
        tryVerify(function() { return peer.outcome(request) === "network 258 channel 1" })
    }

    function test_pairingModeSwitches() {
        var on = endpoint.enableWirelessPairingMode()
        tryCompare(peer, "lastCommand", "EnableRovix2PairingMode")
        compare(peer.outcome(on), "pending")
        peer.lastCommand = ""
        endpoint.disableWirelessPairingMode()
        tryCompare(peer, "lastCommand", "EnableRovix2PairingMode")
    }

    function test_firmwareUpdateProgressReachesQml() {
        progressSeen = []
        var request = usbRobot.upgradeFirmware()
        tryVerify(function() { return peer.outcome(request) === "done" })
        tryCompare(testCase, "progressSeen", [0.25, 0.5, 1.0])
        compare(peer.lastCommand, "FirmwareUpgradeRequest")
    }
}
