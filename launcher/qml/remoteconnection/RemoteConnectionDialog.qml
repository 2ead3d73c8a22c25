import QtQuick 2.15
import ".."
import "../components"

// How other computers reach this one, and the connection to the device
// manager of another computer.
Rectangle {
    id: dialog
    objectName: "remoteConnectionDialog"
    anchors.fill: parent
    color: Style.mid

    property string ip: ""
    property string ipv6: ""
    readonly property alias bannerText: bannerLabel.text
    readonly property int defaultPort: 8596
    // A request's answer is at most one address: anything longer is no
    // answer of an address service.
    readonly property int maxAnswerLength: 64
    readonly property string helpBase: typeof helpBaseUrl !== "undefined" ? helpBaseUrl : ""

    function fontsize() {
        return height >= 800 ? 14 : 12;
    }

    function showErrorMessage(text) {
        bannerLabel.color = "red";
        bannerLabel.text = qsTr("Error: %1 - Please verify the address, port and password of the server").arg(text);
    }

    function showMessage(text) {
        bannerLabel.color = "white";
        bannerLabel.text = text;
    }

    function connect() {
        var request = Utils.connectToServer(addressField.text.trim(), parseInt(portField.text, 10), passwordField.text);
        if (!request) {
            showErrorMessage(qsTr("the connection could not be started"));
            return;
        }
        request.error.connect(function(message) {
            showErrorMessage(message);
            connectButton.busy = false;
        });
        request.message.connect(function(message) {
            showMessage(message);
            connectButton.busy = true;
        });
        request.done.connect(function() {
            showMessage(qsTr("Connected!"));
            connectButton.busy = false;
        });
        showMessage(qsTr("Connecting...."));
        connectButton.busy = true;
        request.start();
    }

    // Only a whole, well-formed address is kept: the answer becomes part of
    // a rich text, and a half-received or foreign answer must not show.
    function addressFromAnswer(text, wantIpv6) {
        var answer = String(text).trim();
        if (answer.length === 0 || answer.length > maxAnswerLength)
            return "";
        if (wantIpv6)
            return /^[0-9A-Fa-f:.]+$/.test(answer) && answer.indexOf(":") >= 0 ? answer : "";
        var parts = answer.split(".");
        if (parts.length !== 4)
            return "";
        for (var i = 0; i < 4; ++i) {
            if (!/^[0-9]{1,3}$/.test(parts[i]) || parseInt(parts[i], 10) > 255)
                return "";
        }
        return answer;
    }

    function request(url, callback) {
        var xhr = new XMLHttpRequest();
        xhr.onreadystatechange = function() {
            if (xhr.readyState === XMLHttpRequest.DONE)
                callback(xhr.status === 200 ? xhr.responseText : "");
        };
        xhr.open("GET", url);
        xhr.send("");
    }

    // Asks the two address services, only when the user wants to see the
    // addresses: each look-up tells an outside server about this computer.
    function lookUpPublicAddresses() {
        request(Utils.publicAddressService(true), function(text) {
            dialog.ipv6 = addressFromAnswer(text, true);
            request(Utils.publicAddressService(false), function(text) {
                dialog.ip = addressFromAnswer(text, false);
            });
        });
    }

    function localPassword() {
        var local = client.localEndpoint;
        return local && local.password.length ? local.password : "";
    }

    function ownAddressText() {
        var addresses = ip.length || ipv6.length
                ? qsTr("ipv4: <b>%1</b><br/>ipv6: <b>%2</b>").arg(ip).arg(ipv6)
                : "<a href='lookup' style='color:#57c6ff'>" + qsTr("Click here to show your IP address") + "</a>";
        var password = localPassword();
        return "%1<br/>%2<br/><br/>%3<br/>".arg(qsTr("<b><br/>ADDRESS</b>")).arg(addresses)
            .arg(password.length ? qsTr("<b>PASSWORD</b><br/>%1").arg(password) : qsTr("<b>PASSWORD</b>"));
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: topBand
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: parent.height * (Utils.platformHasSerialPorts() ? 0.6 : 0.3)
        color: Style.light
    }

    TitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        onCloseRequested: dialog.destroy()
    }

    Column {
        id: ownPart
        visible: Utils.platformHasSerialPorts()
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: 60
        anchors.topMargin: titleBar.height + 20
        width: parent.width / 2 - 60
        spacing: 4

        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            color: "white"
            font.family: "Roboto"
            font.pointSize: dialog.fontsize()
            text: qsTr("<b>Your address and password are below. This information is needed to enable other users to access your robot(s).</b>")
        }
        TextEdit {
            id: ownAddress
            objectName: "ownAddress"
            width: parent.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WordWrap
            textFormat: TextEdit.RichText
            color: "white"
            selectionColor: "#0a9eeb"
            font.family: "Roboto"
            font.pointSize: dialog.fontsize()
            text: dialog.ownAddressText()
            onLinkActivated: link === "lookup" ? dialog.lookUpPublicAddresses() : Qt.openUrlExternally(link)
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            color: "white"
            linkColor: "#57c6ff"
            font.family: "Roboto"
            font.pointSize: dialog.fontsize()
            text: qsTr("<br/>Be sure your port 8596 and 8597 are open and redirected to this computer ")
                  + (dialog.helpBase.length
                     ? "<a style='color:#57c6ff' href='" + dialog.helpBase + "/faq.html#remote-connections'>" + qsTr("More information") + "</a>" : "")
            onLinkActivated: Qt.openUrlExternally(link)
        }
    }

    Image {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: titleBar.height
        width: parent.width / 2.2
        height: parent.height * (Utils.platformHasSerialPorts() ? 0.55 : 0.25) - titleBar.height
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(width, height)
        source: "qrc:/assets/remote_access.svg"
    }

    Column {
        anchors.top: topBand.bottom
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 60
        anchors.rightMargin: 60
        spacing: 20

        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: "white"
            font.family: "Roboto"
            font.bold: true
            font.pointSize: dialog.fontsize()
            text: qsTr("To connect to the robot(s) of another host, please enter the address and password and change the port number if necessary in the fields below:")
        }
        Row {
            width: parent.width
            height: 44
            spacing: 15

            FieldBackground {
                width: parent.width - 2 * 15 - passwordBox.width - portBox.width
                FieldInput {
                    id: addressField
                    objectName: "addressField"
                    clip: true
                    Placeholder { visible: !addressField.text.length; text: qsTr("ADDRESS") }
                }
            }
            FieldBackground {
                id: passwordBox
                width: 180
                FieldInput {
                    id: passwordField
                    objectName: "passwordField"
                    font.capitalization: Font.AllUppercase
                    maximumLength: 6
                    validator: RegularExpressionValidator { regularExpression: /[0-9A-Z]{0,6}/ }
                    Placeholder { visible: !passwordField.text.length; text: qsTr("Password") }
                }
            }
            FieldBackground {
                id: portBox
                width: 120
                FieldInput {
                    id: portField
                    objectName: "portField"
                    maximumLength: 5
                    text: dialog.defaultPort
                    validator: IntValidator { bottom: 1; top: 65535 }
                    Placeholder { visible: !portField.text.length; text: qsTr("Port") }
                }
            }
        }
        Button {
            id: connectButton
            objectName: "connectButton"
            property bool busy: false
            width: parent.width / 3
            text: qsTr("Connect")
            // The port must be a whole port number, not merely some digits.
            enabled: !busy && addressField.text.trim().length > 0 && passwordField.text.length > 0
                     && portField.acceptableInput
            onClicked: dialog.connect()
        }
    }

    component FieldBackground: Rectangle {
        height: 44
        radius: 5
        color: "#35216b"
    }

    component FieldInput: TextInput {
        anchors.fill: parent
        anchors.margins: 10
        verticalAlignment: TextInput.AlignVCenter
        color: "white"
        font.family: "Roboto"
        font.bold: true
        font.pointSize: 14
        selectByMouse: true
    }

    component Placeholder: Text {
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        color: "#9effffff"
        font.family: "Roboto"
        font.bold: true
        font.pointSize: 14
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
        Text {
            id: bannerLabel
            anchors.centerIn: parent
            color: "white"
            font.family: "Roboto"
            font.pointSize: 14
            textFormat: Text.PlainText
        }
    }
}
