import QtQuick 2.15

// The help and menu buttons at the top right of the home screen.
Row {
    id: buttons
    property bool menuAvailable: false
    property bool helpAvailable: true
    signal helpClicked()
    signal menuClicked()
    spacing: 15

    SvgButton {
        objectName: "helpButton"
        width: 30
        height: 30
        visible: buttons.helpAvailable
        source: "qrc:/assets/launcher-icon-help.svg"
        onClicked: buttons.helpClicked()
    }
    SvgButton {
        objectName: "menuButton"
        width: 30
        height: 30
        visible: buttons.menuAvailable
        source: "qrc:/assets/launcher-icon-menu.svg"
        onClicked: buttons.menuClicked()
    }
}
