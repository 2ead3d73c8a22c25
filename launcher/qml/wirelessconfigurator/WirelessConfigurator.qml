import QtQuick 2.15
import org.tovra 1.0
import ".."
import "../components"

// Pairs a wireless robot, plugged by USB, with the one wireless dongle
// plugged into this computer: one pair at a time, or a whole case of robots
// and dongles spread over the three channels. While it is open the local
// device manager stays in wireless pairing mode.
Rectangle {
    id: wizard
    objectName: "wirelessConfigurator"
    anchors.fill: parent
    color: Style.mid

    property bool valiseMode: false
    property bool advancedMode: false
    property var endpoint: null
    property var donglesManager: null
    property var dongles: null
    property var nodes: null
    property bool ready: false
    property var selectedDongleId: null
    property var selectedRobotId: null
    property var selectedNetworkId: null
    property var selectedChannel: null
    property var pairedDongleNetworkIds: []
    property var pairedRobotUUIDs: []
    property int robotCount: 0
    // A pairing has just succeeded: its banner stays until "next".
    property bool justPaired: false
    // A pairing request is on its way.
    property bool pairing: false
    // The dongle, network and channel the advanced fields were filled from;
    // from then on they hold what the user chose, until the dongle is
    // plugged again or reports other settings.
    property var shownDongle: null
    // Shared with the callbacks of pairing requests, which may come back
    // after the wizard closed.
    readonly property var life: ({ open: true })
    // The dongles' identifier when they leave the factory.
    readonly property int defaultNetworkId: 0x404F
    readonly property int firstPairableFirmware: 13
    readonly property alias bannerText: bannerLabel.text

    function getRandomInt(min, max) {
        min = Math.ceil(min);
        max = Math.floor(max);
        return Math.floor(Math.random() * (max - min + 1)) + min;
    }

    function getRandomChannel() {
        return getRandomInt(0, 2);
    }

    function getChannel() {
        return valiseMode ? robotCount % 3 : getRandomChannel();
    }

    // Never the factory identifier: a dongle left on it would join every
    // other unpaired dongle's network.
    function getRandomNetworkId() {
        var id = getRandomInt(0, 0xFFFE);
        return id >= defaultNetworkId ? id + 1 : id;
    }

    function getNonDefaultNetworkId(networkId) {
        return networkId === defaultNetworkId ? getRandomNetworkId() : networkId;
    }

    function usbRovixs() {
        var found = [];
        if (!nodes)
            return found;
        for (var i = 0; i < nodes.length; ++i) {
            if (nodes[i] && nodes[i].type === RovixNode.Rovix2)
                found.push(nodes[i]);
        }
        return found;
    }

    // A version that is no plain number is not known to be too old.
    function firmwareTooOld(version) {
        var text = String(version).trim();
        return /^[0-9]+$/.test(text) && parseInt(text, 10) < firstPairableFirmware;
    }

    function showBanner(text) {
        bannerLabel.text = text;
    }

    function updateState() {
        ready = false;
        selectedDongleId = null;
        selectedRobotId = null;
        selectedNetworkId = null;
        selectedChannel = null;
        if (!endpoint) {
            showBanner(qsTr("The local device manager is not running - waiting for it to start again"));
            return;
        }
        if (!dongles) {
            showBanner(qsTr("Unable to list the dongles - please relaunch Rovix Suite"));
            return;
        }
        // Unplugged: once plugged again, its settings are shown afresh.
        if (!isPlugged(shownDongle))
            shownDongle = null;
        if (justPaired)
            return;
        showBanner("");
        if (dongles.length === 0) {
            showBanner(qsTr("Plug the Wireless dongle in a USB port of this computer"));
            return;
        }
        if (dongles.length > 1) {
            showBanner(qsTr("%1 dongles detected - Please plug a single Wireless dongle").arg(dongles.length));
            return;
        }
        var dongle = dongles[0];
        selectedNetworkId = dongle.networkId;
        selectedChannel = dongle.channel;
        if (!shownDongle || String(dongle.uuid) !== shownDongle.uuid || dongle.networkId !== shownDongle.networkId
                || dongle.channel !== shownDongle.channel) {
            shownDongle = { uuid: String(dongle.uuid), networkId: dongle.networkId, channel: dongle.channel };
            showRadioSettings(dongle.networkId, dongle.channel);
        }
        console.log("Dongle node " + dongle.uuid + " - network " + dongle.networkId + " - channel " + dongle.channel);
        var robots = usbRovixs();
        if (robots.length === 0) {
            showBanner(qsTr("Plug a Wireless Rovix robot to this computer with a USB cable"));
            return;
        }
        if (robots.length > 1) {
            showBanner(qsTr("%1 Rovixs detected - Please plug a single  Wireless Rovix robot").arg(robots.length));
            return;
        }
        var robot = robots[0];
        if (firmwareTooOld(robot.fwVersion)) {
            showBanner(qsTr("Please update the firmware of this robot before pairing it"));
            return;
        }
        if (valiseMode && pairedRobotUUIDs.indexOf(String(robot.id)) >= 0) {
            showBanner(qsTr("You have alredy paired this robot"));
            return;
        }
        selectedRobotId = robot.id;
        selectedDongleId = dongle.uuid;
        ready = true;
    }

    function isPlugged(dongle) {
        if (!dongle || !dongles)
            return false;
        for (var i = 0; i < dongles.length; ++i) {
            if (String(dongles[i].uuid) === dongle.uuid)
                return true;
        }
        return false;
    }

    // The network and channel the advanced fields show.
    function showRadioSettings(networkId, channel) {
        networkIdInput.text = networkId.toString(16);
        channelSelector.channel = channel;
    }

    // Why "Pair!" cannot be clicked now; empty when it can.
    function pairBlockedReason() {
        if (pairing)
            return qsTr("Pairing in progress...");
        if (justPaired)
            return qsTr("Click \"%1\" to pair again").arg(nextButton.text);
        if (!ready)
            return bannerText;
        if (!networkIdInput.acceptable)
            return qsTr("Type a network identifier of 1 to 4 hexadecimal digits");
        return "";
    }

    function pairRobotAndDongle(robotId, dongleId, networkId, channel) {
        console.log("Pairing node " + robotId + " to dongle " + dongleId + "; network " + networkId + " - channel " + channel);
        ready = false;
        pairing = true;
        var manager = donglesManager;
        var life = wizard.life;
        var request = manager.pairRovix2Wireless(dongleId, robotId, networkId, channel);
        Request.onFinished(request, function(success, result) {
            // The wizard may be closed, or on another device manager.
            if (!life.open)
                return;
            pairing = false;
            if (manager !== donglesManager)
                return;
            if (!success) {
                var code = result ? result.error() : 0;
                console.log("Pairing failed");
                updateState();
                if (ready)
                    showBanner(code === 5 ? qsTr("Pairing failed: the dongle did not save the network settings - please try again")
                               : code === 6 ? qsTr("Pairing failed: the robot did not save the network settings - please try again")
                                            : qsTr("Pairing failed - please try again"));
                return;
            }
            // Recorded only now: a failed pairing may be tried again.
            pairedRobotUUIDs.push(String(robotId));
            pairedDongleNetworkIds.push(networkId);
            console.log("Pairing complete: network " + networkId + " - channel " + channel);
            robotCount += 1;
            showRadioSettings(networkId, channel);
            showBanner(qsTr("Pairing successful (network: %1 - channel: %2)").arg(networkId.toString(16)).arg(channel + 1));
            justPaired = true;
            updateState();
        });
    }

    function pairSelectedRobotAndDongle() {
        if (advancedMode) {
            if (!ready || !networkIdInput.acceptable)
                return;
            pairRobotAndDongle(selectedRobotId, selectedDongleId, networkIdInput.value, channelSelector.channel);
            return;
        }
        updateState();
        if (!ready)
            return;
        var network = getNonDefaultNetworkId(selectedNetworkId);
        var channel = getChannel();
        if (valiseMode && pairedDongleNetworkIds.indexOf(network) >= 0) {
            ready = false;
            showBanner(qsTr("You have alredy paired this dongle with another robot"));
            return;
        }
        pairRobotAndDongle(selectedRobotId, selectedDongleId, network, channel);
    }

    function onDonglesChanged() {
        if (!donglesManager)
            return;
        dongles = donglesManager.dongles();
        console.log("Dongles: " + JSON.stringify(dongles));
        updateState();
    }

    function onNodesChanged() {
        if (!endpoint)
            return;
        nodes = endpoint.nodes;
        updateState();
    }

    function release() {
        if (donglesManager)
            donglesManager.donglesChanged.disconnect(onDonglesChanged);
        if (endpoint)
            endpoint.nodesChanged.disconnect(onNodesChanged);
        endpoint = null;
        pairing = false;
        donglesManager = null;
        dongles = null;
        nodes = null;
    }

    // Sets the wizard up on the local device manager, again each time it
    // changes; while there is none the wizard waits and says so.
    function configure() {
        var local = client.localEndpoint;
        if (local === endpoint && local)
            return;
        release();
        if (!local) {
            updateState();
            return;
        }
        endpoint = local;
        local.enableWirelessPairingMode();
        donglesManager = local.donglesManager;
        nodes = local.nodes;
        donglesManager.donglesChanged.connect(onDonglesChanged);
        local.nodesChanged.connect(onNodesChanged);
        dongles = donglesManager.dongles();
        updateState();
    }

    Component.onCompleted: {
        configure();
        client.localEndpointChanged.connect(configure);
    }
    // Nothing of the wizard stays connected once it is closed.
    Component.onDestruction: {
        life.open = false;
        client.localEndpointChanged.disconnect(configure);
        var local = endpoint;
        release();
        if (local)
            local.disableWirelessPairingMode();
    }

    // Nothing beneath the wizard may be reached while it is open.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }

    TitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        onCloseRequested: wizard.destroy()
    }

    Item {
        id: simpleLayout
        objectName: "simpleLayout"
        visible: !wizard.advancedMode
        anchors.fill: parent
        anchors.topMargin: titleBar.height + 60
        anchors.margins: 60
        anchors.bottomMargin: 160

        Image {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width / 2
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(width, height)
            source: "qrc:/assets/usb-cable-and-dongle.svg"
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width / 2 - 20
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            color: "white"
            font.family: "Roboto"
            font.pointSize: 15
            text: qsTr("<p>01. <b>Plug the Wireless Rovix robot you want to pair using the USB cable</b><br/></p><p>02. <b>Plug the Wireless dongle</b></p>")
                  + (wizard.valiseMode ? qsTr("<p><small>Tip: Put a sticker dot of the same color on both the Wireless Rovix robot and the Wireless dongle to identify them!</small></p>") : "")
        }
    }

    Item {
        id: advancedLayout
        objectName: "advancedLayout"
        visible: wizard.advancedMode
        anchors.fill: parent
        anchors.topMargin: titleBar.height + 30
        onVisibleChanged: if (visible) wizard.updateState()

        Row {
            id: explanations
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 60
            Repeater {
                model: [
                    { image: "qrc:/assets/one-rovix-one-dongle.svg",
                      title: qsTr("<p><b>To pair one robot to one dongle on an independant network:</b><br/></p>"),
                      body: qsTr("<p>Use different <b>Channels</b> and different <b>network identifiers</b> for each robot/dongle pair you have</p>") },
                    { image: "qrc:/assets/multiple-rovix-one-dongle.svg",
                      title: qsTr("<p><b>To pair multiple Wireless Rovix robots to one Wireless dongle:</b><br/></p>"),
                      body: qsTr("<p>Use the same <b>Channels</b> and <b>network identifier</b> for every robot you want in the same network</p>") }
                ]
                Column {
                    width: 320
                    spacing: 10
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 120
                        height: 120
                        sourceSize: Qt.size(120, 120)
                        source: modelData.image
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        textFormat: Text.RichText
                        color: "white"
                        font.family: "Roboto"
                        font.pointSize: 10
                        text: modelData.title + modelData.body
                    }
                }
            }
        }

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: explanations.bottom
            anchors.topMargin: 20
            height: 260
            color: Style.light

            Row {
                anchors.centerIn: parent
                spacing: 130
                Column {
                    width: 230
                    height: 130
                    spacing: 20
                    Text {
                        color: "white"
                        font.family: "Roboto"
                        font.bold: true
                        font.pointSize: 10
                        text: qsTr("01. Select a channel")
                    }
                    ChannelSelector {
                        id: channelSelector
                        objectName: "channelSelector"
                        channel: -1
                    }
                }
                Column {
                    width: 230
                    height: 130
                    spacing: 20
                    Text {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        textFormat: Text.RichText
                        color: "white"
                        font.family: "Roboto"
                        font.pointSize: 10
                        text: qsTr("<b>02. Define the network identifier</b><br/>4 characters in hexadecimal (0 to 9 and A-F)")
                    }
                    NetworkIdInput {
                        id: networkIdInput
                    }
                }
                Column {
                    width: 230
                    height: 130
                    spacing: 20
                    Text {
                        textFormat: Text.RichText
                        color: "white"
                        font.family: "Roboto"
                        font.pointSize: 10
                        text: qsTr("<b>03. Click on Pair!</b>")
                    }
                    Button {
                        objectName: "advancedPairButton"
                        text: qsTr("Pair!")
                        enabled: wizard.ready && networkIdInput.acceptable
                        onClicked: wizard.pairSelectedRobotAndDongle()
                    }
                    Text {
                        objectName: "pairBlockedReason"
                        width: parent.width
                        visible: text.length > 0
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: "Roboto"
                        font.pointSize: 10
                        text: wizard.pairBlockedReason()
                    }
                }
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60
        spacing: 22

        Button {
            id: pairButton
            objectName: "pairButton"
            visible: !wizard.advancedMode && !wizard.justPaired
            text: wizard.valiseMode ? qsTr("Pair robot #%1").arg(wizard.robotCount + 1) : qsTr("Pair !")
            enabled: wizard.ready
            onClicked: wizard.pairSelectedRobotAndDongle()
        }
        Button {
            id: nextButton
            objectName: "nextButton"
            visible: wizard.justPaired
            text: wizard.valiseMode ? qsTr("Pair the next Robot") : qsTr("Pair another robot")
            onClicked: {
                wizard.justPaired = false;
                wizard.updateState();
            }
        }
        Button {
            objectName: "modeButton"
            visible: !wizard.valiseMode
            text: wizard.advancedMode ? qsTr("Simple Mode") : qsTr("Advanced Mode")
            onClicked: wizard.advancedMode = !wizard.advancedMode
        }
    }

    Rectangle {
        id: banner
        objectName: "banner"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 40
        color: "#0a9eeb"
        visible: bannerLabel.text.length > 0

        Row {
            anchors.centerIn: parent
            spacing: 10
            Image {
                height: 22
                width: 22
                sourceSize: Qt.size(44, 44)
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/assets/alert.svg"
            }
            Text {
                id: bannerLabel
                anchors.verticalCenter: parent.verticalCenter
                color: "white"
                font.family: "Roboto"
                font.pointSize: 12
                textFormat: Text.PlainText
            }
        }
    }
}
