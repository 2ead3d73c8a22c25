import QtQml 2.12

// Stands in for the web-view window: shows what it was given.
QtObject {
    property url url: appUrl
    property bool hasUtils: Utils !== null && Utils.platformIsLinux()
    Component.onCompleted: Qt.quit()
}
