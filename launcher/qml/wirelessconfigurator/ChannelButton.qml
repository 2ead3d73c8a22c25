import QtQuick 2.15
import ".."

// One radio channel, shown to the user as 1, 2 or 3.
Rectangle {
    id: button
    property int channel: 0
    property bool selected: false
    signal clicked()

    width: 40
    height: 40
    radius: 20
    color: selected ? "#0a9eeb" : Style.dark

    Text {
        anchors.centerIn: parent
        color: "white"
        font.family: "Roboto"
        font.bold: true
        font.pointSize: 12
        text: button.channel + 1
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
