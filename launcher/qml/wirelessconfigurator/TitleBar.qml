import QtQuick 2.15
import ".."

// Title bar of the pairing wizard, with its close button.
Rectangle {
    id: bar
    signal closeRequested()
    height: Style.titlebar_height
    color: Style.dark

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 22
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
        font.bold: true
        font.family: "Roboto"
        font.pointSize: 12
        text: qsTr("Wireless Rovix Network Configurator")
    }
    SvgButton {
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.rightMargin: 22
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        source: "qrc:/assets/launcher-icon-close.svg"
        onClicked: bar.closeRequested()
    }
}
