import QtQuick 2.15

// An image that behaves as a button: highlighted under the mouse, clicked() on release.
Item {
    id: button
    property url source
    signal clicked()

    // Under the mouse a faint disc of the accent colour lies behind the
    // picture, and the picture itself stays as it is: plain drawing, the
    // same under OpenGL and the software renderer, and a highlight on the
    // light home screen, the grey tools panel and the dark title bars
    // alike. Lightening the picture instead turned the dark glyphs of the
    // home screen pale, as if disabled. The disc is faint enough that the
    // accent-coloured help glyph of the dark title bars stays readable on it.
    Rectangle {
        anchors.centerIn: parent
        width: Math.max(button.width, button.height) * 1.4
        height: width
        radius: width / 2
        color: "#0a9eeb"
        opacity: 0.2
        visible: mouseArea.containsMouse
    }
    Image {
        anchors.fill: parent
        source: button.source
        sourceSize: Qt.size(button.width, button.height)
        mipmap: true
        smooth: true
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
