import QtQuick 2.15
import ".."
import "../components"
import "../Markup.js" as Markup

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
    // The connection attempt whose progress the banner shows: its request
    // and the handlers the dialog connected to it.
    property var attempt: null
    // Shared with the callbacks of the address look-ups, which may come
    // back after the dialog closed.
    readonly property var life: ({ open: true, lookUps: [] })

    function fontsize() {
        return height >= 800 ? 14 : 12;
    }

    // White on the banner's blue like every other message: a coloured
    // text there could not be read.
    function showErrorMessage(text) {
        bannerLabel.text = qsTr("Error: %1 - Please verify the address, port and password of the server").arg(text);
    }

    function showMessage(text) {
        bannerLabel.text = text;
    }

    function connect() {
        releaseAttempt();
        var request = Utils.connectToServer(addressField.text.trim(), parseInt(portField.text, 10), passwordField.text);
        if (!request) {
            showErrorMessage(qsTr("the connection could not be started"));
            return;
        }
        var handlers = {
            request: request,
            error: function(message) {
                showErrorMessage(message);
                connectButton.busy = false;
            },
            message: function(message) {
                showMessage(message);
                connectButton.busy = true;
            },
            done: function() {
                showMessage(qsTr("Connected!"));
                connectButton.busy = false;
            }
        };
        request.error.connect(handlers.error);
        request.message.connect(handlers.message);
        request.done.connect(handlers.done);
        attempt = handlers;
        showMessage(qsTr("Connecting...."));
        connectButton.busy = true;
        request.start();
    }

    // Nothing of the dialog hears of the attempt any more, and an attempt
    // still under way ends with its connection: the user gave it up. A
    // connection that was made stays.
    function releaseAttempt() {
        var handlers = attempt;
        attempt = null;
        if (!handlers)
            return;
        handlers.request.error.disconnect(handlers.error);
        handlers.request.message.disconnect(handlers.message);
        handlers.request.done.disconnect(handlers.done);
        handlers.request.cancel();
    }

    Component.onDestruction: {
        releaseAttempt();
        life.open = false;
        var lookUps = life.lookUps;
        life.lookUps = [];
        for (var i = 0; i < lookUps.length; ++i)
            lookUps[i].abort();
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
        var life = dialog.life;
        xhr.onreadystatechange = function() {
            if (xhr.readyState !== XMLHttpRequest.DONE || !life.open)
                return;
            life.lookUps.splice(life.lookUps.indexOf(xhr), 1);
            callback(xhr.status === 200 ? xhr.responseText : "");
        };
        life.lookUps.push(xhr);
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

    // The password comes from the device manager: it shows as text, never
    // as markup.
    function ownAddressText() {
        var addresses = ip.length || ipv6.length
                ? qsTr("ipv4: <b>%1</b><br/>ipv6: <b>%2</b>").arg(Markup.escaped(ip)).arg(Markup.escaped(ipv6))
                : "<a href='lookup' style='color:#57c6ff'>" + qsTr("Click here to show your IP address") + "</a>";
        var password = localPassword();
        return "%1<br/>%2<br/><br/>%3<br/>".arg(qsTr("<b><br/>ADDRESS</b>")).arg(addresses)
            .arg(password.length ? qsTr("<b>PASSWORD</b><br/>%1").arg(Markup.escaped(password)) : qsTr("<b>PASSWORD</b>"));
    }

    function helpPage() {
        return helpBase.length ? helpBase + "/faq.html#remote-connections" : "";
    }

    // Only the dialog's own links act, by name: an address that a text
    // might carry is never handed to the system.
    function openLink(link) {
        if (link === "lookup")
            lookUpPublicAddresses();
        else if (link === "help" && helpPage().length)
            Qt.openUrlExternally(helpPage());
        else
            console.warn("Refused to open a link of the remote connection dialog");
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
            onLinkActivated: dialog.openLink(link)
        }
        Text {
            objectName: "helpText"
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            color: "white"
            linkColor: "#57c6ff"
            font.family: "Roboto"
            font.pointSize: dialog.fontsize()
            text: qsTr("<br/>Be sure your port 8596 and 8597 are open and redirected to this computer ")
                  + (dialog.helpPage().length
                     ? "<a style='color:#57c6ff' href='help'>" + qsTr("More information") + "</a>" : "")
            onLinkActivated: dialog.openLink(link)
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
                    maximumLength: 6
                    // Passwords are digits and capital letters; a letter
                    // typed in lower case becomes its capital.
                    validator: RegularExpressionValidator { regularExpression: /[0-9A-Za-z]{0,6}/ }
                    onTextChanged: {
                        var capitals = text.toUpperCase();
                        if (capitals === text)
                            return;
                        var position = cursorPosition;
                        text = capitals;
                        cursorPosition = position;
                    }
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
            objectName: "bannerLabel"
            anchors.centerIn: parent
            color: "white"
            font.family: "Roboto"
            font.pointSize: 14
            textFormat: Text.PlainText
        }
    }
}
