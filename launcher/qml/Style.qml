pragma Singleton
import QtQuick 2.15

// Sizes and colours shared by every screen of the launcher.
QtObject {
    readonly property int window_margin: 30
    readonly property int column_width: 142
    readonly property int column_margin: 12
    readonly property int titlebar_height: 60
    readonly property color main_bg_color: "#F4F4F4"
    readonly property color app_descrition_bg_color: "#333333"
    readonly property color light: "#271845"
    readonly property color mid: "#1c1138"
    readonly property color dark: "#150d30"
    readonly property color verydark: "#0c0927"
}
