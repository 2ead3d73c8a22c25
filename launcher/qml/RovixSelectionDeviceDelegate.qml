import QtQuick 2.15
import QtQuick.Controls 2.15
import org.tovra 1.0
import "."
import "SelectionRules.js" as Rules

// One robot card of the selection grid.
Rectangle {
    id: card
    readonly property GridView grid: GridView.view
    property var selectionView
    readonly property var robot: model.object
    readonly property bool selectable: !!launcher.selectedApp && !!robot && Rules.isSelectable(launcher.selectedApp, robot)
    property real progress: 0
    readonly property bool selected: grid && grid.selectedDevice === robot
    readonly property bool usableStatus: model.status === RovixNode.Ready || model.status === RovixNode.Available

    width: 172
    height: 172
    color: mouseArea.containsMouse ? Style.light : "transparent"
    border.width: selected ? 1.3333 : 0
    border.color: "#0a9eeb"

    function upgradeFirmware() {
        if (robot && robot.type === RovixNode.Rovix2)
            launcher.upgradeRobotFirmware(robot);
    }

    function tooltipText() {
        var app = launcher.selectedApp;
        return app && robot ? Rules.deviceTooltip(app, robot) : "";
    }

    function updateTooltip() {
        tooltip.text = tooltipText();
    }

    // The robot outlives its card (the screen may be closed while the
    // robot stays); these connections end with the card.
    Connections {
        target: card.robot
        function onNameChanged() { card.updateTooltip(); }
        function onFirmwareUpdateProgress(progress) { card.progress = progress; }
    }

    function hasCapability(capability) {
        return (model.capabilities & capability) !== 0;
    }

    function openContextMenu() {
        contextMenu.popup();
    }

    function addMenuEntries() {
        if (hasCapability(RovixNode.Rename))
            contextMenu.addEntry("Rename", function() { nameField.startEditing(); });
        if (hasCapability(RovixNode.ForceResetAndStop))
            contextMenu.addEntry("Stop", stopRobot);
        // Only a robot on a USB cable takes a new firmware; the others'
        // entry says what to do.
        if (hasCapability(RovixNode.FirmwareUpgrade) && robot.hasAvailableFirmwareUpdate) {
            if (robot.type === RovixNode.Rovix2)
                contextMenu.addEntry("Upgrade Firmware", upgradeFirmware);
            else
                contextMenu.addEntry("Upgrade Firmware", null,
                                     qsTr("A new firmware is available!\nConnect the robot with a usb cable to install it"));
        }
    }

    function stopRobot() {
        var name = model.name;
        Request.onFinished(robot.stop(), function(ok, result) {
            if (ok)
                console.log("Stop:", name, "stopped");
            else
                console.log("Stop:", name, "not stopped, error", result ? result.error() : "unknown");
        });
    }

    // Under the card's content; the name field lets presses through while
    // it is not being edited, so that a click on the name selects the card.
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: card.usableStatus ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            grid.currentIndex = -1;
            grid.selectedDevice = null;
            if (mouse.button === Qt.RightButton) {
                card.openContextMenu();
            } else if (card.selectable) {
                grid.currentIndex = index;
                grid.selectedDevice = card.robot;
            }
        }
        onDoubleClicked: {
            if (mouse.button !== Qt.LeftButton)
                return;
            var onName = mapToItem(nameField, mouse.x, mouse.y);
            if (nameField.editable && nameField.contains(onName))
                nameField.startEditing();
            else if (card.selectable)
                selectionView.launch();
        }
        // Only a real mouse's press-and-hold opens the menu, not one made
        // from touch. The hold itself always reports a synthesised source,
        // so the press's source decides.
        property int pressSource: Qt.MouseEventNotSynthesized
        onPressed: pressSource = mouse.source
        onPressAndHold: {
            if (pressSource === Qt.MouseEventNotSynthesized)
                card.openContextMenu();
        }
        onContainsMouseChanged: card.updateTooltip()
    }

    DeviceContextMenu {
        id: contextMenu
        objectName: "contextMenu"
        title: model.name
        onOpen: card.addMenuEntries()
    }

    ToolTip {
        id: tooltip
        objectName: "cardTooltip"
        // Not while the name is edited, and never closed by a key: a shown
        // tooltip would take the Escape meant for the name field.
        visible: mouseArea.containsMouse && text.length > 0 && !nameField.editing
        closePolicy: Popup.NoAutoClose
        delay: 500
        // Robot names come from any device manager: never read them as markup.
        contentItem: Text {
            text: tooltip.text
            textFormat: Text.PlainText
            color: "white"
            font.family: "Roboto"
        }
        background: Rectangle {
            color: Style.verydark
            radius: 3
        }
    }

    Column {
        anchors.centerIn: parent
        width: 142
        height: 120
        readonly property real contentOpacity: !card.selectable ? 0.3
                                              : card.usableStatus ? (card.selected ? 1.0 : 0.8) : 0.5

        Item {
            width: parent.width
            height: 20
            Image {
                id: updateIcon
                anchors.right: parent.right
                height: 20
                width: 20
                sourceSize: Qt.size(40, 40)
                source: "qrc:/assets/update-icon.svg"
                visible: card.robot ? card.robot.hasAvailableFirmwareUpdate : false
                MouseArea {
                    objectName: "updateIconArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: card.robot && card.robot.type === RovixNode.Rovix2 ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: card.upgradeFirmware()
                    ToolTip.visible: containsMouse
                    ToolTip.text: card.robot && card.robot.type === RovixNode.Rovix2
                                  ? qsTr("A new firmware is available!\nClick to install it")
                                  : qsTr("A new firmware is available!\nConnect the robot with a usb cable to install it")
                }
            }
        }
        Image {
            id: picture
            objectName: "robotPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 90
            height: 52
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(180, 104)
            opacity: parent.contentOpacity
            source: model.type === RovixNode.Rovix2 || model.type === RovixNode.Rovix2Wireless
                    ? "qrc:/assets/rovix.svg"
                    : model.type === RovixNode.SimulatedRovix2 ? "qrc:/assets/simulated_rovix.svg"
                                                              : "qrc:/assets/dummy_node.svg"
        }
        EditableDeviceNameInput {
            id: nameField
            objectName: "robotName"
            width: 142
            height: 48
            opacity: parent.contentOpacity
            editable: card.hasCapability(RovixNode.Rename)
            deviceName: model.name
            // Sends the rename; the card shows the new name once the device
            // manager reports it.
            onAccepted: card.robot.name = text
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 15
        height: 3
        visible: card.progress > 0
        color: Style.dark
        Rectangle {
            height: parent.height
            width: parent.width * card.progress
            color: "#0a9eeb"
        }
    }
}
