import QtQuick 2.15
import QtGraphicalEffects 1.15

// An image that behaves as a button: highlighted under the mouse, clicked() on release.
Item {
    id: button
    property url source
    signal clicked()

    // Qt Quick's software renderer draws no shader effects: there the
    // picture shows as it is, and the disc below alone shows the hover.
    readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software

    // Under the mouse a disc of the accent colour lies behind the picture:
    // plain drawing, the same under both renderers, and a highlight on the
    // light home screen, the grey tools panel and the dark title bars alike
    // (where a brighter white picture could not show it).
    Rectangle {
        anchors.centerIn: parent
        width: Math.max(button.width, button.height) * 1.4
        height: width
        radius: width / 2
        color: "#0a9eeb"
        opacity: 0.35
        visible: mouseArea.containsMouse
    }
    Image {
        id: image
        anchors.fill: parent
        source: button.source
        sourceSize: Qt.size(button.width, button.height)
        mipmap: true
        smooth: true
        visible: !button.effects
    }
    BrightnessContrast {
        visible: button.effects
        anchors.fill: image
        source: image
        brightness: mouseArea.containsMouse ? 0.5 : 0.0
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
