import QtQuick 2.15
import QtGraphicalEffects 1.15

// An image that behaves as a button: brighter under the mouse, clicked() on release.
Item {
    id: button
    property url source
    signal clicked()

    // Qt Quick's software renderer draws no shader effects: there the
    // picture shows as it is and lightens under the mouse.
    readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software

    Image {
        id: image
        anchors.fill: parent
        source: button.source
        sourceSize: Qt.size(button.width, button.height)
        mipmap: true
        smooth: true
        visible: !button.effects
        opacity: !button.effects && mouseArea.containsMouse ? 0.6 : 1.0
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
