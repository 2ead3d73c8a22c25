import QtQuick 2.15

// The launcher's text button.
Rectangle {
    id: button
    property alias text: label.text
    property alias enabled: mouseArea.enabled
    signal clicked()

    width: 220
    height: 40
    radius: 20
    color: mouseArea.containsMouse ? "#57c6ff" : "#0a9eeb"
    opacity: mouseArea.enabled ? 1.0 : 0.3

    Text {
        id: label
        anchors.centerIn: parent
        color: "white"
        font.family: "Roboto"
        font.bold: true
        font.pointSize: 12
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ForbiddenCursor
        onClicked: button.clicked()
    }
}
