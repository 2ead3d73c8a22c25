import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import "."

// The "Tools" side panel: the simulator, wireless pairing, remote
// connections, and the launcher's two settings.
Rectangle {
    id: menu
    objectName: "settingsMenu"
    property alias entries: entriesModel
    readonly property string helpBase: typeof helpBaseUrl !== "undefined" ? helpBaseUrl : ""
    // Where dialogs and the wizard go: the launcher's root.
    property Item dialogParent: parent

    width: 450
    color: "#535353"
    visible: false

    function anchorToParent() {
        if (!parent)
            return;
        x = visible ? parent.width - width : parent.width;
    }

    function onMenuEntryClicked(action) {
        menu.visible = false;
        if (action === "playground")
            Utils.launchPlayground();
        else if (action === "playground-faq") {
            if (helpBase.length)
                Qt.openUrlExternally(helpBase + "/faq.html#simulator-maps");
        } else if (action === "rovix2-pairing")
            rovix2PairingWizard(false);
        else if (action === "rovix2-valise-pairing")
            rovix2PairingWizard(true);
        else if (action === "remote")
            remoteConnectionDialog();
    }

    function rovix2PairingWizard(valiseMode) {
        var warningComponent = Qt.createComponent("wirelessconfigurator/WirelessWizardWarningDialog.qml");
        var warning = warningComponent.createObject(dialogParent);
        if (!warning) {
            console.error("Error creating dialog");
            return null;
        }
        warning.yes.connect(function() {
            var component = Qt.createComponent("wirelessconfigurator/WirelessConfigurator.qml");
            if (component.status !== Component.Ready) {
                console.error("Error loading WirelessConfigurator component:", component.errorString());
                return;
            }
            component.createObject(dialogParent, { valiseMode: valiseMode });
        });
        warning.visible = true;
        return warning;
    }

    function remoteConnectionDialog() {
        var component = Qt.createComponent("remoteconnection/RemoteConnectionDialog.qml");
        var dialog = component.createObject(dialogParent);
        if (!dialog) {
            console.error("Error creating dialog");
            return null;
        }
        dialog.visible = true;
        return dialog;
    }

    // Restarting the device manager mid-upgrade could leave a robot
    // without firmware: ask first while one runs.
    function requestAllowRemoteConnections(allow) {
        if (typeof launcher !== "undefined" && launcher.firmwareUpgradesRunning > 0) {
            upgradeWarning.allow = allow;
            upgradeWarning.open();
            return;
        }
        Utils.setAllowRemoteConnections(allow);
    }

    onVisibleChanged: {
        if (!visible || !parent)
            return;
        slide.from = parent.width;
        slide.to = parent.width - width;
        slide.restart();
    }

    Connections {
        target: menu.parent
        function onWidthChanged() { menu.anchorToParent(); }
    }

    NumberAnimation {
        id: slide
        target: menu
        property: "x"
        duration: 200
        easing.type: Easing.InOutQuad
    }

    ListModel {
        id: entriesModel
        Component.onCompleted: {
            if (Utils.isPlaygroundAvailable) {
                append({ name: qsTr("Launch a Simulator"), action: "playground" });
                append({ name: qsTr("Download maps for the simulator"), action: "playground-faq" });
            }
            if (Utils.platformHasSerialPorts()) {
                append({ name: qsTr("Pair a Wireless Rovix to a Wireless dongle"), action: "rovix2-pairing" });
                append({ name: qsTr("Pair a case of Wireless Rovix"), action: "rovix2-valise-pairing" });
            }
            append({ name: qsTr("Remote Connection"), action: "remote" });
        }
    }

    MessageDialog {
        id: upgradeWarning
        objectName: "upgradeWarning"
        property bool allow: false
        title: qsTr("Firmware update in progress")
        text: qsTr("A firmware update is in progress. Restarting the device manager now can leave the robot without a working firmware.\nRestart it anyway?")
        icon: StandardIcon.Warning
        standardButtons: StandardButton.Yes | StandardButton.No
        onYes: Utils.setAllowRemoteConnections(allow)
        onNo: remoteBox.checked = Utils.getAllowRemoteConnections()
        onRejected: remoteBox.checked = Utils.getAllowRemoteConnections()
    }

    Item {
        anchors.fill: parent
        anchors.margins: 10

        Item {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 20
            SvgButton {
                objectName: "closeButton"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                source: "qrc:/assets/launcher-icon-close.svg"
                onClicked: menu.visible = false
            }
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                color: "white"
                font.bold: true
                font.family: "Roboto"
                text: qsTr("Tools")
            }
        }

        Column {
            id: entryList
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.topMargin: 20
            Repeater {
                model: entriesModel
                Item {
                    objectName: "entry_" + model.action
                    width: entryList.width
                    height: 30
                    Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        color: entryMouse.containsMouse ? "#009FE3" : "white"
                        font.family: "Roboto"
                        text: model.name
                    }
                    MouseArea {
                        id: entryMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: menu.onMenuEntryClicked(model.action)
                    }
                }
            }
        }

        Column {
            anchors.right: parent.right
            anchors.top: entryList.bottom
            anchors.topMargin: 20
            spacing: 6
            SettingsCheckBox {
                objectName: "localBrowserBox"
                anchors.right: parent.right
                visible: !Utils.platformIsIos()
                text: qsTr("Use your system default browser")
                checked: Utils.getUseLocalBrowser()
                onClicked: Utils.setUseLocalBrowser(checked)
            }
            SettingsCheckBox {
                id: remoteBox
                objectName: "remoteConnectionsBox"
                anchors.right: parent.right
                visible: !Utils.platformIsIos() && !Utils.platformIsAndroid()
                text: qsTr("Allow connections from other computers")
                checked: Utils.getAllowRemoteConnections()
                onClicked: menu.requestAllowRemoteConnections(checked)
            }
        }
    }

    component SettingsCheckBox: CheckBox {
        id: box
        font.family: "Roboto"
        indicator: Rectangle {
            implicitWidth: 18
            implicitHeight: 18
            x: box.leftPadding
            y: parent.height / 2 - height / 2
            radius: 3
            color: "transparent"
            border.color: box.down ? "#276fa5" : "#389EEC"
            Rectangle {
                width: 10
                height: 10
                x: 4
                y: 4
                radius: 2
                color: box.down ? "#276fa5" : "#389EEC"
                visible: box.checked
            }
        }
        contentItem: Text {
            text: box.text
            font: box.font
            color: box.down ? "#ededed" : "white"
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            leftPadding: box.indicator.width + 13
        }
    }

    InverseMouseArea {
        anchors.fill: parent
        enabled: menu.visible
        onPressed: menu.visible = false
    }
}
